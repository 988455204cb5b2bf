/*
 * Checks the small displays of a stage: the clock's text and width, the score pop-up with its
 * combo line, and the turning caution lamp. The clock is read directly after each update. The
 * pop-up and the lamp run on actions, so those tests put the layer into a running scene and step
 * time before they look.
 */
#include <gtest/gtest.h>

#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/stage/MyCautionLayer.h"
#include "game/stage/MyScoreLayer.h"
#include "game/stage/MyTimeLayer.h"
#include "support/EngineFixture.h"

namespace {

class StageDisplays : public EngineFixture {};

TEST_F(StageDisplays, TheClockShowsMinutesSecondsAndMilliseconds)
{
    MyTimeLayer* clock = MyTimeLayer::create();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->getTimeNumber()->getString(), "00:00.000");

    struct Case {
        float seconds;
        const char* text;
    };
    // The milliseconds are cut and not rounded: 0.0005 s is half a millisecond and still shows
    // 000. 75.5 s splits into 1 minute, 15 seconds and 500 milliseconds. One clock serves all
    // cases, so the times also go backwards.
    const Case cases[] = {
        {59.25f, "00:59.250"}, {0.0005f, "00:00.000"}, {75.5f, "01:15.500"},
        {600, "10:00.000"},    {0, "00:00.000"},       {60, "01:00.000"},
    };
    for (const Case& c : cases) {
        clock->updateTime(c.seconds);
        EXPECT_EQ(clock->getTimeNumber()->getString(), c.text) << c.seconds;
    }
}

TEST_F(StageDisplays, TheClockDigitsEndAtTheLayersRightEdge20PointsRightOfTheCaption)
{
    MyTimeLayer* clock = MyTimeLayer::create();
    engine::LabelAtlas* digits = clock->getTimeNumber();
    const engine::Size caption(80, 32);              // "image/main_label_time.png"
    const float digitsWidth = 9 * 30;                // "00:00.000" in 30-point glyphs
    // The width is 80 + 20 + 270 = 370, so the digits reach from 100 to 370.
    EXPECT_EQ(clock->getContentSize(), engine::Size(caption.width + 20 + digitsWidth, 32));
    const engine::Rect box = digits->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMaxX(), clock->getContentSize().width);
    EXPECT_FLOAT_EQ(box.getMinX(), caption.width + 20);
}

TEST_F(StageDisplays, TheComboLineAppearsFromTheSecondJewelOfARun)
{
    MyScoreLayer* popUp = MyScoreLayer::create();
    runNewScene()->addChild(popUp);

    struct Case {
        int combo, points;
        const char* pointsText;
        const char* comboText;
        bool comboShown;
    };
    // The last case goes back to a combo of 1, which proves that the line from the longer run is
    // hidden and its text emptied.
    const Case cases[] = {
        {1, 100, "+100", "", false},
        {2, 200, "+200", "2", true},
        {3, 300, "+300", "3", true},
        {1, 100, "+100", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointsText);
        popUp->setScore(c.combo, c.points);
        EXPECT_TRUE(popUp->isVisible());
        EXPECT_EQ(popUp->getPointsNumber()->getString(), c.pointsText);
        EXPECT_EQ(popUp->getComboNumber()->getString(), c.comboText);
        EXPECT_EQ(popUp->getComboNumber()->isVisible(), c.comboShown) << c.combo;
        EXPECT_EQ(popUp->getComboCaption()->isVisible(), c.comboShown) << c.combo;
        // Read before the step, because the fade-in starts to raise the opacity once frames run.
        EXPECT_EQ(popUp->getPointsNumber()->getOpacity(), 0) << "each pop-up fades in from nothing";
        step();
    }
}

TEST_F(StageDisplays, ANewPopUpRestartsTheFadeAndKeepsTheLayerUpUntil1Point9SecondsLater)
{
    engine::Scene* scene = runNewScene();
    MyScoreLayer* popUp = MyScoreLayer::create();
    scene->addChild(popUp);

    popUp->setScore(1, 100);   // takes effect in the next frame's actions
    stepSeconds(0.5f);
    popUp->setScore(2, 200);
    // The first pop-up would have ended at 1.9 s and the second ends at 0.5 + 1.9 = 2.4 s. This
    // stops two frames short of 2.4 s, well past the first end, and the three steps that follow go
    // one frame beyond the second.
    stepSeconds(1.9f - 2 * kStep);
    EXPECT_TRUE(popUp->isVisible()) << "the first pop-up's end was cancelled with its actions";
    step(3);
    EXPECT_FALSE(popUp->isVisible());
}

TEST_F(StageDisplays, TheCautionLampTurnsEvery0Point4Seconds)
{
    engine::Scene* scene = runNewScene();
    MyCautionLayer* caution = MyCautionLayer::create();
    scene->addChild(caution);
    EXPECT_EQ(caution->getContentSize(), engine::Size(440, 100)) << "the caption's box, without the lamp";

    caution->startAnimation();
    engine::Sprite* light = caution->getCautionLight();
    // One turn narrows the lamp to nothing in 0.2 s and widens it again in another 0.2 s. 0.5 s is
    // a quarter into the second turn, so the width is half, and 0.8 s completes that turn. The
    // height stays at 1 throughout.
    stepSeconds(0.2f);
    EXPECT_NEAR(light->getScaleX(), 0, 1e-4);
    EXPECT_FLOAT_EQ(light->getScaleY(), 1);
    stepSeconds(0.2f);
    EXPECT_NEAR(light->getScaleX(), 1, 1e-4);
    stepSeconds(0.1f);
    EXPECT_NEAR(light->getScaleX(), 0.5f, 1e-3);
    stepSeconds(0.3f);
    EXPECT_NEAR(light->getScaleX(), 1, 1e-4);
    EXPECT_FLOAT_EQ(light->getScaleY(), 1);

    caution->stopAnimation();
    // A lamp that was still turning would be at half width after this 0.1 s.
    stepSeconds(0.1f);
    EXPECT_NEAR(light->getScaleX(), 1, 1e-4);
}

} // namespace
