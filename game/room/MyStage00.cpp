/*
 * Builds a tutorial room in one pass: the base layer first, then the speech pages, then jewels and
 * lasers through a builder that lives only for the call. The room's layout stands here as data,
 * with cells given as column, then row.
 */
#include "game/room/MyStage00.h"

#include "engine/scene/Sprite.h"
#include "game/room/MyRoomBuilder.h"
#include "game/room/MySpeechText.h"

MyStage00* MyStage00::create(const StageFrame& frame)
{
    return createStage<MyStage00>(frame);
}

bool MyStage00::init(const StageFrame& frame)
{
    // Must come first, since the steps below use members this class does not set itself; on
    // failure nothing is placed.
    if (!MyAbstractStageSpeakLayer::init(frame))
        return false;

    addSpeechTexts(speakLayer, {
        {"Hi! My name is Quibo.\nI'm looking for jewels of Grandpa was robbed.",
         "僕はクイボ。\n奪われたおじいちゃんの宝石を探しているんだ。"},
        {"I've found that there is the jewel in this room.",
         "どうやらこの部屋におじいちゃんの宝石があるって突き止めたんだけど..."},
        {"I can not  get back easily, because infrared laser has been equipped in this room.",
         "赤外線レーザーが設置されていて\n簡単に取り返えせそうにないんだ。"},
        {"Be carefull of touch to the laser.",
         "レーザーに触れないように宝石をタッチして全部取り返してね。"},
        {"Mission will start when I drop a breaker at the bottom.\nPlease remember well the placement of jewels.",
         "下のブレーカーボタンを押すとミッションを開始するよ！\nブレーカーを押す前に宝石の場所を覚えてね！"},
    });

    MyRoomBuilder room(jewelLayer);
    room.jewels(&MyJewelLayer::addJewelGreen, {{2, 4}});
    room.jewels(&MyJewelLayer::addJewelRed, {{2, 1}});
    room.lasersVertical({0, 4});

    cellBackground->setVisible(true);
    return true;
}
