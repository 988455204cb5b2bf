// The focus ring of keyboard play: where the arrows and Tab take it among a screen's targets, which
// target a new screen starts on, and how it keeps its place while the targets come and go.

#include <gtest/gtest.h>

#include <vector>

#include "platform/shell/keyboard/FocusRing.h"

using shell::FocusRing;
using Move = FocusRing::Move;

namespace {

engine::TouchTarget at(float x, float y, float size = 100, bool keyboardDefault = false)
{
    return engine::TouchTarget{engine::Rect(x - size / 2, y - size / 2, size, size), keyboardDefault};
}

// A 3 × 2 grid of cells (columns at x 100, 200, 300; rows at y 100, 200) and a small button up right.
const std::vector<engine::TouchTarget> kGrid = {at(100, 100), at(200, 100), at(300, 100),
                                                at(100, 200), at(200, 200), at(300, 200), at(600, 900, 60)};

} // namespace

TEST(FocusRing, ArrowsGoToTheNearestTargetThatWayAndTabGoesInOrder)
{
    struct Case {
        int from;
        Move move;
        int to;
    };
    const Case cases[] = {
        {0, Move::Right, 1}, {1, Move::Right, 2}, {2, Move::Right, 6},    // off its row, but that way
        {0, Move::Up, 3},    {4, Move::Down, 1},  {4, Move::Left, 3},
        {5, Move::Up, 6},    {6, Move::Down, 5},  {3, Move::Left, -1},
        // Tab reads from the top row down, each row from the left, and goes round.
        {6, Move::Next, 3},  {3, Move::Next, 4},  {5, Move::Next, 0},  {2, Move::Next, 6},
        {6, Move::Previous, 2}, {0, Move::Previous, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FocusRing::neighbour(kGrid, kGrid[static_cast<std::size_t>(c.from)].box, c.move), c.to)
            << c.from << " moving " << static_cast<int>(c.move);
}

TEST(FocusRing, ANewScreenStartsOnItsKeyboardDefaultElseOnTheFirstLargestBox)
{
    EXPECT_EQ(FocusRing::mainTarget(kGrid), 3) << "the largest boxes, read from the top row, then the left";
    std::vector<engine::TouchTarget> withDefault = kGrid;
    withDefault[6].keyboardDefault = true;
    EXPECT_EQ(FocusRing::mainTarget(withDefault), 6);
    withDefault[1].keyboardDefault = true;
    EXPECT_EQ(FocusRing::mainTarget(withDefault), 6) << "of two defaults, the first in reading order";
    EXPECT_EQ(FocusRing::mainTarget({}), -1);
}

TEST(FocusRing, TheRingHidesWhileItsBoxIsGoneAndANewScreenForgetsIt)
{
    FocusRing ring;
    const int screen = 0, otherScreen = 0;
    ring.follow(kGrid, &screen);
    EXPECT_FALSE(ring.focused()) << "hidden until a key";
    ring.move(Move::Right);
    ASSERT_TRUE(ring.focused());
    EXPECT_EQ(ring.focused()->getMidX(), 100) << "the first key shows the ring on the main target";
    EXPECT_EQ(ring.focused()->getMidY(), 200);
    ring.move(Move::Right);
    EXPECT_EQ(ring.focused()->getMidX(), 200);

    // The box goes (a page turning): the ring hides, and comes back with the box.
    std::vector<engine::TouchTarget> without = kGrid;
    without.erase(without.begin() + 4);
    ring.follow(without, &screen);
    EXPECT_FALSE(ring.focused());
    ring.follow(kGrid, &screen);
    ASSERT_TRUE(ring.focused());
    EXPECT_EQ(ring.focused()->getMidX(), 200);

    // Gone for good: a press goes to the target nearest the place it had.
    ring.follow(without, &screen);
    const std::optional<engine::Point> press = ring.pressPoint();
    ASSERT_TRUE(press);
    EXPECT_EQ(*press, engine::Point(200, 100));

    // Where the ring's box goes and the screen names its main button, the ring goes there.
    std::vector<engine::TouchTarget> named = without;
    named.erase(named.begin() + 1);
    named[0].keyboardDefault = true;
    ring.follow(named, &screen);
    EXPECT_EQ(*ring.pressPoint(), engine::Point(100, 100));

    ring.follow(kGrid, &otherScreen);
    EXPECT_FALSE(ring.focused());
    EXPECT_EQ(*ring.pressPoint(), engine::Point(100, 200)) << "a new screen presses its main target";
    ring.follow({}, &otherScreen);
    EXPECT_FALSE(ring.pressPoint());
}
