/*
 * Sets up a room about colour runs: its four jewels are all red, so no order of taking them
 * changes the colour.
 */
#include "game/room/MyStage01.h"

#include "engine/scene/Sprite.h"
#include "game/room/MyRoomBuilder.h"
#include "game/room/MySpeechText.h"

MyStage01* MyStage01::create(const StageFrame& frame)
{
    return createStage<MyStage01>(frame);
}

bool MyStage01::init(const StageFrame& frame)
{
    if (!MyAbstractStageSpeakLayer::init(frame))
        return false;

    addSpeechTexts(speakLayer, {
        {"If I am able to get continuously jewels of the same color, I can get a high score.",
         "同じ色の宝石を連続ゲットすれば高得点が狙えるよ！"},
    });

    MyRoomBuilder room(jewelLayer);
    room.lasersHorizontal({0, 5});
    // Rows 1 and 4 lie right beside the lasers in rows 0 and 5.
    room.jewels(&MyJewelLayer::addJewelRed, {{1, 1}, {1, 4}, {3, 1}, {3, 4}});

    cellBackground->setVisible(true);
    return true;
}
