/*
 * Sets up a room with one sweeping laser and four rows of jewels, a colour to each row, all in
 * columns 1 to 3.
 */
#include "game/room/MyStage03.h"

#include "engine/scene/Sprite.h"
#include "game/room/MyRoomBuilder.h"
#include "game/room/MySpeechText.h"

MyStage03* MyStage03::create(const StageFrame& frame)
{
    return createStage<MyStage03>(frame);
}

bool MyStage03::init(const StageFrame& frame)
{
    if (!MyAbstractStageSpeakLayer::init(frame))
        return false;

    addSpeechTexts(speakLayer, {
        {"Wow!!\nInfrared laser is moving!",
         "わぉw(★ﾟ０ﾟ☆)w\n赤外線レーザーが動いている！"},
        {"To be careful not to touch it.",
         "そう簡単に取り戻させてくれないみたい。\n動きを憶えて慎重にタッチしてね！"},
    });

    MyRoomBuilder room(jewelLayer);
    // Each record takes 1 s of waiting and 3 s of moving, so two make 2 × 4 = 8 s. The sweep ends
    // at rows 5 and 0, which hold cyan and purple jewels.
    room.movingLaserHorizontal(5, {{3.0f, 5, 1.0f}, {3.0f, 0, 1.0f}});   // a cycle of 8 s
    room.jewels(&MyJewelLayer::addJewelCyan, {{1, 5}, {2, 5}, {3, 5}});
    room.jewels(&MyJewelLayer::addJewelGreen, {{1, 3}, {2, 3}, {3, 3}});
    room.jewels(&MyJewelLayer::addJewelRed, {{1, 2}, {2, 2}, {3, 2}});
    room.jewels(&MyJewelLayer::addJewelPurple, {{1, 0}, {2, 0}, {3, 0}});

    cellBackground->setVisible(true);
    return true;
}
