// The timer bars: a run empties the bar linearly, pause and resume hold and continue it, and the
// end that stays in place follows the direction.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/director/Director.h"
#include "engine/renderer/RenderQueue.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/LayerGradient.h"
#include "framework/ui/AUIHorizontalBar.h"
#include "framework/ui/AUIHorizontalGradientBar.h"
#include "support/EngineFixture.h"

namespace {

using engine::Point;
using engine::Rect;
using engine::Size;

const Size kSize(200, 20);
const Point kCorner(100, 500);
const engine::ColorRGBA8 kRed(220, 30, 30, 255);
const engine::ColorRGBA8 kBlue(30, 30, 220, 255);

// Gives each test an empty running scene. Bars are checked both by the state they report and by
// the clip rectangle that reaches the render queue.
class HorizontalBarTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene = runNewScene();
    }

    // Passes a null bar through after recording the failure, so the caller can still assert on it.
    AUIHorizontalBar* place(AUIHorizontalBar* bar)
    {
        EXPECT_NE(bar, nullptr);
        if (bar != nullptr) {
            bar->setPosition(kCorner);
            scene->addChild(bar);
        }
        return bar;
    }

    // The part of the screen the bar's filling was drawn through in the last frame, if any.
    std::optional<Rect> drawnClip() const
    {
        // Takes the first clip of the frame, which is the right one only while a single bar is on
        // stage.
        for (const engine::DrawCommand& c : director()->getLastFrame().commands())
            if (c.kind == engine::DrawCommand::Kind::PushClip)
                return c.clip;
        return std::nullopt;
    }

    engine::Scene* scene = nullptr;
};

// Holds a function instead of a finished bar, so each bar is made in its own pass. One made up
// front would be freed by the frames that run for the cases before it.
struct BarCase {
    const char* name;
    std::function<AUIHorizontalBar*()> make;
    // 0 keeps the left end in place, 1 the right end.
    int direction;
};

TEST_F(HorizontalBarTest, ARunEmptiesTheBarFromTheFreeEndAndPauseHoldsIt)
{
    const BarCase cases[] = {
        {"plain, left end stays", [] { return AUIHorizontalBar::create(kSize, kRed); }, 0},
        {"plain, right end stays", [] { return AUIHorizontalBar::create(kSize, kRed); }, 1},
        {"gradient, left end stays",
         [] { return AUIHorizontalGradientBar::create(kSize, kRed, kBlue, Point(1, 0)); }, 0},
        {"gradient, right end stays",
         [] { return AUIHorizontalGradientBar::create(kSize, kRed, kBlue, Point(1, 0)); }, 1},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        AUIHorizontalBar* bar = place(c.make());
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->setAnimationDirection(c.direction));
        // The screen x that must not move during the run: 100 for direction 0, and 100 + 200 = 300
        // for direction 1.
        const float fixedEnd = c.direction == 0 ? kCorner.x : kCorner.x + kSize.width;
        // Compares the width the bar reports with the clip that was drawn. The ASSERT inside
        // leaves only this lambda, so the test goes on after it fails.
        auto expectFilled = [&](float fraction) {
            const Rect filled = bar->getFilledRect();
            EXPECT_NEAR(filled.size.width, kSize.width * fraction, 0.01f);
            const std::optional<Rect> clip = drawnClip();
            ASSERT_TRUE(clip.has_value());
            EXPECT_NEAR(clip->size.width, kSize.width * fraction, 0.01f);
            EXPECT_NEAR(c.direction == 0 ? clip->getMinX() : clip->getMaxX(), fixedEnd, 0.01f);
            EXPECT_NEAR(clip->getMinY(), kCorner.y, 0.01f);
            EXPECT_NEAR(clip->size.height, kSize.height, 0.01f);
        };

        ASSERT_TRUE(bar->start(2.0f));
        EXPECT_TRUE(bar->isAnimating());
        // One of two seconds is half the run, so 100 of 200 remain: the clip spans 100 to 200 with
        // the left end fixed, 200 to 300 with the right.
        stepSeconds(1.0f);
        EXPECT_NEAR(bar->getEalpseTime(), 1.0f, 1e-4f);
        expectFilled(0.5f);

        // Time that passes while paused must count neither now nor after resume.
        bar->pause();
        stepSeconds(0.5f);
        EXPECT_NEAR(bar->getEalpseTime(), 1.0f, 1e-4f);
        expectFilled(0.5f);

        bar->resume();
        // 1.5 of 2 seconds have now run, which leaves a quarter, or 50 wide.
        stepSeconds(0.5f);
        expectFilled(0.25f);

        // Past the end the run stops and the bar shows empty: nothing of the filling is drawn.
        stepSeconds(0.6f);
        EXPECT_FALSE(bar->isAnimating());
        // Exact on purpose: 1.5 + 0.6 goes past the end, and the elapsed time is held at the
        // duration.
        EXPECT_EQ(bar->getEalpseTime(), 2.0f);
        EXPECT_EQ(bar->getFilledRect().size.width, 0);
        EXPECT_FALSE(drawnClip().has_value());

        // A new run starts full again.
        ASSERT_TRUE(bar->start(1.0f));
        step();
        // One frame is 1/60 of a second, so a one-second run shows 200 * 59/60, about 196.7.
        EXPECT_NEAR(bar->getFilledRect().size.width, kSize.width * (1 - 1.0f / 60), 0.01f);
        // Clears the stage for the next case, as drawnClip() would otherwise find this bar's clip.
        scene->removeChild(bar, true);
    }
}

// A refused start must leave an idle bar idle and a running one running, with its duration and
// elapsed time untouched.
TEST_F(HorizontalBarTest, StartRefusesADurationOfZeroOrLessAndChangesNothing)
{
    AUIHorizontalBar* bar = place(AUIHorizontalBar::create(kSize, kRed));
    for (const float duration : {0.0f, -1.0f}) {
        SCOPED_TRACE(duration);
        EXPECT_FALSE(bar->start(duration));
        EXPECT_FALSE(bar->isAnimating());
        EXPECT_EQ(bar->getAnimationTime(), 0);
    }
    ASSERT_TRUE(bar->start(4.0f));
    stepSeconds(1.0f);
    // The second argument makes no difference to the refusal.
    EXPECT_FALSE(bar->start(0, true));
    EXPECT_EQ(bar->getAnimationTime(), 4.0f);
    EXPECT_NEAR(bar->getEalpseTime(), 1.0f, 1e-4f);
    EXPECT_TRUE(bar->isAnimating());
}

// Stopping sets both times back to 0 but leaves the filling as it was drawn: half of 200 after one
// of two seconds, and still 100 half a second later.
TEST_F(HorizontalBarTest, StopEndsTheRunWhereItIs)
{
    AUIHorizontalBar* bar = place(AUIHorizontalBar::create(kSize, kRed));
    ASSERT_TRUE(bar->start(2.0f));
    stepSeconds(1.0f);
    bar->stop();
    EXPECT_FALSE(bar->isAnimating());
    EXPECT_EQ(bar->getAnimationTime(), 0);
    EXPECT_EQ(bar->getEalpseTime(), 0);
    stepSeconds(0.5f);
    EXPECT_NEAR(bar->getFilledRect().size.width, 100, 0.01f);
}

// The elapsed time is held between 0 and the duration: 1.5 + 5 becomes 2, and 2 - 9 becomes 0. No
// frame runs in between, so the values are exact.
TEST_F(HorizontalBarTest, AddedTimeStaysWithinTheRun)
{
    AUIHorizontalBar* bar = place(AUIHorizontalBar::create(kSize, kRed));
    ASSERT_TRUE(bar->start(2.0f));
    bar->addEalpseTime(1.5f);
    EXPECT_EQ(bar->getEalpseTime(), 1.5f);
    bar->addEalpseTime(5);
    EXPECT_EQ(bar->getEalpseTime(), 2.0f);
    bar->addEalpseTime(-9);
    EXPECT_EQ(bar->getEalpseTime(), 0);
}

// A refused direction keeps the last valid one. It is set to 1 first so that falling back to 0
// would show.
TEST_F(HorizontalBarTest, DirectionsOtherThanZeroAndOneAreRefused)
{
    AUIHorizontalBar* bar = place(AUIHorizontalBar::create(kSize, kRed));
    ASSERT_TRUE(bar->setAnimationDirection(1));
    EXPECT_FALSE(bar->setAnimationDirection(2));
    EXPECT_FALSE(bar->setAnimationDirection(-1));
    EXPECT_EQ(bar->getAnimationDirection(), 1);
}

TEST_F(HorizontalBarTest, ANewSizeReachesTheFillingAndTheStencilAndAnInvalidOneIsIgnored)
{
    AUIHorizontalBar* bar = place(AUIHorizontalBar::create(kSize, kRed));
    ASSERT_TRUE(bar->setAnimationDirection(1));
    bar->setContentSize(Size(300, 30));
    // One bad dimension rejects the whole size, so the valid height or width beside it isn't taken
    // over either.
    bar->setContentSize(Size(0, 30));
    bar->setContentSize(Size(300, -1));
    EXPECT_EQ(bar->getContentSize(), Size(300, 30));
    EXPECT_EQ(bar->getBarLayer()->getContentSize(), Size(300, 30));
    // This rectangle is in the bar's own coordinates and starts at 0, unlike the drawn clip, which
    // is on the screen.
    EXPECT_EQ(bar->getFilledRect(), Rect(0, 0, 300, 30));
    ASSERT_EQ(bar->getStencil()->getShapes().size(), 1u) << "the old rectangle is cleared";

    ASSERT_TRUE(bar->start(2.0f));
    stepSeconds(1.0f);
    // With the right end fixed at the new width of 300, half a run leaves 150 to 300. The old
    // width would give 100 to 200.
    EXPECT_NEAR(bar->getFilledRect().getMinX(), 150, 0.01f);
    EXPECT_NEAR(bar->getFilledRect().getMaxX(), 300, 0.01f);
}

// Zero and negative values are refused in either dimension, for the plain and the gradient bar
// alike.
TEST_F(HorizontalBarTest, CreateRefusesAnInvalidSize)
{
    EXPECT_EQ(AUIHorizontalBar::create(Size(0, 20), kRed), nullptr);
    EXPECT_EQ(AUIHorizontalBar::create(Size(200, -1), kRed), nullptr);
    EXPECT_EQ(AUIHorizontalGradientBar::create(Size(0, 0), kRed, kBlue, Point(1, 0)), nullptr);
}

TEST_F(HorizontalBarTest, TheGradientBarIsFilledWithItsGradient)
{
    AUIHorizontalGradientBar* bar = AUIHorizontalGradientBar::create(kSize, kRed, kBlue, Point(1, 0));
    ASSERT_NE(bar, nullptr);
    // The bar hands out its filling as a more general type, so the cast also proves that the layer
    // is a gradient.
    const auto* gradient = dynamic_cast<engine::LayerGradient*>(bar->getBarLayer());
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->getStartColor(), kRed);
    EXPECT_EQ(gradient->getEndColor(), kBlue);
    EXPECT_EQ(gradient->getVector(), Point(1, 0));
    EXPECT_EQ(gradient->getContentSize(), kSize);
}

} // namespace
