#include "game/room/MyStage05.h"

#include "engine/scene/Sprite.h"
#include "game/room/MyRoomBuilder.h"

MyStage05* MyStage05::create(const StageFrame& frame)
{
    return createStage<MyStage05>(frame);
}

bool MyStage05::init(const StageFrame& frame)
{
    if (!MyAbstractStageLayer::init(frame))
        return false;

    MyRoomBuilder room(jewelLayer);
    room.jewelsOfRandomColours({
        {{0, 0}, {0, 5}, {4, 0}, {4, 5}},
        {{2, 0}, {2, 2}, {2, 3}, {2, 5}},
    });
    // Up column 0, right to (2, 5), down column 2, left home: a cycle of 10.4 s.
    room.guardRobot(0, 0, {
        {{0, 0}, 1.2f, 0.8f},
        {{0, 5}, 2.4f, 0.8f},
        {{2, 5}, 1.2f, 0.8f},
        {{2, 0}, 2.4f, 0.8f},
    });
    // Down column 4, left to (2, 0), up column 2, right home, with the same times.
    room.guardRobot(4, 5, {
        {{4, 5}, 1.2f, 0.8f},
        {{4, 0}, 2.4f, 0.8f},
        {{2, 0}, 1.2f, 0.8f},
        {{2, 5}, 2.4f, 0.8f},
    });

    cellBackground->setVisible(true);
    return true;
}
