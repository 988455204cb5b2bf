/*
 * Moves a camera trap by hand and checks where it points and which touches it catches. Records go
 * in through addAction, initailize starts the script, and updateAction advances it in quarter
 * seconds. The touch tests skip the script: they set the rotation directly and ask collide about
 * points around the shared pivot. makeCamera takes a reference that each test gives back with
 * release.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/trap/MyCamaraSprite.h"
#include "tests/game/trap_support.h"

namespace {

class TrapCamera : public EngineFixture {
protected:
    // A camera standing on cell (2, 3), as the jewel layer places it.
    MyCamaraSprite* makeCamera()
    {
        MyCamaraSprite* camera = MyCamaraSprite::createWithTexture(cameraTexture());
        camera->retain();
        camera->setAnchorPoint(engine::Point(0.5f, 50.0f / camera->getContentSize().height));
        camera->setPosition(kPivot);
        return camera;
    }

    static MyCamaraSprite::Action record(float duration, float angle, float wait)
    {
        MyCamaraSprite::Action action;
        EXPECT_TRUE(action.setAction(duration, angle, wait));
        return action;
    }

    // A point `distance` away from the pivot at `bearing` degrees clockwise from straight up.
    static engine::Point at(double bearing, double distance)
    {
        // Sine gives x and cosine gives y because bearings run clockwise from up: bearing 90 at
        // distance 100 is (460, 458).
        const double radians = bearing * 3.14159265358979 / 180;
        return engine::Point(static_cast<float>(kPivot.x + distance * std::sin(radians)),
                             static_cast<float>(kPivot.y + distance * std::cos(radians)));
    }

    static constexpr engine::Point kPivot{360, 458};
};

TEST_F(TrapCamera, AQuarterTurnEveryTwoSecondsLooksUpRightDownLeftUp)
{
    MyCamaraSprite* camera = makeCamera();
    camera->addAction(record(1.0f, 90, 1.0f));
    camera->initailize();

    struct Sample {
        float time;
        float rotation;
    };
    const Sample samples[] = {
        {0, 0}, {1.0f, 0}, {1.5f, 45}, {2.0f, 90}, {3.0f, 90}, {4.0f, 180}, {6.0f, 270}, {8.0f, 360}, {9.5f, 405},
    };
    // The clock carries on between samples, so they must be in ascending order. The single record
    // repeats as 1 s of wait and 1 s of turn: at 9.5 s four turns are done and the fifth is half
    // through, 4 * 90 + 45 = 405, with no wrap at 360.
    float now = 0;
    for (const Sample& sample : samples) {
        for (; now < sample.time; now += 0.25f)
            camera->updateAction(0.25f);
        EXPECT_FLOAT_EQ(camera->getRotation(), sample.rotation) << "at " << sample.time << " s";
    }
    camera->release();
}

TEST_F(TrapCamera, TheFirstTurnTakesRecordOnesAngleWithRecordZerosTimes)
{
    MyCamaraSprite* camera = makeCamera();
    camera->setDefaultRotation(90);
    camera->addAction(record(1.0f, 10, 0.5f));    // R0
    camera->addAction(record(2.0f, -60, 1.0f));   // R1
    camera->initailize();
    EXPECT_EQ(camera->getRotation(), 90);

    for (int i = 0; i < 6; ++i)   // 0.5 s wait, 1.0 s turn by R1's -60
        camera->updateAction(0.25f);
    // With R1's own times the camera would have waited 1 s and made a quarter of the turn by now,
    // showing 75.
    EXPECT_FLOAT_EQ(camera->getRotation(), 30);
    for (int i = 0; i < 2; ++i)   // then R0's turn: 0.5 s wait, +10 in 1 s; half of it later
        camera->updateAction(0.25f);
    EXPECT_FLOAT_EQ(camera->getRotation(), 30);
    for (int i = 0; i < 2; ++i)
        camera->updateAction(0.25f);
    EXPECT_FLOAT_EQ(camera->getRotation(), 35);
    camera->release();
}

TEST_F(TrapCamera, CatchesInASectorOf250PointsAnd11Point31DegreesEitherSide)
{
    MyCamaraSprite* camera = makeCamera();
    struct Case {
        float rotation;
        double bearing;
        double distance;
        bool caught;
    };
    // Only the difference between bearing and rotation counts, taken round the circle: rotation
    // 725 acts as 5, so bearing 16.4 is 11.4 off and misses. The angles keep clear of 11.31 itself
    // because at() rounds its points to float.
    const Case cases[] = {
        {0, 0, 250, true},       {0, 0, 251, false},     {0, 0, 0.5, true},       {0, 0, 0, true},
        {0, 11.30, 200, true},   {0, -11.30, 200, true}, {0, 11.4, 200, false},   {0, -11.4, 200, false},
        {0, 348.70, 200, true},  {0, 348.6, 200, false}, {90, 90, 249, true},     {90, 0, 100, false},
        {450, 90, 200, true},    {450, 101.3, 200, true}, {450, 101.4, 200, false}, {450, 0, 100, false},
        {-90, 270, 200, true},   {-90, 90, 200, false},  {725, 5, 200, true},     {725, 16.4, 200, false},
    };
    for (const Case& c : cases) {
        camera->setRotation(c.rotation);
        EXPECT_EQ(camera->collide(at(c.bearing, c.distance)), c.caught)
            << "rotation " << c.rotation << ", bearing " << c.bearing << ", distance " << c.distance;
    }
    camera->release();
}

TEST_F(TrapCamera, TheBoundsOfTheOpeningAreIncluded)
{
    // A touch straight above the pivot has a bearing of exactly 0; the camera turns to the bounds.
    MyCamaraSprite* camera = makeCamera();
    const engine::Point straightUp(kPivot.x, kPivot.y + 100);
    struct Bound {
        float on;       // exactly 11.31 degrees off
        float outside;  // a hundredth of a degree further
    };
    // Adding 360 leaves fewer float digits for the fraction, so collide has to absorb that
    // rounding and still reject a hundredth of a degree more.
    const Bound bounds[] = {{11.31f, 11.32f}, {-11.31f, -11.32f}, {360 + 11.31f, 360 + 11.32f}, {360 - 11.31f, 360 - 11.32f}};
    for (const Bound& bound : bounds) {
        camera->setRotation(bound.on);
        EXPECT_TRUE(camera->collide(straightUp)) << bound.on;
        camera->setRotation(bound.outside);
        EXPECT_FALSE(camera->collide(straightUp)) << bound.outside;
    }
    camera->release();
}

TEST_F(TrapCamera, ItsBodyBesideTheSectorIsSafe)
{
    MyCamaraSprite* camera = makeCamera();
    camera->setRotation(0);
    // The point must lie inside the picture, or the refusal below would say nothing about box
    // against sector. It is 50 points from the pivot, well within reach, but at a bearing of about
    // 127 degrees.
    ASSERT_TRUE(camera->getBoundingBox().containsPoint(engine::Point(kPivot.x + 40, kPivot.y - 30)));
    EXPECT_FALSE(camera->collide(engine::Point(kPivot.x + 40, kPivot.y - 30)));
    EXPECT_FALSE(camera->collide(engine::Point(kPivot.x - 40, kPivot.y + 20)));
    camera->release();
}

} // namespace
