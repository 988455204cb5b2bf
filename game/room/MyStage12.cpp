#include "game/room/MyStage12.h"

#include "engine/scene/Sprite.h"
#include "game/room/MyRoomBuilder.h"

MyStage12* MyStage12::create(const StageFrame& frame)
{
    return createStage<MyStage12>(frame);
}

bool MyStage12::init(const StageFrame& frame)
{
    if (!MyAbstractStageLayer::init(frame))
        return false;

    MyRoomBuilder room(jewelLayer);
    room.jewelsOfRandomColours({
        {{0, 1}, {0, 3}, {0, 5}, {2, 5}},
        {{2, 1}, {4, 1}, {4, 3}, {4, 5}},
    });
    // Looking down, a quarter counter-clockwise every 3 s: right, up, left, down.
    room.camera(2, 3, 180, {{2.0f, -90, 1.0f}});
    // Down column 4 to row 1, left along row 1, up column 0, right along row 5: a cycle of 12 s.
    room.guardRobot(4, 5, {
        {{4, 5}, 2.0f, 0.8f},
        {{4, 1}, 2.4f, 0.8f},
        {{0, 1}, 2.0f, 0.8f},
        {{0, 5}, 2.4f, 0.8f},
    });

    cellBackground->setVisible(false);
    return true;
}
