/*
 * Sets up a room whose speech announces the missing guide and whose last step hides it.
 */
#include "game/room/MyStage02.h"

#include "engine/scene/Sprite.h"
#include "game/room/MyRoomBuilder.h"
#include "game/room/MySpeechText.h"

MyStage02* MyStage02::create(IStageLayerListener* mainScene, const engine::Point& gameOrigin,
                             const engine::Size& gameSize, const engine::Point& visibleOrigin,
                             const engine::Size& visibleSize)
{
    return createStage<MyStage02>(mainScene, gameOrigin, gameSize, visibleOrigin, visibleSize);
}

bool MyStage02::init(IStageLayerListener* mainScene, const engine::Point& gameOrigin, const engine::Size& gameSize,
                     const engine::Point& visibleOrigin, const engine::Size& visibleSize)
{
    // The inherited layers are used only after the base init has succeeded.
    if (!MyAbstractStageSpeakLayer::init(mainScene, gameOrigin, gameSize, visibleOrigin, visibleSize))
        return false;

    addSpeechTexts(speakLayer, {
        {"This room do not show guide.\nBe careful of your miss touch!",
         "部屋によってはガイドが表示されないところもあるみたい！\nミスタッチに注意して！"},
    });

    MyRoomBuilder room(jewelLayer);
    // The lasers fill the gaps between the jewel columns 0, 2 and 4, so each jewel has a laser in
    // the next column, and those in column 2 have one on both sides.
    room.lasersVertical({1, 3});
    room.jewels(&MyJewelLayer::addJewelGreen, {{0, 3}, {2, 3}, {4, 3}});
    room.jewels(&MyJewelLayer::addJewelRed, {{0, 2}, {2, 2}, {4, 2}});

    // The speech above tells the player that no guide is shown, so this value and that page must
    // change together.
    cellBackground->setVisible(false);
    return true;
}
