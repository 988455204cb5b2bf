/*
 * Sets up a room whose four jewels lie on the corners of the robot's route, so the robot comes
 * over each of them in every cycle.
 */
#include "game/room/MyStage04.h"

#include "engine/scene/Sprite.h"
#include "game/room/MyRoomBuilder.h"
#include "game/room/MySpeechText.h"

MyStage04* MyStage04::create(const StageFrame& frame)
{
    return createStage<MyStage04>(frame);
}

bool MyStage04::init(const StageFrame& frame)
{
    if (!MyAbstractStageSpeakLayer::init(frame))
        return false;

    addSpeechTexts(speakLayer, {
        {"That is a security robot.",
         "ここは警備ロボットかぁ！"},
        {"Mmmm...\nI have to remember movement of robot.",
         "ロボットは一定の動きをしているみたいだね。\n動きを憶えれば、なんとかなりそう！"},
    });

    MyRoomBuilder room(jewelLayer);
    // One draw serves all four cells, so the jewels always match each other; only the shared
    // colour varies between builds of the room.
    room.jewelsOfOneRandomColour({{0, 0}, {0, 5}, {4, 0}, {4, 5}});
    // Down column 4, left along row 0, up column 0, right along row 5: a cycle of 12 s.
    room.guardRobot(4, 5, {
        {{4, 5}, 2.0f, 0.8f},
        {{4, 0}, 2.4f, 0.8f},
        {{0, 0}, 2.0f, 0.8f},
        {{0, 5}, 2.4f, 0.8f},
    });

    cellBackground->setVisible(true);
    return true;
}
