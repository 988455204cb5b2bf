/*
 * Sets up a room with two lasers that move towards each other and apart again, over twenty jewels
 * in three colours.
 */
#include "game/room/MyStage14.h"

#include "engine/scene/Sprite.h"
#include "game/room/MyRoomBuilder.h"

MyStage14* MyStage14::create(const StageFrame& frame)
{
    return createStage<MyStage14>(frame);
}

bool MyStage14::init(const StageFrame& frame)
{
    if (!MyAbstractStageLayer::init(frame))
        return false;

    MyRoomBuilder room(jewelLayer);
    room.jewelsOfRandomColours({
        {{0, 0}, {0, 5}, {1, 0}, {1, 5}},
        {{3, 0}, {3, 5}, {4, 5}, {4, 0}},
        {{0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 0}, {2, 2}, {2, 3}, {2, 5}, {3, 2}, {3, 3}, {4, 2}, {4, 3}},
    });
    // The sweeps overlap: one covers rows 5 to 2, the other rows 0 to 3, so both reach rows 2 and
    // 3.
    room.movingLaserHorizontal(5, {{2.0f, 5, 1.0f}, {2.0f, 2, 1.0f}});
    room.movingLaserHorizontal(0, {{2.0f, 0, 1.0f}, {2.0f, 3, 1.0f}});

    cellBackground->setVisible(true);
    return true;
}
