/*
 * Pins the length of the stage's animations to the frame and the random draws of the breaker to
 * their order. Each timing test brings the stage to the start of one animation, steps to the frame
 * before its expected end, checks that nothing has changed yet, then steps once more and checks
 * the result. The frames used up by the touches themselves are part of the count. The breaker test
 * first works out its expected lamp order and duration from a seed, then lets the stage draw from
 * the same seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/Sprite.h"
#include "game/stage/MyTimeLayer.h"
#include "tests/game/stage_support.h"

// Frame by frame at 1/60 s: an animation started by a touch takes its first step in the frame of the
// touch; one started by the per-frame update, or by the end of another animation, in the next frame.
namespace {

// Two jewels in rows 0 and 2, clear of the laser in row 3, so two taps complete the room.
void twoJewelRoom(MyJewelLayer& room)
{
    room.addJewelGreen(0, 0);
    room.addJewelRed(3, 2);
    room.addInfraredLaserHorizontal(3);
}

const engine::Point kLaser(310, 458);

class StageTiming : public StageFixture {
protected:
    bool reach(MyAbstractStageLayer::Mode mode, int maxFrames = 600)
    {
        return stepUntil([&] { return stage->getMode() == mode; }, maxFrames);
    }
    // The attempt counts as reported once the stage has made the scene ask for its result mode.
    bool reported() const { return scene->getNextMode() == SceneMain::MODE_RESULT; }
};

TEST_F(StageTiming, TheBreakerDrawsThreePausesAtOnceThenOneNumberPerLamp)
{
    buildStage(twoJewelRoom);
    const std::uint32_t seed = 4242;

    // What the rule gives from this seed: the three pauses first, then the lamps in draw order.
    engine::init_genrand(seed);
    // A fixed 0.8 s plus three pauses of 0.1 to 0.3 s each, so the darkness takes between 1.1 and
    // 1.7 s.
    double darkness = 0.8;
    for (int i = 0; i < 3; ++i)
        darkness += static_cast<float>(0.1 + 0.2 * engine::genrand_real1());
    std::vector<int> lampsLeft{0, 1, 2, 3};
    std::vector<int> order;
    while (!lampsLeft.empty()) {
        // The draw picks a place among the lamps still lit, not a lamp number. If r is 1 twice in
        // a row, lamp 1 goes first, leaving 0, 2 and 3, and then lamp 2. The last lamp leaves no
        // choice but still uses up a draw.
        const std::uint32_t r = static_cast<std::uint32_t>(engine::genrand_int31()) % lampsLeft.size();
        order.push_back(lampsLeft[r]);
        lampsLeft.erase(lampsLeft.begin() + r);
    }

    // Seeding again makes the stage draw the very numbers used above. Any other draw before the
    // touch would shift them and break the expected order.
    engine::init_genrand(seed);
    engine::resetGenrandDrawCount();
    audio().clearCalls();
    // Touch down without a release: the breaker reacts to the press, and this call runs one frame,
    // which is why the frame count below starts at 1.
    touchDown(0, breakerCentre());
    EXPECT_EQ(engine::genrandDrawCount(), 4u) << "three pauses and the first lamp in the frame of the touch";
    EXPECT_FALSE(stage->getRoomLights()[order[0]]->isVisible());
    EXPECT_EQ(audio().playedEffects(), std::vector<std::string>{"sound/on10.ogg"});
    EXPECT_EQ(audio().currentMusic(), "sound/tq58_ys022.mp3");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_TRUE(stage->getDarkLayer()->isVisible());

    int frames = 1;
    std::vector<int> hidden{order[0]};
    while (stage->getMode() == MyAbstractStageLayer::MODE_READY && frames < 300) {
        step();
        ++frames;
        // Lamps are noted in the frame they go dark. Two going out in the same frame would be
        // listed by index and not by draw.
        for (int lamp = 0; lamp < 4; ++lamp)
            if (!stage->getRoomLights()[lamp]->isVisible() &&
                std::find(hidden.begin(), hidden.end(), lamp) == hidden.end())
                hidden.push_back(lamp);
    }
    EXPECT_EQ(hidden, order) << "the lamps go out in the order of their draws";
    // Three pauses and four lamps.
    EXPECT_EQ(engine::genrandDrawCount(), 7u);
    EXPECT_EQ(stage->getMode(), MyAbstractStageLayer::MODE_MISSION_STARTING)
        << "the darkness ends in MODE_MISSION_START, which the same frame's update starts";
    EXPECT_NEAR(frames, darkness * 60, 1.0);
    EXPECT_FALSE(stage->getBackground()->isVisible());
    EXPECT_FALSE(stage->getBreakerButton()->isVisible());
    EXPECT_FALSE(stage->getTapHereLabel()->isVisible());
    EXPECT_EQ(stage->getDarkLayer()->getOpacity(), 255);
    EXPECT_TRUE(stage->getHudLayer()->isVisible());
}

TEST_F(StageTiming, TheMissionStartBannerHandsOverToPlay1Point3SecondsLater)
{
    buildStage(twoJewelRoom);
    tap(breakerCentre());
    ASSERT_TRUE(reach(MyAbstractStageLayer::MODE_MISSION_STARTING));
    EXPECT_TRUE(stage->getMissionStartLabel()->isVisible());
    EXPECT_FALSE(stage->getTimeLayer()->isVisible());

    // 1.3 s are 78 frames. The per-frame update started the banner, so its first step comes in the
    // frame after the one that reach() stopped at, and none has to be subtracted.
    step(77);
    EXPECT_EQ(stage->getMode(), MyAbstractStageLayer::MODE_MISSION_STARTING);
    step(1);
    EXPECT_EQ(stage->getMode(), MyAbstractStageLayer::MODE_PLAY);
    EXPECT_FALSE(stage->getMissionStartLabel()->isVisible());
    EXPECT_TRUE(stage->getTimeLayer()->isVisible());
    EXPECT_FALSE(stage->getRunnerFrame(1)->isVisible());
    EXPECT_FALSE(stage->getRunnerFrame(2)->isVisible());
}

TEST_F(StageTiming, MissionCompleteReportsAfterItsBannerAndOneSecond)
{
    buildStage(twoJewelRoom);
    ASSERT_TRUE(startPlay());
    tap(cell(0, 0));
    touchDown(0, cell(3, 2));   // the last jewel: frame 1 of 1.8 s
    touchUp(0, cell(3, 2));
    // The press and the release have used two frames; 105 more make 107, one short of the 108
    // frames in 1.8 s.
    step(108 - 3);
    EXPECT_FALSE(reported());
    EXPECT_TRUE(stage->getMissionCompleteLabel()->isVisible());
    step(1);
    EXPECT_TRUE(reported());
    EXPECT_EQ(stage->getMode(), MyAbstractStageLayer::MODE_FINISHED);
    EXPECT_FALSE(stage->getMissionCompleteLabel()->isVisible());
    EXPECT_EQ(stage->getMissionCompleteLabel()->getRotation(), 0);
}

TEST_F(StageTiming, CaughtReportsAfter3Point2Seconds)
{
    buildStage(twoJewelRoom);
    ASSERT_TRUE(startPlay());
    // The first two hits cost a life each. Without the wait, the touches that follow would be
    // ignored during the slide.
    for (int hit = 0; hit < 2; ++hit) {
        tap(kLaser);
        waitCaution();
    }
    touchDown(0, kLaser);       // the last life: frame 1 of 3.2 s
    // 3.2 s are 192 frames. The press was the first, so these 190 lead to frame 191 and the next
    // step is the last.
    step(192 - 2);
    EXPECT_FALSE(reported());
    EXPECT_EQ(stage->getMode(), MyAbstractStageLayer::MODE_CAUGHT);
    step(1);
    EXPECT_TRUE(reported());
    EXPECT_EQ(stage->getMode(), MyAbstractStageLayer::MODE_FINISHED);
    EXPECT_FALSE(stage->getCaughtInTrapLabel()->isVisible());
}

TEST_F(StageTiming, TimeOverReportsAfter3Point25Seconds)
{
    buildStage(twoJewelRoom);
    ASSERT_TRUE(startPlay());
    ASSERT_TRUE(reach(MyAbstractStageLayer::MODE_TIME_OVER_SHOWING, 3700));
    // 3.25 s are 195 frames. This animation is started by the update and not by a touch, so the
    // frame that reached the mode does not count and all 195 are still to come.
    step(195 - 1);
    EXPECT_FALSE(reported());
    EXPECT_TRUE(stage->getTimeOverLabel()->isVisible());
    step(1);
    EXPECT_TRUE(reported());
    EXPECT_EQ(stage->getMode(), MyAbstractStageLayer::MODE_FINISHED);
    EXPECT_FALSE(stage->getTimeOverLabel()->isVisible());
    EXPECT_EQ(stage->getTimeOverLabel()->getRotation(), 0);
}

TEST_F(StageTiming, ThePauseButtonAsksToLeaveAndPausesTheRoom)
{
    buildStage(twoJewelRoom);
    ASSERT_TRUE(startPlay());
    scene->setNextMode(SceneMain::MODE_PLAYING);   // where the play scene waits while a room runs
    step();
    tap(stage->getPauseItem()->getPosition());
    EXPECT_EQ(scene->getNextMode(), SceneMain::MODE_LEAVE_DIALOG);
    EXPECT_EQ(stage->getMode(), MyAbstractStageLayer::MODE_PAUSED);
    const float frozen = stage->getElapsedTime();
    step(30);
    EXPECT_EQ(stage->getElapsedTime(), frozen);

    // The answer is given to the scene directly, so no dialog has to be touched. With this one the
    // scene resumes the room and goes back to its own playing mode.
    scene->onResponseDialogCode(SceneMain::MODE_LEAVE_DIALOG, SceneMain::kDialogLeaveRoom, 2);
    EXPECT_EQ(stage->getMode(), MyAbstractStageLayer::MODE_PLAY);
    EXPECT_EQ(scene->getNextMode(), SceneMain::MODE_PLAYING);
}

} // namespace
