// The push button on the real touch dispatch: what it claims, which touch it tracks, when its
// handlers run and when its images change.

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/ui/AUIButton.h"
#include "support/EngineFixture.h"
#include "tests/framework/ui_support.h"

namespace {

using engine::Point;

const char* const kNormal = "image/title_button_start.png";
const char* const kPressed = "image/title_button_start_on.png";
const Point kCentre(360, 480);
const Point kFarAway(700, 940);

// Puts a button with both handlers on stage, with a recorder behind it. The same probe serves both
// handlers, so its counters and last sender cover the whole press.
class PushButtonTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene = runNewScene();
        probe = uitest::HandlerProbe::create();
        button = AUIButton::create(kNormal, kPressed, probe, &uitest::HandlerProbe::onPressed);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->setPressedUpHandler(probe, &uitest::HandlerProbe::onPressedUp));
        button->setPosition(kCentre);
        scene->addChild(button);
        // Registered after the button, so it sees what the button declines.
        director()->getTouchDispatcher()->addTargetedDelegate(&next, 10, true);
    }
    void TearDown() override
    {
        // The recorder is a member of the fixture, so the dispatcher must not keep its address any
        // longer than this.
        director()->getTouchDispatcher()->removeDelegate(&next);
        EngineFixture::TearDown();
    }

    // Looks at both sprites, so a state with both or neither visible fails this check as well as
    // the one for the normal image.
    bool showsPressedImage() const
    {
        return button->getPressedSprite()->isVisible() && !button->getNormalSprite()->isVisible();
    }
    bool showsNormalImage() const
    {
        return !button->getPressedSprite()->isVisible() && button->getNormalSprite()->isVisible();
    }

    engine::Scene* scene = nullptr;
    uitest::HandlerProbe* probe = nullptr;
    AUIButton* button = nullptr;
    uitest::TouchRecorder next;
};

// The size comes from a separately loaded copy of the image, so the test doesn't depend on the
// picture's actual dimensions.
TEST_F(PushButtonTest, TakesItsSizeFromTheNormalImageAndStartsIdle)
{
    const engine::Size image = engine::Sprite::create(kNormal)->getContentSize();
    EXPECT_EQ(button->getContentSize(), image);
    EXPECT_EQ(button->getAnchorPoint(), Point(0.5f, 0.5f));
    // Sprites are placed by their centre, so half the size fills the button exactly.
    EXPECT_EQ(button->getNormalSprite()->getPosition(), Point(image.width / 2, image.height / 2));
    EXPECT_TRUE(showsNormalImage());
    EXPECT_FALSE(button->isPressed());
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_EQ(button->getTouchMode(), engine::TouchMode::OneByOne);
    EXPECT_EQ(button->getTouchPriority(), 0);
}

// The pressed handler runs when the finger goes down; lifting it is left to the other handler.
TEST_F(PushButtonTest, ATouchOnTheImageIsClaimedAndCallsThePressedHandler)
{
    touchDown(3, kCentre);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->getTouchId(), 3);
    EXPECT_TRUE(showsPressedImage());
    EXPECT_EQ(probe->pressedCalls, 1);
    EXPECT_EQ(probe->lastSender, button);
    EXPECT_EQ(probe->pressedUpCalls, 0);
    EXPECT_TRUE(next.began.empty()) << "a claimed touch is swallowed";

    // A touch beside the image is not the button's.
    touchDown(4, Point(kCentre.x + button->getContentSize().width / 2 + 2, kCentre.y));
    // The point lies 2 units past the right edge, so the button declines and the recorder receives
    // the touch.
    EXPECT_EQ(next.began, std::vector<int>{4});
}

// The button tracks one touch at a time. A second one is declined rather than swallowed, which
// leaves it free for whatever lies behind.
TEST_F(PushButtonTest, ASecondFingerOnAPressedButtonIsDeclinedAndReachesTheNextHandler)
{
    touchDown(1, kCentre);
    // The small offset is still on the image, so the touch is declined because the button is
    // already pressed, not because it misses.
    touchDown(2, kCentre + Point(5, 5));

    EXPECT_EQ(next.began, std::vector<int>{2});
    EXPECT_EQ(button->getTouchId(), 1);
    EXPECT_EQ(probe->pressedCalls, 1);

    // The second finger's end goes to its own claimant; the button still waits for the first.
    touchUp(2, kCentre);
    EXPECT_EQ(next.ended, std::vector<int>{2});
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(probe->pressedUpCalls, 0);

    touchUp(1, kCentre);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(probe->pressedUpCalls, 1);
}

TEST_F(PushButtonTest, AnEndedOrCancelledTouchWithAnotherIdChangesNothing)
{
    touchDown(1, kCentre);
    // Calls the button directly with a touch it never claimed, to check the button's own
    // comparison of ids without the dispatcher in between.
    const uitest::LooseTouch other(7, kCentre);
    button->onTouchEnded(other.touch);
    button->onTouchCancelled(other.touch);
    button->onTouchEnded(nullptr);
    // Longer than the delay before the normal image returns, so a restore wrongly started by these
    // calls would show.
    stepSeconds(0.3f);

    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->getTouchId(), 1);
    EXPECT_TRUE(showsPressedImage());
    EXPECT_EQ(probe->pressedUpCalls, 0);
}

// Once claimed, a touch counts as released wherever it ends, and a cancelled one is treated just
// like a lifted one.
TEST_F(PushButtonTest, TheTrackedTouchEndingAnywhereCallsThePressedUpHandlerAndRestoresLater)
{
    struct Case {
        const char* name;
        bool cancel;
    };
    for (const Case& c : {Case{"lifted far outside", false}, Case{"cancelled", true}}) {
        SCOPED_TRACE(c.name);
        // The probe is shared by both cases, so the count is compared with its value at the start
        // of the pass.
        const int before = probe->pressedUpCalls;
        touchDown(5, kCentre);
        touchMove(5, Point(20, 20));
        EXPECT_TRUE(showsPressedImage()) << "moving away keeps the button pressed";
        if (c.cancel)
            touchCancel(5, kFarAway);
        else
            touchUp(5, kFarAway);

        EXPECT_EQ(probe->pressedUpCalls, before + 1);
        EXPECT_EQ(probe->lastSender, button);
        EXPECT_FALSE(button->isPressed());
        EXPECT_TRUE(showsPressedImage()) << "the pressed image stays a moment";
        // The two steps bracket the delay: the pressed image is still there after 0.1 seconds and
        // gone after 0.2.
        stepSeconds(0.1f);
        EXPECT_TRUE(showsPressedImage());
        stepSeconds(0.1f);
        EXPECT_TRUE(showsNormalImage());
    }
}

// The restore left over from the first tap must not run during the second press, or a held button
// would look released.
TEST_F(PushButtonTest, APressDuringThePendingRestoreKeepsThePressedImage)
{
    tap(kCentre, 1);
    // Well within the delay, so the restore is still pending when the second press begins.
    stepSeconds(0.05f);
    touchDown(2, kCentre);
    // Far past the time at which the first tap's restore was due.
    stepSeconds(0.3f);
    EXPECT_TRUE(button->isPressed());
    EXPECT_TRUE(showsPressedImage());
    EXPECT_EQ(probe->pressedCalls, 2);
}

// The button's own visible flag isn't enough: it has to check its parents all the way up.
TEST_F(PushButtonTest, AHiddenAncestorDeclinesEvenThoughTheButtonIsVisible)
{
    engine::Layer* outer = engine::Layer::create();
    engine::Node* inner = engine::Node::create();
    scene->addChild(outer);
    outer->addChild(inner);
    button->removeFromParent(false);
    inner->addChild(button);

    // Hides one ancestor at a time, the direct parent and the one above it, so a check that stops
    // at the parent would fail. The cast gives both list entries the same type.
    for (engine::Node* hidden : {static_cast<engine::Node*>(outer), inner}) {
        hidden->setVisible(false);
        tap(kCentre, 1);
        hidden->setVisible(true);
    }
    EXPECT_EQ(next.began, (std::vector<int>{1, 1}));
    EXPECT_EQ(probe->pressedCalls, 0);

    // With both ancestors shown again the same tap is claimed, so hiding was the only reason for
    // declining.
    tap(kCentre, 1);
    EXPECT_EQ(probe->pressedCalls, 1);

    button->setVisible(false);
    tap(kCentre, 2);
    EXPECT_EQ(next.began, (std::vector<int>{1, 1, 2}));
}

// This switch is separate from setTouchEnabled(): the button stays in the dispatch and only
// declines new touches, so a press already under way still gets its release.
TEST_F(PushButtonTest, TouchEnabledButtonOffDeclinesNewTouchesButLetsTheTrackedOneFinish)
{
    touchDown(1, kCentre);
    button->setTouchEnabledButton(false);
    EXPECT_FALSE(button->isTouchEnabledButton());

    touchUp(1, kFarAway);
    EXPECT_EQ(probe->pressedUpCalls, 1);

    // Lets the normal image return first, so the next touch meets a button that is idle and merely
    // switched off.
    stepSeconds(0.2f);
    touchDown(2, kCentre);
    EXPECT_EQ(next.began, std::vector<int>{2});
    EXPECT_EQ(probe->pressedCalls, 1);
    EXPECT_TRUE(director()->getTouchDispatcher()->isRegistered(button)) << "still registered";

    button->setTouchEnabledButton(true);
    touchDown(3, kCentre);
    EXPECT_EQ(probe->pressedCalls, 2);
}

// Leaving the stage forgets the tracked touch and restores the image at once, without the usual
// delay. Otherwise the button would wait for an end that never reaches it and decline every later
// touch.
TEST_F(PushButtonTest, AButtonThatLeavesTheStageWhilePressedTakesTouchesAgainWhenBack)
{
    // Holds the button while it has no parent.
    button->retain();
    touchDown(1, kCentre);
    button->removeFromParent(false);
    EXPECT_FALSE(button->isPressed());
    EXPECT_TRUE(showsNormalImage());

    scene->addChild(button);
    button->release();
    touchUp(1, kCentre);
    EXPECT_EQ(probe->pressedUpCalls, 0) << "the touch that began before the button left is not its own";
    touchDown(2, kCentre);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(probe->pressedCalls, 2);
}

// The sprites carry their own opacity, so the button has to pass the value on to both, including
// the one that is hidden.
TEST_F(PushButtonTest, OpacityGoesToBothImages)
{
    button->setOpacity(90);
    EXPECT_EQ(button->getOpacity(), 90);
    EXPECT_EQ(button->getNormalSprite()->getOpacity(), 90);
    EXPECT_EQ(button->getPressedSprite()->getOpacity(), 90);
}

// The fixture has already set a working handler, so the 0 at the end shows that a refused call
// also removes the earlier one.
TEST_F(PushButtonTest, AnEmptyPressedUpHandlerIsRefusedAndLeavesNone)
{
    EXPECT_FALSE(button->setPressedUpHandler(engine::Callback()));
    // The null needs the cast to name the member function type, as a bare nullptr wouldn't let the
    // compiler work out the target's class.
    EXPECT_FALSE(button->setPressedUpHandler(probe, static_cast<void (uitest::HandlerProbe::*)(AUIBaseButton*)>(nullptr)));
    tap(kCentre, 1);
    EXPECT_EQ(probe->pressedCalls, 1);
    EXPECT_EQ(probe->pressedUpCalls, 0);
}

// Each call leaves out just one of the two names, so either one alone is enough to refuse.
TEST_F(PushButtonTest, CreateFailsWithoutAnImageName)
{
    EXPECT_EQ(AUIButton::create(nullptr, kPressed, engine::Callback()), nullptr);
    EXPECT_EQ(AUIButton::create(kNormal, nullptr, engine::Callback()), nullptr);
}

} // namespace
