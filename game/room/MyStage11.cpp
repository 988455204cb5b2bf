/*
 * Lays fixed lasers in init and leaves the jewels to onInitialize, which clears, deals and
 * rebuilds in that order.
 */
#include "game/room/MyStage11.h"

#include <vector>

#include "engine/scene/Sprite.h"
#include "game/room/MyJewelDeal.h"
#include "game/room/MyRoomBuilder.h"

namespace {

constexpr int kColours = 2;
// 2 × 6 = 12 jewels match the 12 free cells; with 7 per colour the second colour would get only 5.
constexpr int kJewelsPerColour = 6;

// Columns 0, 2 and 4, rows 1 to 4 within each column: the order the deal draws from.
const std::vector<MyTablePosition> kFreeCells = {
    {0, 1}, {0, 2}, {0, 3}, {0, 4},
    {2, 1}, {2, 2}, {2, 3}, {2, 4},
    {4, 1}, {4, 2}, {4, 3}, {4, 4},
};

} // namespace

MyStage11* MyStage11::create(const StageFrame& frame)
{
    return createStage<MyStage11>(frame);
}

bool MyStage11::init(const StageFrame& frame)
{
    if (!MyAbstractStageLayer::init(frame))
        return false;

    MyRoomBuilder room(jewelLayer);
    room.lasersVertical({1, 3});
    room.lasersHorizontal({0, 5});

    cellBackground->setVisible(false);
    return true;
}

void MyStage11::onInitialize()
{
    jewelLayer->clearAllJewels();
    // The list is passed by value, so the deal uses up a copy and kFreeCells stays whole.
    dealJewels(jewelLayer, kColours, kJewelsPerColour, kFreeCells);
    jewelLayer->rebuildJewelLayer();
}
