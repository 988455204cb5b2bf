// Keyboard play on every screen of a first game: Tab walks the targets as one reads the screen, top
// to bottom and each row from the left, round to the start; Shift+Tab walks it back; the first key
// lands on the screen's main button; and the ring is drawn round the very box Enter presses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchTargets.h"
#include "engine/scene/Scene.h"
#include "platform/shell/keyboard/FocusRing.h"
#include "platform/shell/keyboard/RingOutline.h"
#include "screen_tour.h"

using shell::FocusRing;

namespace {

std::string describe(const engine::Rect& box)
{
    std::ostringstream out;
    out << "(" << box.getMidX() << ", " << box.getMidY() << ") " << box.size.width << "x" << box.size.height;
    return out.str();
}

bool same(const engine::Rect& a, const engine::Rect& b)
{
    return std::fabs(a.getMidX() - b.getMidX()) < 1 && std::fabs(a.getMidY() - b.getMidY()) < 1 &&
           std::fabs(a.size.width - b.size.width) < 1 && std::fabs(a.size.height - b.size.height) < 1;
}

// Side by side: they share at least half the lower one's height.
bool oneRow(const engine::Rect& a, const engine::Rect& b)
{
    const float overlap = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return overlap >= std::min(a.size.height, b.size.height) / 2;
}

// Where the player sees the ring, and where Enter would touch: the ring's box, the press at its
// centre, and no other target under that press.
void expectRingOnWhatEnterPresses(FocusRing& ring, const std::vector<engine::TouchTarget>& targets)
{
    ASSERT_TRUE(ring.focused());
    ASSERT_NE(ring.outline(), nullptr);
    ASSERT_TRUE(ring.outline()->isVisible());
    const engine::Rect drawn = shell::RingOutline::boxInside(ring.outline());
    EXPECT_TRUE(same(drawn, *ring.focused())) << "ring drawn round " << describe(drawn) << ", focus on "
                                              << describe(*ring.focused());
    const std::optional<engine::Point> press = ring.pressPoint();
    ASSERT_TRUE(press);
    EXPECT_NEAR(press->x, drawn.getMidX(), 0.5f);
    EXPECT_NEAR(press->y, drawn.getMidY(), 0.5f);
    int under = 0;
    for (const engine::TouchTarget& target : targets)
        under += target.box.containsPoint(*press) ? 1 : 0;
    EXPECT_EQ(under, 1) << "Enter at " << press->x << "," << press->y << " lands on " << under << " targets";
}

void walkTheScreen(const desktoptest::TourStop& stop, engine::Scene* scene)
{
    SCOPED_TRACE(stop.screen);
    const std::vector<engine::TouchTarget> targets =
        engine::touchTargets(scene, *engine::Director::getInstance()->getTouchDispatcher());
    ASSERT_GE(targets.size(), 1u);

    FocusRing ring;
    ring.follow(targets, scene);
    ring.move(FocusRing::Move::Next);
    ASSERT_TRUE(ring.focused());
    if (stop.mainButton.size.width > 0) {
        EXPECT_TRUE(same(*ring.focused(), stop.mainButton))
            << "the first key lands on " << describe(*ring.focused()) << ", not on the main button "
            << describe(stop.mainButton);
    }
    expectRingOnWhatEnterPresses(ring, targets);

    // Round once with Tab from where the first key landed, then back with Shift+Tab.
    std::vector<engine::Rect> forward{*ring.focused()};
    for (std::size_t i = 0; i < targets.size(); ++i) {
        ring.move(FocusRing::Move::Next);
        expectRingOnWhatEnterPresses(ring, targets);
        forward.push_back(*ring.focused());
    }
    EXPECT_TRUE(same(forward.back(), forward.front())) << "Tab does not come round in " << targets.size();
    forward.pop_back();
    std::vector<engine::Rect> backward{*ring.focused()};
    for (std::size_t i = 0; i + 1 < targets.size(); ++i) {
        ring.move(FocusRing::Move::Previous);
        backward.push_back(*ring.focused());
    }
    std::reverse(backward.begin() + 1, backward.end());
    for (std::size_t i = 0; i < forward.size(); ++i)
        EXPECT_TRUE(same(forward[i], backward[i])) << "Shift+Tab is not Tab backwards at step " << i;

    // Every target once, and read in order: from the top-left, each step goes right along the row
    // or down to a lower one; only the step back to the top goes up.
    for (const engine::TouchTarget& target : targets)
        EXPECT_EQ(std::count_if(forward.begin(), forward.end(), [&](const engine::Rect& r) { return same(r, target.box); }),
                  1)
            << describe(target.box);
    const auto first = std::max_element(forward.begin(), forward.end(), [](const engine::Rect& a, const engine::Rect& b) {
        return oneRow(a, b) ? a.getMidX() > b.getMidX() : a.getMaxY() < b.getMaxY();
    });
    std::rotate(forward.begin(), first, forward.end());
    for (std::size_t i = 1; i < forward.size(); ++i) {
        const engine::Rect& a = forward[i - 1];
        const engine::Rect& b = forward[i];
        const bool right = oneRow(a, b) && b.getMidX() > a.getMidX();
        const bool down = !oneRow(a, b) && b.getMidY() < a.getMidY();
        EXPECT_TRUE(right || down) << "Tab goes from " << describe(a) << " to " << describe(b);
    }
}

} // namespace

TEST(FocusOrder, TabReadsEveryScreenAndTheRingIsWhereEnterPresses)
{
    testsupport::GameHarness game;
    std::vector<std::string> seen;
    desktoptest::tourTheScreens(game, [&](const desktoptest::TourStop& stop) {
        seen.push_back(stop.screen);
        walkTheScreen(stop, game.director()->getRunningScene());
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"title", "options", "select", "speech", "lit", "play", "result"}));
}
