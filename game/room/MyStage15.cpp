/*
 * Builds one fixed room: once the base layer's init has succeeded, a room builder working on
 * jewelLayer lays out the jewels and one laser, and the cell background is hidden.
 */
#include "game/room/MyStage15.h"

#include "engine/scene/Sprite.h"
#include "game/room/MyRoomBuilder.h"

MyStage15* MyStage15::create(const StageFrame& frame)
{
    return createStage<MyStage15>(frame);
}

bool MyStage15::init(const StageFrame& frame)
{
    if (!MyAbstractStageLayer::init(frame))
        return false;

    MyRoomBuilder room(jewelLayer);
    // Five groups of six make 30 distinct cells: 0 to 4 by 0 to 5, none listed twice.
    room.jewelsOfRandomColours({
        {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}},
        {{0, 3}, {0, 4}, {0, 5}, {1, 3}, {1, 4}, {1, 5}},
        {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}},
        {{3, 0}, {3, 1}, {3, 2}, {4, 0}, {4, 1}, {4, 2}},
        {{3, 3}, {3, 4}, {3, 5}, {4, 3}, {4, 4}, {4, 5}},
    });
    room.movingLaserHorizontal(5, {{2.0f, 5, 1.0f}, {2.0f, 0, 1.0f}});

    cellBackground->setVisible(false);
    return true;
}
