/*
 * Sets up a room where two lasers sweep the whole board, one by rows and one by columns.
 */
#include "game/room/MyStage07.h"

#include "engine/scene/Sprite.h"
#include "game/room/MyRoomBuilder.h"

MyStage07* MyStage07::create(const StageFrame& frame)
{
    return createStage<MyStage07>(frame);
}

bool MyStage07::init(const StageFrame& frame)
{
    if (!MyAbstractStageLayer::init(frame))
        return false;

    MyRoomBuilder room(jewelLayer);
    room.jewelsOfRandomColours({
        {{0, 2}, {0, 3}, {0, 5}, {2, 5}},
        {{2, 0}, {2, 2}, {2, 3}, {4, 0}},
    });
    // Both scripts last 2 × (1 + 2) = 6 s; unequal times would let the lasers drift against each
    // other.
    room.movingLaserHorizontal(5, {{2.0f, 5, 1.0f}, {2.0f, 0, 1.0f}});
    room.movingLaserVertical(0, {{2.0f, 0, 1.0f}, {2.0f, 4, 1.0f}});

    cellBackground->setVisible(true);
    return true;
}
