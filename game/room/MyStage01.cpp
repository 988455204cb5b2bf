/*
 * Sets up a room with one speech page about colour runs and a board that lets the player try one.
 */
#include "game/room/MyStage01.h"

#include "engine/scene/Sprite.h"
#include "game/room/MyRoomBuilder.h"
#include "game/room/MySpeechText.h"

MyStage01* MyStage01::create(IStageLayerListener* mainScene, const engine::Point& gameOrigin,
                             const engine::Size& gameSize, const engine::Point& visibleOrigin,
                             const engine::Size& visibleSize)
{
    return createStage<MyStage01>(mainScene, gameOrigin, gameSize, visibleOrigin, visibleSize);
}

bool MyStage01::init(IStageLayerListener* mainScene, const engine::Point& gameOrigin, const engine::Size& gameSize,
                     const engine::Point& visibleOrigin, const engine::Size& visibleSize)
{
    // A failed base init ends the setup before the inherited layers are used.
    if (!MyAbstractStageSpeakLayer::init(mainScene, gameOrigin, gameSize, visibleOrigin, visibleSize))
        return false;

    addSpeechTexts(speakLayer, {
        {"If I am able to get continuously jewels of the same color, I can get a high score.",
         "同じ色の宝石を連続ゲットすれば高得点が狙えるよ！"},
    });

    MyRoomBuilder room(jewelLayer);
    room.lasersHorizontal({0, 5});
    // All four share one colour, so every order of taking them is a run of the same colour. Rows 1
    // and 4 lie directly beside the lasers in rows 0 and 5.
    room.jewels(&MyJewelLayer::addJewelRed, {{1, 1}, {1, 4}, {3, 1}, {3, 4}});

    cellBackground->setVisible(true);
    return true;
}
