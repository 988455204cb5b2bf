/*
 * Sets up a room that hides the cell guide and tells the player so in its speech.
 */
#include "game/room/MyStage02.h"

#include "engine/scene/Sprite.h"
#include "game/room/MyRoomBuilder.h"
#include "game/room/MySpeechText.h"

MyStage02* MyStage02::create(const StageFrame& frame)
{
    return createStage<MyStage02>(frame);
}

bool MyStage02::init(const StageFrame& frame)
{
    if (!MyAbstractStageSpeakLayer::init(frame))
        return false;

    addSpeechTexts(speakLayer, {
        {"This room do not show guide.\nBe careful of your miss touch!",
         "部屋によってはガイドが表示されないところもあるみたい！\nミスタッチに注意して！"},
    });

    MyRoomBuilder room(jewelLayer);
    room.lasersVertical({1, 3});
    // Jewels stand in columns 0, 2 and 4, so each has a laser in a neighbouring column, 1 or 3.
    room.jewels(&MyJewelLayer::addJewelGreen, {{0, 3}, {2, 3}, {4, 3}});
    room.jewels(&MyJewelLayer::addJewelRed, {{0, 2}, {2, 2}, {4, 2}});

    cellBackground->setVisible(false);
    return true;
}
