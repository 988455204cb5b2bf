/*
 * Walks a guard robot along a looping route of cells and checks its position, the picture it shows
 * and the square in which it catches. makeRobot adds the legs before initailize, which puts the
 * robot on the first cell and picks its picture; run then feeds it quarter-second frames. The
 * robot is retained outside any scene, so nothing else moves it, and each test releases it at the
 * end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Sprite.h"
#include "game/trap/MyGuardRobot.h"
#include "tests/game/trap_support.h"

namespace {

class TrapGuardRobot : public EngineFixture {
protected:
    // A robot placed on `cell` as the jewel layer does, with its route.
    MyGuardRobot* makeRobot(std::initializer_list<MyGuardRobot::Action> route)
    {
        MyGuardRobot* robot = MyGuardRobot::create();
        robot->retain();
        robot->setAnchorPoint(engine::Point(0.5f, 50.0f / robot->getContentSize().height));
        for (const MyGuardRobot::Action& leg : route)
            robot->addAction(leg);
        robot->initailize();
        return robot;
    }

    static MyGuardRobot::Action leg(int column, int row, float duration, float wait)
    {
        MyGuardRobot::Action action;
        EXPECT_TRUE(action.setAction(column, row, duration, wait));
        return action;
    }

    static void run(MyGuardRobot* robot, float seconds)
    {
        // Time is rounded up to whole frames, and each call counts from zero, so 2.75 s gives 11
        // frames.
        for (float t = 0; t < seconds; t += 0.25f)
            robot->updateAction(0.25f);
    }

    static MyGuardRobot::Direction shown(const MyGuardRobot* robot)
    {
        // The current picture is recognised by pointer, which relies on the four directions having
        // the values 0 to 3.
        for (int d = 0; d < 4; ++d) {
            const auto direction = static_cast<MyGuardRobot::Direction>(d);
            if (robot->getCurrentSprite() == robot->getSprite(direction)) {
                EXPECT_TRUE(robot->getSprite(direction)->isVisible());
                return direction;
            }
        }
        // The value returned here is only a filler; the recorded failure fails the test even where
        // left was expected.
        ADD_FAILURE() << "no current picture";
        return MyGuardRobot::DIRECTION_LEFT;
    }

    static int visiblePictures(const MyGuardRobot* robot)
    {
        int count = 0;
        for (int d = 0; d < 4; ++d)
            count += robot->getSprite(static_cast<MyGuardRobot::Direction>(d))->isVisible() ? 1 : 0;
        return count;
    }
};

TEST_F(TrapGuardRobot, FourCornersShowDownLeftUpRightAndLoopBack)
{
    // (4,5) -> (4,0) -> (0,0) -> (0,5) -> (4,5), each leg 2 s after 0.5 s of standing.
    MyGuardRobot* robot = makeRobot({leg(4, 5, 2, 0.5f), leg(4, 0, 2, 0.5f), leg(0, 0, 2, 0.5f), leg(0, 5, 2, 0.5f)});
    EXPECT_EQ(robot->getPosition(), engine::Point(560, 658));
    // The robot already faces its next cell while it stands: (4, 5) to (4, 0) is down.
    EXPECT_EQ(shown(robot), MyGuardRobot::DIRECTION_DOWN);

    struct Stop {
        engine::Point cell;
        MyGuardRobot::Direction next;
    };
    const Stop stops[] = {
        {{560, 158}, MyGuardRobot::DIRECTION_LEFT},
        {{160, 158}, MyGuardRobot::DIRECTION_UP},
        {{160, 658}, MyGuardRobot::DIRECTION_RIGHT},
        {{560, 658}, MyGuardRobot::DIRECTION_DOWN},
    };
    // A leg ends in the frame after its time is up (the walk finishes once past the full fraction).
    run(robot, 2.75f);
    for (const Stop& stop : stops) {
        EXPECT_EQ(robot->getPosition(), stop.cell);
        EXPECT_EQ(shown(robot), stop.next);
        EXPECT_EQ(visiblePictures(robot), 1);
        // A full leg is 0.5 s of standing and 2 s of walking, so each check falls a quarter second
        // after a leg's nominal end: at 2.75, 5.25, 7.75 and 10.25 s. By then the picture must
        // have turned to the next leg.
        run(robot, 2.5f);
    }
    robot->release();
}

TEST_F(TrapGuardRobot, HalfwayItCatchesOnTheSquareBetweenTwoCells)
{
    MyGuardRobot* robot = makeRobot({leg(4, 5, 2.4f, 0.8f), leg(4, 0, 2.4f, 0.8f)});
    robot->updateAction(0.8f);    // the 0.8 s of standing
    robot->updateAction(1.2f);    // half of the 2.4 s walk down
    EXPECT_FLOAT_EQ(robot->getPositionY(), 408);

    struct Case {
        engine::Point point;
        bool caught;
    };
    // The square reaches 50 points each way from (560, 408), edges included: x 510 to 610, y 358
    // to 458. Neither the cell left behind nor the one ahead catches in mid-walk.
    const Case cases[] = {
        {{560, 408}, true}, {{610, 458}, true}, {{510, 358}, true}, {{560, 458.1f}, false},
        {{560, 658}, false}, {{560, 158}, false}, {{509.9f, 408}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(robot->collide(c.point), c.caught) << c.point.x << "," << c.point.y;
    robot->release();
}

TEST_F(TrapGuardRobot, OneRecordStandsOnItsCellForGood)
{
    MyGuardRobot* robot = makeRobot({leg(1, 2, 1.0f, 0.5f)});
    run(robot, 20);
    EXPECT_EQ(robot->getPosition(), engine::Point(260, 358));
    // updateDirection with equal ends would show left, so a lone record must keep the picture down
    // without going through it.
    EXPECT_EQ(shown(robot), MyGuardRobot::DIRECTION_DOWN);
    robot->release();
}

TEST_F(TrapGuardRobot, PausingMidWalkFreezesPositionAndPicture)
{
    MyGuardRobot* robot = makeRobot({leg(0, 0, 2, 0), leg(4, 0, 2, 0)});
    EXPECT_EQ(shown(robot), MyGuardRobot::DIRECTION_RIGHT);
    run(robot, 0.5f);    // no wait: a quarter of the way right
    ASSERT_FLOAT_EQ(robot->getPositionX(), 260);

    robot->pauseAction();
    // These 3 s exceed the rest of the walk. If they counted, the robot would not be at 360,
    // exactly half way, after the next half second.
    run(robot, 3);
    EXPECT_FLOAT_EQ(robot->getPositionX(), 260);
    EXPECT_EQ(shown(robot), MyGuardRobot::DIRECTION_RIGHT);

    robot->restoreAction();
    run(robot, 0.5f);
    EXPECT_FLOAT_EQ(robot->getPositionX(), 360);
    robot->release();
}

TEST_F(TrapGuardRobot, DiagonalsTakeThePictureOfTheRangeStartingThere)
{
    MyGuardRobot* robot = makeRobot({});
    struct Case {
        engine::Point from, to;
        MyGuardRobot::Direction direction;
    };
    // The angle is that of the line from the target back to the start: (0, 100) to (100, 0) gives
    // (-100, 100), which is 135 degrees. Each diagonal is the lower bound of its range, so a
    // changed comparison shows up here. Equal points fall in with 0 degrees, straight left.
    const Case cases[] = {
        {{100, 100}, {0, 0}, MyGuardRobot::DIRECTION_DOWN},     // back to the start at 45 degrees
        {{0, 100}, {100, 0}, MyGuardRobot::DIRECTION_RIGHT},    // 135
        {{0, 0}, {100, 100}, MyGuardRobot::DIRECTION_UP},       // 225
        {{100, 0}, {0, 100}, MyGuardRobot::DIRECTION_LEFT},     // 315
        {{50, 50}, {50, 50}, MyGuardRobot::DIRECTION_LEFT},     // no walk at all
    };
    for (const Case& c : cases) {
        robot->updateDirection(c.from.x, c.from.y, c.to.x, c.to.y);
        EXPECT_EQ(shown(robot), c.direction) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        EXPECT_EQ(visiblePictures(robot), 1);
    }
    robot->release();
}

} // namespace
