/*
 * Splits the room's content in two: init places the fixed lasers, and onInitialize replaces the
 * jewels with a fresh deal each time it is called.
 */
#include "game/room/MyStage09.h"

#include <vector>

#include "engine/scene/Sprite.h"
#include "game/room/MyJewelDeal.h"
#include "game/room/MyRoomBuilder.h"

namespace {

// 3 × 4 = 12 jewels fill the 12 free cells exactly; a fourth colour would find no cell left.
constexpr int kColours = 3;
constexpr int kJewelsPerColour = 4;

// Rows 1 to 4, columns 1 to 3 within each row: the order the deal draws from.
const std::vector<MyTablePosition> kFreeCells = {
    {1, 1}, {2, 1}, {3, 1},
    {1, 2}, {2, 2}, {3, 2},
    {1, 3}, {2, 3}, {3, 3},
    {1, 4}, {2, 4}, {3, 4},
};

} // namespace

MyStage09* MyStage09::create(const StageFrame& frame)
{
    return createStage<MyStage09>(frame);
}

bool MyStage09::init(const StageFrame& frame)
{
    if (!MyAbstractStageLayer::init(frame))
        return false;

    MyRoomBuilder room(jewelLayer);
    room.lasersVertical({0, 4});
    room.lasersHorizontal({0, 5});

    cellBackground->setVisible(false);
    return true;
}

void MyStage09::onInitialize()
{
    // Old jewels go first, because the jewel layer refuses an occupied cell.
    jewelLayer->clearAllJewels();
    dealJewels(jewelLayer, kColours, kJewelsPerColour, kFreeCells);
    jewelLayer->rebuildJewelLayer();
}
