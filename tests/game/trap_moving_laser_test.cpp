/*
 * Checks the scripts of the two moving laser beams: the vertical one travels along x between
 * columns, the horizontal one along y between rows. Each test adds records, calls initailize and
 * then passes time in chosen frames, comparing positions worked out from the records' waits and
 * durations. Held keeps a beam alive off stage so that only the test advances it; one test uses a
 * running scene instead, to see the frame loop do the same work.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "engine/scene/Scene.h"
#include "game/trap/MyMovingLaserHorizontalSprite.h"
#include "game/trap/MyMovingLaserVerticalSprite.h"
#include "tests/game/trap_support.h"

namespace {

class TrapMovingLaser : public EngineFixture {};

// The column sits between two floats, and int and float convert silently, so swapped arguments
// would still compile. The expectation catches a duration that setAction refuses.
MyMovingLaserVerticalSprite::Action verticalRecord(float duration, int column, float wait)
{
    MyMovingLaserVerticalSprite::Action action;
    EXPECT_TRUE(action.setAction(duration, column, wait));
    return action;
}

MyMovingLaserHorizontalSprite::Action horizontalRecord(float duration, int row, float wait)
{
    MyMovingLaserHorizontalSprite::Action action;
    EXPECT_TRUE(action.setAction(duration, row, wait));
    return action;
}

struct Sample {
    float time;   // seconds since initailize, a multiple of the step
    float along;  // expected position on the moving axis
};

// Advances in steps of 0.25 s (exact in binary) and checks the position at each sample.
template <class Laser>
void expectPath(Laser& laser, const Sample* samples, std::size_t count, bool vertical)
{
    // Time is never rewound, so samples must ascend and the beam must be freshly initialised. A
    // sample time off the 0.25 s grid would be checked at the next step after it.
    float now = 0;
    for (std::size_t i = 0; i < count; ++i) {
        while (now < samples[i].time) {
            laser->updateAction(0.25f);
            now += 0.25f;
        }
        const engine::Point at = laser->getPosition();
        EXPECT_FLOAT_EQ(vertical ? at.x : at.y, samples[i].along) << "at " << samples[i].time << " s";
        EXPECT_FLOAT_EQ(vertical ? at.y : at.x, vertical ? 408 : 360) << "the fixed coordinate stays";
    }
}

TEST_F(TrapMovingLaser, FirstMoveTakesRecordZerosTimesLaterMovesTheirTargets)
{
    Held<MyMovingLaserVerticalSprite> laser(MyMovingLaserVerticalSprite::createWithTexture(verticalLaserTexture()));
    laser->setPosition(160, 408);
    laser->addAction(verticalRecord(1.0f, 0, 0.5f));   // R0: column 0 (x 160)
    laser->addAction(verticalRecord(2.0f, 4, 1.0f));   // R1: column 4 (x 560)
    laser->addAction(verticalRecord(4.0f, 2, 0.0f));   // R2: column 2 (x 360)
    laser->initailize();

    // Waits R0.wait, moves to R1's line in R0.duration; then to R2 with R2's times (no wait, 4 s);
    // then R0 (wait 0.5, 1 s), then R1 (wait 1, 2 s).
    const Sample path[] = {
        {0, 160},    {0.5f, 160},  {0.75f, 260}, {1.5f, 560}, {1.75f, 547.5f}, {3.5f, 460}, {5.5f, 360},
        {6.0f, 360}, {6.5f, 260},  {7.0f, 160},  {8.0f, 160}, {9.0f, 360},     {10.0f, 560},
    };
    // The beam goes to R1 twice at different speeds: from 0.5 to 1.5 s with R0's times, and from 8
    // to 10 s with its own. The path has to run a full loop to show both. At 1.75 s a sixteenth of
    // the 4 s move is done: 560 - 200 / 16 = 547.5.
    expectPath(laser, path, std::size(path), true);
}

TEST_F(TrapMovingLaser, TwoEqualRecordsShuttleWaitingAtBothEnds)
{
    Held<MyMovingLaserHorizontalSprite> laser(
        MyMovingLaserHorizontalSprite::createWithTexture(horizontalLaserTexture()));
    laser->addAction(horizontalRecord(3.0f, 5, 1.0f));   // row 5: y 658
    laser->addAction(horizontalRecord(3.0f, 0, 1.0f));   // row 0: y 158
    // No position is set beforehand, so the row 5 start and the fixed x of 360 that expectPath
    // checks both have to come from this call. Equal times hide the first move's borrowed ones,
    // leaving a plain 8 s cycle.
    laser->initailize();

    const Sample path[] = {
        {0, 658}, {1.0f, 658}, {2.5f, 408}, {4.0f, 158}, {5.0f, 158}, {6.5f, 408}, {8.0f, 658}, {9.0f, 658},
        {10.5f, 408},
    };
    expectPath(laser, path, std::size(path), false);
}

TEST_F(TrapMovingLaser, AnOvershootingFrameEndsOnTheLineAndCarriesIntoTheWait)
{
    Held<MyMovingLaserVerticalSprite> laser(MyMovingLaserVerticalSprite::createWithTexture(verticalLaserTexture()));
    laser->addAction(verticalRecord(1.0f, 0, 0.5f));
    laser->addAction(verticalRecord(1.0f, 4, 0.5f));
    laser->initailize();

    laser->updateAction(0.5f);    // the first wait ends
    laser->updateAction(1.25f);   // the move ends 0.25 s early in this frame
    // Without a limit on the fraction, 1.25 s of a 1 s move would carry the beam to 660.
    EXPECT_FLOAT_EQ(laser->getPositionX(), 560);
    laser->updateAction(0.25f);   // the 0.25 s carried plus this one end the 0.5 s wait
    EXPECT_FLOAT_EQ(laser->getPositionX(), 560);
    laser->updateAction(0.5f);    // half way back to column 0
    // This is the check that proves the carry: had the spare 0.25 s been dropped, part of this
    // frame would still go to the wait and the beam would fall short of 360.
    EXPECT_FLOAT_EQ(laser->getPositionX(), 360);
}

TEST_F(TrapMovingLaser, OneRecordSitsOnItsLineAndNoneStaysWherePlaced)
{
    Held<MyMovingLaserVerticalSprite> single(MyMovingLaserVerticalSprite::createWithTexture(verticalLaserTexture()));
    single->setPosition(160, 408);
    // Column 3 is x 460, so initailize has to override the 160 set above even though there is no
    // second record to move to.
    single->addAction(verticalRecord(1.0f, 3, 0.5f));
    single->initailize();
    Held<MyMovingLaserVerticalSprite> empty(MyMovingLaserVerticalSprite::createWithTexture(verticalLaserTexture()));
    empty->setPosition(260, 408);
    empty->initailize();

    // Ten seconds cover several 1.5 s cycles of the single record, and show that updateAction
    // copes with an empty list.
    for (int i = 0; i < 40; ++i) {
        single->updateAction(0.25f);
        empty->updateAction(0.25f);
    }
    EXPECT_EQ(single->getPosition(), engine::Point(460, 408));
    EXPECT_EQ(empty->getPosition(), engine::Point(260, 408));
}

TEST_F(TrapMovingLaser, PausingMidMoveKeepsPositionAndFraction)
{
    Held<MyMovingLaserVerticalSprite> laser(MyMovingLaserVerticalSprite::createWithTexture(verticalLaserTexture()));
    laser->addAction(verticalRecord(2.0f, 0, 0));
    laser->addAction(verticalRecord(2.0f, 4, 0));
    laser->initailize();
    laser->updateAction(0.5f);    // no wait: a quarter of the way at once, x 260
    ASSERT_FLOAT_EQ(laser->getPositionX(), 260);

    laser->pauseAction();
    // The 2.5 s paused here are longer than the whole 2 s move, so any time counted by mistake
    // would show after the restore.
    for (int i = 0; i < 10; ++i)
        laser->updateAction(0.25f);
    EXPECT_FLOAT_EQ(laser->getPositionX(), 260);

    laser->restoreAction();
    laser->updateAction(0.5f);    // half way
    EXPECT_FLOAT_EQ(laser->getPositionX(), 360);
}

TEST_F(TrapMovingLaser, TheFrameLoopDrivesAnInitialisedBeamOnly)
{
    engine::Scene* scene = runNewScene();
    MyMovingLaserVerticalSprite* idle = MyMovingLaserVerticalSprite::createWithTexture(verticalLaserTexture());
    MyMovingLaserVerticalSprite* live = MyMovingLaserVerticalSprite::createWithTexture(verticalLaserTexture());
    // Both beams get the same setup, which leaves initailize as the only difference between them.
    for (MyMovingLaserVerticalSprite* laser : {idle, live}) {
        laser->setPosition(160, 408);
        laser->addAction(verticalRecord(1.0f, 0, 0));
        laser->addAction(verticalRecord(1.0f, 4, 0));
        scene->addChild(laser);
    }
    live->initailize();

    stepSeconds(0.5f);
    EXPECT_EQ(idle->getPositionX(), 160) << "no move before initailize";
    // Only a range is checked, since the size of the loop's frames is not chosen here; half of the
    // 1 s move would be about x 360.
    EXPECT_GT(live->getPositionX(), 160);
    EXPECT_LT(live->getPositionX(), 560);
}

TEST_F(TrapMovingLaser, SetActionRefusesADurationOfZeroOrLess)
{
    MyMovingLaserVerticalSprite::Action action;
    EXPECT_FALSE(action.setAction(0, 3, 1));
    EXPECT_FALSE(action.setAction(-1, 3, 1));
    // A refused record must be left untouched: neither the valid column 3 nor the wait of 1 may be
    // stored before the duration is turned down.
    EXPECT_EQ(action.duration, 0);
    EXPECT_EQ(action.column, 0);
    EXPECT_EQ(action.wait, 0);
    MyMovingLaserHorizontalSprite::Action row;
    EXPECT_FALSE(row.setAction(0, 2, 1));
    EXPECT_EQ(row.row, 0);
}

} // namespace
