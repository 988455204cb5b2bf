/*
 * Plays attempts on small rooms with known contents and checks score, lives, sounds, labels and
 * modes along the way. A test builds a room, calls startPlay to reach play mode, then touches
 * points or steps frames. A trap hit costs a life and starts a caution slide during which touches
 * are ignored, so what a later touch does depends on the frames run since the hit. An attempt ends
 * by the third hit, by the last jewel or after 60 seconds, and initialize makes the same stage
 * ready for another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "framework/ui/AUIRatingHorizontalBar.h"
#include "game/stage/MyCautionLayer.h"
#include "game/stage/MyScoreLayer.h"
#include "game/stage/MyTimeLayer.h"
#include "game/trap/MyGuardRobot.h"
#include "game/trap/MyTrapProtocol.h"
#include "tests/game/stage_support.h"

namespace {

// Greens on (0,0) and (1,0), reds on (0,1) to (2,1), a cyan on (4,5) that keeps the room open, and a
// laser across row 3 (y 458) that no jewel cell touches.
void scoringRoom(MyJewelLayer& room)
{
    room.addJewelGreen(0, 0);
    room.addJewelGreen(1, 0);
    room.addJewelRed(0, 1);
    room.addJewelRed(1, 1);
    room.addJewelRed(2, 1);
    room.addJewelCyan(4, 5);
    // The laser is the first trap added, so it is entry 0 of the trap list even when a test adds a
    // robot afterwards.
    room.addInfraredLaserHorizontal(3);
}

// The scoring room with a row of five purples on row 2, for the longest runs.
void longRunRoom(MyJewelLayer& room)
{
    // This makes eleven jewels, while the longest case below takes six, so no list of touches
    // empties the room and ends play.
    scoringRoom(room);
    for (int column = 0; column < 5; ++column)
        room.addJewelPurple(column, 2);
}

const engine::Point kLaser(310, 458);
// This cell is on the board but holds no jewel in either room, so touching it is a miss without
// leaving the board.
const engine::Point kEmptyCell = board::cellCenter(4, 0);

// Counts the lit pictures that are visible. One lights for each hit, so the result runs from 0 to
// 3 and equals three minus the lives left.
int litLamps(const AUIRatingHorizontalBar* bar)
{
    int lit = 0;
    for (const engine::Sprite* on : bar->getOnSprites())
        lit += on->isVisible() ? 1 : 0;
    return lit;
}

class StagePlay : public StageFixture {};

// The nth jewel of a run adds 100n, and another colour, a miss or a trap makes the next run start
// at 100. For red, red, laser, red the touches add 100, 200, 0 and 100, one lamp lights and two
// lives remain. An emptied cell counts as a miss, so green, the same cell, green gives 100, 0,
// 100.
TEST_F(StagePlay, RunsOfOneColourScoreMoreAndAMissOrATrapBreaksThem)
{
    buildStage(longRunRoom);
    const auto purple = [](int column) { return cell(column, 2); };
    struct Case {
        const char* name;
        std::vector<engine::Point> touches;
        std::vector<int> points;   // what each touch adds to the score
        int lamps;
    };
    const Case cases[] = {
        {"green green red red red", {cell(0, 0), cell(1, 0), cell(0, 1), cell(1, 1), cell(2, 1)},
         {100, 200, 100, 200, 300}, 0},
        {"five purples", {purple(0), purple(1), purple(2), purple(3), purple(4)}, {100, 200, 300, 400, 500}, 0},
        {"four purples, a red, a purple", {purple(0), purple(1), purple(2), purple(3), cell(0, 1), purple(4)},
         {100, 200, 300, 400, 100, 100}, 0},
        {"four purples, a miss, a purple", {purple(0), purple(1), purple(2), purple(3), kEmptyCell, purple(4)},
         {100, 200, 300, 400, 0, 100}, 0},
        {"four purples, a trap, a purple", {purple(0), purple(1), purple(2), purple(3), kLaser, purple(4)},
         {100, 200, 300, 400, 0, 100}, 1},
        {"green miss green", {cell(0, 0), kEmptyCell, cell(1, 0)}, {100, 0, 100}, 0},
        {"green, the same cell again, green", {cell(0, 0), cell(0, 0), cell(1, 0)}, {100, 0, 100}, 0},
        {"off the board breaks a run", {cell(0, 1), engine::Point(40, 300), cell(1, 1)}, {100, 0, 100}, 0},
        {"green trap green", {cell(0, 0), kLaser, cell(1, 0)}, {100, 0, 100}, 1},
        {"red red trap red", {cell(0, 1), cell(1, 1), kLaser, cell(2, 1)}, {100, 200, 0, 100}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one stage; initialize brings back jewels, score, lives and lamps, so no
        // case sees what the one before it took.
        stage->initialize();
        ASSERT_TRUE(startPlay());
        std::vector<int> points;
        for (const engine::Point& point : c.touches) {
            const int before = stage->getScore();
            // A laser hit starts the caution slide, which swallows touches. The next point in the
            // list must land after it, or the purple that follows a trap could not score its 100.
            touch(point);
            points.push_back(stage->getScore() - before);
        }
        EXPECT_EQ(points, c.points);
        EXPECT_EQ(litLamps(stage->getPatlite()), c.lamps);
        EXPECT_EQ(stage->getLife(), 3 - c.lamps);
        EXPECT_EQ(stage->getMode(), MyAbstractStageLayer::MODE_PLAY) << "play goes on";
    }
}

TEST_F(StagePlay, ATakenJewelSoundsSparklesCountsAndPopsUpAboveItself)
{
    buildStage(scoringRoom);
    EXPECT_EQ(stage->getJewelCountLabel()->getString(), "6/6");
    ASSERT_TRUE(startPlay());
    audio().clearCalls();

    tap(cell(1, 1));
    EXPECT_EQ(audio().playedEffects(), std::vector<std::string>{"sound/coin06.ogg"});
    EXPECT_EQ(stage->getJewelCountLabel()->getString(), "5/6");
    EXPECT_EQ(stage->getJewelLayer()->getSparkle()->getPosition(), cell(1, 1));
    EXPECT_TRUE(stage->getJewelLayer()->getSparkle()->isActive());
    // Cell (1, 1) is centred at (260, 258), so the score pops up at (260, 313).
    EXPECT_EQ(stage->getScoreLayer()->getPosition(), cell(1, 1) + engine::Point(0, 55));
    EXPECT_TRUE(stage->getScoreLayer()->isVisible());

    // The recorder must be emptied again, since the comparison below expects the miss sound as the
    // only entry. The board spans x 110 to 610 and y 108 to 708, so (700, 20) lies outside it.
    audio().clearCalls();
    tap(engine::Point(700, 20));
    EXPECT_EQ(audio().playedEffects(), std::vector<std::string>{"sound/fm015_a.ogg"}) << "off the board is a miss";
    EXPECT_TRUE(stage->getMissLabel()->isVisible());
    EXPECT_EQ(stage->getMissLabel()->getPosition(), engine::Point(700, 20));
    EXPECT_EQ(stage->getLife(), 3) << "a miss costs no life";
}

TEST_F(StagePlay, ATrapHitSoundsTheAlarmPausesEveryTrapAndRestoresThemAfterItsFlash)
{
    MyGuardRobot* robot = nullptr;
    buildStage([&](MyJewelLayer& room) {
        scoringRoom(room);
        robot = room.addGuardRobot(4, 2);
    });
    ASSERT_TRUE(startPlay());
    audio().clearCalls();

    // A tap, so that the checks run while the flash is still going. Both traps must stop, although
    // only the laser was hit.
    tap(kLaser);
    EXPECT_EQ(audio().playedEffects(), std::vector<std::string>{"sound/alarm01.ogg"});
    MyTrapProtocol* laser = stage->getJewelLayer()->getTrapList()[0];
    EXPECT_TRUE(laser->isAnimateCaughtInTrap());
    EXPECT_FALSE(laser->isActionEnabled());
    EXPECT_FALSE(robot->isActionEnabled());
    EXPECT_TRUE(stage->isAnimateCautionLayer());
    EXPECT_TRUE(stage->getCautionLayer()->isVisible());

    // The traps are enabled again before the 1.6 second caution slide is over, so for about 0.7
    // seconds they run while touches are still ignored.
    stepSeconds(0.9f);   // fade in 0.4 s, 0.5 s more, then the traps run again
    EXPECT_FALSE(laser->isAnimateCaughtInTrap());
    EXPECT_TRUE(laser->isActionEnabled());
    EXPECT_TRUE(robot->isActionEnabled());
}

TEST_F(StagePlay, TouchesDuringTheCautionSlideDoNothing)
{
    buildStage(scoringRoom);
    ASSERT_TRUE(startPlay());
    tap(kLaser);
    ASSERT_TRUE(stage->isAnimateCautionLayer());

    // Neither the jewel nor a second laser hit may register: life stays at the 2 left by the first
    // hit, and all six jewels can still be taken.
    audio().clearCalls();
    tap(cell(0, 0));
    tap(kLaser);
    EXPECT_TRUE(audio().playedEffects().empty());
    EXPECT_EQ(stage->getScore(), 0);
    EXPECT_EQ(stage->getLife(), 2);
    EXPECT_EQ(stage->getJewelLayer()->getCellManager().getTouchSize(), 6);

    // The slide takes 1.6 s (96 frames) from the frame of the hit; three taps of two frames each
    // have run since. Then the same jewel can be taken.
    step(96 - 6 - 1);
    EXPECT_TRUE(stage->isAnimateCautionLayer());
    step(1);
    EXPECT_FALSE(stage->isAnimateCautionLayer());
    EXPECT_FALSE(stage->getCautionLayer()->isVisible());
    tap(cell(0, 0));
    EXPECT_EQ(stage->getScore(), 100);
}

TEST_F(StagePlay, ALaserOverAJewelCatchesInsteadOfGivingTheJewel)
{
    buildStage([](MyJewelLayer& room) {
        room.addJewelGreen(2, 3);
        room.addJewelRed(0, 0);
        room.addInfraredLaserHorizontal(3);
    });
    ASSERT_TRUE(startPlay());
    // The beam of row 3 runs at y 458, through the centre of the green, so both claim this touch.
    // The trap wins: a life goes and both jewels remain.
    tap(cell(2, 3));
    EXPECT_EQ(stage->getLife(), 2);
    EXPECT_EQ(stage->getScore(), 0);
    EXPECT_EQ(stage->getJewelLayer()->getCellManager().getTouchSize(), 2);
}

TEST_F(StagePlay, OfTwoOverlappingTrapsOnlyTheFirstAddedCatches)
{
    struct Case {
        bool laserFirst;
    };
    // The laser and the robot meet on cell (2, 3). Trying both orders shows that the place in the
    // trap list decides, not the kind of trap.
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.laserFirst ? "laser first" : "robot first");
        // The framework has already called SetUp once, so the fixture is taken down before it is
        // set up anew; the framework's own TearDown closes the last pass.
        TearDown();
        SetUp();
        buildStage([&](MyJewelLayer& room) {
            room.addJewelRed(0, 0);
            if (c.laserFirst)
                room.addInfraredLaserVertical(2);
            room.addGuardRobot(2, 3);
            if (!c.laserFirst)
                room.addInfraredLaserVertical(2);
        });
        ASSERT_TRUE(startPlay());
        tap(cell(2, 3));
        const std::vector<MyTrapProtocol*>& traps = stage->getJewelLayer()->getTrapList();
        EXPECT_TRUE(traps[0]->isAnimateCaughtInTrap());
        EXPECT_FALSE(traps[1]->isAnimateCaughtInTrap());
        EXPECT_EQ(stage->getLife(), 2) << "one hit, one life";
    }
}

TEST_F(StagePlay, ThreeHitsEndTheAttemptWithNoStarsWhateverTheScore)
{
    buildStage(scoringRoom);
    ASSERT_TRUE(startPlay());
    tap(cell(0, 0));
    // Two complete hits leave one life and play running. The third is a tap, so MODE_CAUGHT can be
    // seen before framesUntilFinished carries the attempt to MODE_FINISHED.
    touch(kLaser);
    touch(kLaser);
    EXPECT_EQ(stage->getMode(), MyAbstractStageLayer::MODE_PLAY);
    tap(kLaser);

    EXPECT_EQ(stage->getMode(), MyAbstractStageLayer::MODE_CAUGHT);
    EXPECT_EQ(stage->getLife(), 0);
    EXPECT_EQ(stage->getScore(), 100);
    // The 100 points do not help here, unlike at time over, where having points decides the clear
    // state.
    EXPECT_EQ(stage->getClearState(), CLEAR_STATE_NONE);
    EXPECT_EQ(litLamps(stage->getPatlite()), 3);
    EXPECT_TRUE(stage->getCaughtInTrapLabel()->isVisible());
    framesUntilFinished();
    EXPECT_EQ(stage->getMode(), MyAbstractStageLayer::MODE_FINISHED);
    EXPECT_EQ(stage->getClearState(), CLEAR_STATE_NONE);
}

TEST_F(StagePlay, TakingEveryJewelIsPerfectWithThreeLivesAndCompleteWithFewer)
{
    struct Case {
        bool hitFirst;
        ClearState state;
    };
    // Green and red are separate runs, so the score is 100 + 100 = 200 in both passes; the life
    // lost to the laser alone lowers perfect to complete.
    for (const Case c : {Case{false, CLEAR_STATE_PERFECT}, Case{true, CLEAR_STATE_COMPLETE}}) {
        SCOPED_TRACE(c.hitFirst ? "after a hit" : "no hit");
        TearDown();
        SetUp();
        buildStage([](MyJewelLayer& room) {
            room.addJewelGreen(0, 0);
            room.addJewelRed(3, 2);
            room.addInfraredLaserHorizontal(3);
        });
        ASSERT_TRUE(startPlay());
        if (c.hitFirst)
            touch(kLaser);
        tap(cell(0, 0));
        tap(cell(3, 2));
        EXPECT_EQ(stage->getMode(), MyAbstractStageLayer::MODE_MISSION_COMPLETE);
        EXPECT_EQ(stage->getJewelCountLabel()->getString(), "0/2") << "the last jewel is counted first";
        EXPECT_EQ(stage->getScore(), 200);
        EXPECT_EQ(stage->getClearState(), c.state);
        EXPECT_TRUE(stage->getMissionCompleteLabel()->isVisible());
    }
}

TEST_F(StagePlay, TimeOverCountsOnlyWithPoints)
{
    for (const bool scored : {false, true}) {
        SCOPED_TRACE(scored ? "with points" : "without points");
        TearDown();
        SetUp();
        buildStage(scoringRoom);
        ASSERT_TRUE(startPlay());
        if (scored)
            tap(cell(2, 1));

        std::string lastText;
        // The text is captured inside the condition, so it ends as what the clock showed on the
        // frame that left play mode. Sixty seconds are 3600 frames; the limit of 3700 leaves 100
        // spare and ends the wait if time never runs out.
        ASSERT_TRUE(stepUntil(
            [&] {
                lastText = stage->getTimeLayer()->getTimeNumber()->getString();
                return stage->getMode() != MyAbstractStageLayer::MODE_PLAY;
            },
            3700));
        EXPECT_EQ(stage->getMode(), MyAbstractStageLayer::MODE_TIME_OVER);
        EXPECT_EQ(lastText, "00:00.000") << "the crossing frame shows zero";
        EXPECT_GT(stage->getElapsedTime(), 60.0f);
        EXPECT_LE(stage->getRemainTime(), 0.0f);

        const float stoppedAt = stage->getElapsedTime();
        // Time over takes two frames: the first crosses zero and changes the mode, and by the next
        // one the clear state is settled and the label shown.
        step();
        EXPECT_EQ(stage->getMode(), MyAbstractStageLayer::MODE_TIME_OVER_SHOWING);
        EXPECT_EQ(stage->getClearState(), scored ? CLEAR_STATE_TIME_OVER : CLEAR_STATE_NONE);
        EXPECT_TRUE(stage->getTimeOverLabel()->isVisible());
        step(30);
        EXPECT_EQ(stage->getElapsedTime(), stoppedAt) << "the clock stops";
        EXPECT_EQ(stage->getTimeLayer()->getTimeNumber()->getString(), "00:00.000");
        tap(cell(0, 0));
        EXPECT_EQ(stage->getScore(), scored ? 100 : 0) << "touches no longer count";
    }
}

TEST_F(StagePlay, PauseFreezesTheClockAndTouchesUntilResume)
{
    buildStage(scoringRoom);
    ASSERT_TRUE(startPlay());
    // Half a second is played first, so the frozen value is not zero and a clock reset by the
    // pause would be noticed.
    step(30);
    stage->pause();
    EXPECT_FALSE(stage->isPlayMode());
    const float frozen = stage->getElapsedTime();
    step(120);
    tap(cell(0, 0));
    EXPECT_EQ(stage->getElapsedTime(), frozen);
    EXPECT_EQ(stage->getScore(), 0);

    stage->pause();   // a second pause must not lose the mode to come back to
    stage->resume();
    EXPECT_TRUE(stage->isPlayMode());
    step(60);
    EXPECT_NEAR(stage->getElapsedTime(), frozen + 1.0f, 1e-3);
}

TEST_F(StagePlay, AnAnimationEndingDuringAPauseMovesTheAttemptOnAtResume)
{
    buildStage(scoringRoom);
    tap(breakerCentre());
    ASSERT_TRUE(stepUntil([this] { return stage->getMode() == MyAbstractStageLayer::MODE_MISSION_STARTING; }, 200));
    // The end of the banner leads to play. During a pause it may change only the mode to come back
    // to, so the stage stays paused with the clock at 0, and resume goes straight to play.
    stage->pause();
    stepSeconds(2);   // the mission-start banner ends meanwhile
    EXPECT_EQ(stage->getMode(), MyAbstractStageLayer::MODE_PAUSED);
    EXPECT_EQ(stage->getElapsedTime(), 0);
    stage->resume();
    EXPECT_EQ(stage->getMode(), MyAbstractStageLayer::MODE_PLAY);
}

TEST_F(StagePlay, InitializeAfterAFinishedAttemptStartsAfresh)
{
    buildStage(scoringRoom);
    ASSERT_TRUE(startPlay());
    // One jewel and three hits leave points, no lives, three lit lamps and a taken jewel, so the
    // checks after initialize have something to find undone.
    tap(cell(0, 0));
    touch(kLaser);
    touch(kLaser);
    tap(kLaser);
    framesUntilFinished();
    ASSERT_EQ(stage->getMode(), MyAbstractStageLayer::MODE_FINISHED);

    stage->initialize();
    EXPECT_EQ(stage->getMode(), MyAbstractStageLayer::MODE_READY);
    EXPECT_EQ(stage->getLife(), 3);
    EXPECT_EQ(stage->getScore(), 0);
    EXPECT_EQ(stage->getElapsedTime(), 0);
    EXPECT_EQ(stage->getClearState(), CLEAR_STATE_NONE);
    EXPECT_EQ(litLamps(stage->getPatlite()), 0);
    for (const engine::Sprite* lamp : stage->getRoomLights())
        EXPECT_TRUE(lamp->isVisible());
    EXPECT_FALSE(stage->getBreakerButton()->isOn());
    EXPECT_TRUE(stage->getBreakerButton()->isTouchEnabledButton());
    EXPECT_TRUE(stage->getBreakerButton()->isVisible());
    EXPECT_TRUE(stage->getBackground()->isVisible());
    EXPECT_FALSE(stage->getDarkLayer()->isVisible());
    EXPECT_FALSE(stage->getHudLayer()->isVisible());
    for (const engine::Sprite* jewel : stage->getJewelLayer()->getJewelSprites())
        EXPECT_EQ(jewel->getOpacity(), 255);
    EXPECT_EQ(stage->getJewelCountLabel()->getString(), "6/6");

    // Cell (0, 0) gave its jewel in the first attempt. Taking it again shows that the cells were
    // reset and not just the pictures, and 100 that a new run began.
    ASSERT_TRUE(startPlay()) << "the breaker works again";
    tap(cell(0, 0));
    EXPECT_EQ(stage->getScore(), 100) << "every jewel is takeable again";
}

} // namespace
