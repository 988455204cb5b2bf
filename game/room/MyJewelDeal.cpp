/*
 * Fills free cells with random jewels, working on its own copy of the list, so that the caller's
 * list stays whole.
 */
#include "game/room/MyJewelDeal.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/stage/MyJewelLayer.h"

void dealJewels(MyJewelLayer* jewelLayer, int colourCount, int jewelsPerColour,
                std::vector<MyTablePosition> freeCells)
{
    std::vector<MyJewelLayer::JewelFunction> colours;
    jewelLayer->getJewelFunctionArrayAtRandom(colourCount, colours);

    for (const MyJewelLayer::JewelFunction colour : colours) {
        for (int dealt = 0; dealt < jewelsPerColour && !freeCells.empty(); ++dealt) {
            // The loop condition rules out a remainder by 0. With 7 cells left, a draw of 23 gives
            // index 2.
            const std::uint32_t index = static_cast<std::uint32_t>(engine::genrand_int31()) %
                                        static_cast<std::uint32_t>(freeCells.size());
            const MyTablePosition cell = freeCells[index];
            // A refused jewel still counts as dealt and still uses up its cell.
            if (!jewelLayer->addJewel(colour, cell.column, cell.row))
                engine::log("room: could not deal a jewel at (%d, %d)", cell.column, cell.row);
            freeCells.erase(freeCells.begin() + index);
        }
    }
}
