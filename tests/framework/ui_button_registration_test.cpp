// A button is in the touch dispatch exactly while it is enabled and on stage, in the mode it is set
// to.

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "framework/ui/AUIButton.h"
#include "framework/ui/AUIToggleButton.h"
#include "support/EngineFixture.h"
#include "tests/framework/ui_support.h"

namespace {

using engine::Point;

const Point kCentre(360, 480);

// Leaves the button off stage after set-up, so each test chooses when it enters. The recorder
// stands behind it in the dispatch and shows which touches the button did not take.
class ButtonRegistrationTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene = runNewScene();
        // The fixture keeps plain pointers: the probe lives through the button's handler, and the
        // button through the scene once a test adds it. Running a frame before that would let the
        // autorelease pool free both.
        probe = uitest::HandlerProbe::create();
        button = AUIButton::create("image/title_button_start.png", "image/title_button_start_on.png", probe,
                                   &uitest::HandlerProbe::onPressed);
        ASSERT_NE(button, nullptr);
        button->setPosition(kCentre);
        // Priority 10 places the recorder after the button, whose priority is 0 by default.
        director()->getTouchDispatcher()->addTargetedDelegate(&next, 10, true);
    }
    void TearDown() override
    {
        // The dispatcher was given the address of a member, so it is taken out before the fixture
        // goes.
        director()->getTouchDispatcher()->removeDelegate(&next);
        EngineFixture::TearDown();
    }

    // Asks the dispatcher itself, because the button's own enabled flag stays set while it is off
    // stage.
    bool registered() const { return director()->getTouchDispatcher()->isRegistered(button); }

    engine::Scene* scene = nullptr;
    uitest::HandlerProbe* probe = nullptr;
    AUIButton* button = nullptr;
    uitest::TouchRecorder next;
};

// Registration follows entering and leaving the stage, and it has to work a second time for the
// same button.
TEST_F(ButtonRegistrationTest, AnEnabledButtonIsRegisteredExactlyWhileOnStage)
{
    EXPECT_FALSE(registered()) << "not on stage yet";
    scene->addChild(button);
    EXPECT_TRUE(registered());
    tap(kCentre);
    EXPECT_EQ(probe->pressedCalls, 1);

    // Removal drops the scene's reference, so the test holds its own until the scene has the
    // button again.
    button->retain();
    button->removeFromParent(false);
    EXPECT_FALSE(registered());
    scene->addChild(button);
    button->release();
    EXPECT_TRUE(registered());
}

// On stage the flag takes effect at once, with no frame needed between the call and the check.
TEST_F(ButtonRegistrationTest, EnablingAndDisablingOnStageRegistersAndRemoves)
{
    scene->addChild(button);
    button->setTouchEnabled(false);
    EXPECT_FALSE(registered());
    tap(kCentre);
    EXPECT_EQ(probe->pressedCalls, 0);
    // With the button out of the dispatch, the same tap falls through to the recorder.
    EXPECT_EQ(next.began.size(), 1u);

    button->setTouchEnabled(false);  // unchanged: nothing happens
    EXPECT_FALSE(registered());
    button->setTouchEnabled(true);
    EXPECT_TRUE(registered());
    tap(kCentre);
    EXPECT_EQ(probe->pressedCalls, 1);
}

// Registration needs both the flag and the stage. The test sets them in both orders and expects it
// only once the second one is met.
TEST_F(ButtonRegistrationTest, DisablingOffStageOnlyClearsTheFlag)
{
    button->setTouchEnabled(false);
    EXPECT_FALSE(button->isTouchEnabled());
    scene->addChild(button);
    EXPECT_FALSE(registered()) << "entering the stage disabled does not register";

    button->retain();
    button->removeFromParent(false);
    button->setTouchEnabled(true);
    EXPECT_FALSE(registered()) << "enabling off stage does not register either";
    scene->addChild(button);
    button->release();
    EXPECT_TRUE(registered());
}

// The mode decides how the button is registered, so changing it on stage has to swap the
// registration and not just the stored value.
TEST_F(ButtonRegistrationTest, ChangingTheTouchModeOfAnEnabledButtonReRegistersAtOnce)
{
    scene->addChild(button);
    button->setTouchMode(engine::TouchMode::AllAtOnce);
    EXPECT_EQ(button->getTouchMode(), engine::TouchMode::AllAtOnce);
    EXPECT_TRUE(registered());
    // As a standard delegate it gets touch sets, which a button ignores: the targeted delegate
    // behind it now gets the touch first.
    tap(kCentre, 1);
    EXPECT_EQ(next.began, std::vector<int>{1});
    EXPECT_EQ(probe->pressedCalls, 0);

    button->setTouchMode(engine::TouchMode::OneByOne);
    tap(kCentre, 2);
    EXPECT_EQ(probe->pressedCalls, 1);
    // Still only touch 1: the second tap was claimed by the button, which is back in front of the
    // recorder.
    EXPECT_EQ(next.began, std::vector<int>{1});
}

// Re-registering here would put a disabled button back into the dispatch.
TEST_F(ButtonRegistrationTest, ChangingTheTouchModeOfADisabledButtonOnlyStoresIt)
{
    scene->addChild(button);
    button->setTouchEnabled(false);
    button->setTouchMode(engine::TouchMode::AllAtOnce);
    EXPECT_EQ(button->getTouchMode(), engine::TouchMode::AllAtOnce);
    EXPECT_FALSE(registered());
    EXPECT_FALSE(button->isTouchEnabled());
}

// Each probe sets its flag when it is destroyed, which shows the moment the button gives up its
// reference.
TEST_F(ButtonRegistrationTest, HandlerTargetsAreHeldUntilReplacedOrTheButtonGoes)
{
    bool pressedTargetGone = false;
    bool upTargetGone = false;
    bool laterTargetGone = false;
    AUIButton* held = AUIButton::create("image/title_button_start.png", "image/title_button_start_on.png",
                                        uitest::HandlerProbe::create(&pressedTargetGone),
                                        &uitest::HandlerProbe::onPressed);
    // Keeps the button itself alive through step(), as it has no parent.
    held->retain();
    ASSERT_TRUE(held->setPressedUpHandler(uitest::HandlerProbe::create(&upTargetGone),
                                          &uitest::HandlerProbe::onPressedUp));
    step();  // the autorelease pool lets go of everything made above: only the button holds them
    EXPECT_FALSE(pressedTargetGone);
    EXPECT_FALSE(upTargetGone);

    ASSERT_TRUE(held->setPressedUpHandler(uitest::HandlerProbe::create(&laterTargetGone),
                                          &uitest::HandlerProbe::onPressedUp));
    // No step is needed here: the pool let go of this target earlier, so the button's reference
    // was the last one.
    EXPECT_TRUE(upTargetGone) << "the replaced handler's target is released";
    step();
    EXPECT_FALSE(laterTargetGone);

    // The last reference to the button goes, and with it both targets it still held.
    held->release();
    EXPECT_TRUE(pressedTargetGone);
    EXPECT_TRUE(laterTargetGone);
}

// The usual owner of a button is also its handler's target. Throwing the owner away (removed with
// clean-up, or with its scene) must not leave the two holding each other.
TEST_F(ButtonRegistrationTest, AnOwnerThatIsAlsoTheTargetIsFreedWhenRemoved)
{
    struct Case {
        const char* name;
        bool toggle;
    };
    for (const Case& c : {Case{"push button", false}, Case{"toggle button", true}}) {
        SCOPED_TRACE(c.name);
        bool ownerGone = false;
        uitest::HandlerProbe* owner = uitest::HandlerProbe::create(&ownerGone);
        // The two create calls return different pointer types, so one is cast to the common base
        // to give the conditional a single type.
        AUIBaseButton* owned =
            c.toggle ? static_cast<AUIBaseButton*>(AUIToggleButton::create("image/main_breaker_off.png",
                                                                           "image/main_breaker_on.png", owner,
                                                                           &uitest::HandlerProbe::onPressed))
                     : AUIButton::create("image/title_button_start.png", "image/title_button_start_on.png", owner,
                                         &uitest::HandlerProbe::onPressed);
        // This closes the ring: the owner holds the button as a child, and the button holds the
        // owner as its handler's target.
        owner->addChild(owned);
        scene->addChild(owner);
        // Empties the pool, so from here on only the scene and the button keep the owner alive.
        step();
        EXPECT_FALSE(ownerGone);
        // The clean-up flag is what lets the button drop its target. Without that, each would keep
        // the other alive after the scene lets go.
        scene->removeChild(owner, true);
        step();
        EXPECT_TRUE(ownerGone);
    }
}

} // namespace
