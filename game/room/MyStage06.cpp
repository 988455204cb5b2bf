/*
 * Sets up a room with a turning camera in the middle and a jewel two cells from it on each of its
 * four sides.
 */
#include "game/room/MyStage06.h"

#include "engine/scene/Sprite.h"
#include "game/room/MyRoomBuilder.h"
#include "game/room/MySpeechText.h"

MyStage06* MyStage06::create(const StageFrame& frame)
{
    return createStage<MyStage06>(frame);
}

bool MyStage06::init(const StageFrame& frame)
{
    if (!MyAbstractStageSpeakLayer::init(frame))
        return false;

    addSpeechTexts(speakLayer, {
        {"Wow!\nThat is a surveillance camera!",
         "監視カメラ...っだと！\n(ﾟAﾟ;)"},
        {"Be careful not to touch the shooting range and the camera body.",
         "カメラ本体と撮影範囲をタップしないように注意しないと！"},
    });

    MyRoomBuilder room(jewelLayer);
    room.jewelsOfOneRandomColour({{2, 0}, {0, 2}, {2, 4}, {4, 2}});
    // The single record repeats: 1 s still, 1 s turning, so the four quarters, starting from up,
    // take 8 s.
    room.camera(2, 2, 0, {{1.0f, 90, 1.0f}});

    cellBackground->setVisible(true);
    return true;
}
