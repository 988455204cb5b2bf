// The toggle button: images per state, the box a touch is tested against, and when its handler
// runs.

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/ui/AUIToggleButton.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "tests/framework/ui_support.h"

namespace {

using engine::Point;

// Reads the state inside the handler, as the breaker's owner does.
class ToggleProbe : public uitest::HandlerProbe {
public:
    // Hides the inherited create(), which would build a plain HandlerProbe without onToggle.
    static ToggleProbe* create() { return engine::createAutoreleased<ToggleProbe>(); }
    void onToggle(AUIBaseButton* sender)
    {
        // A null sender or one of another type gives a null toggle here and is recorded as false.
        const auto* toggle = dynamic_cast<AUIToggleButton*>(sender);
        // The state is read during the call, so the list shows whether the flip came before the
        // handler.
        statesSeen.push_back(toggle != nullptr && toggle->isOn());
    }
    std::vector<bool> statesSeen;
};

class ToggleButtonTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene = runNewScene();
        probe = ToggleProbe::create();
        // Registered behind the buttons, so next.began lists the touches they let through.
        director()->getTouchDispatcher()->addTargetedDelegate(&next, 10, true);
    }
    void TearDown() override
    {
        // The dispatcher was given the address of a fixture member, so it must let go of it before
        // the fixture is destroyed.
        director()->getTouchDispatcher()->removeDelegate(&next);
        EngineFixture::TearDown();
    }

    AUIToggleButton* makeToggle(const char* onImage, const char* offImage, const Point& at)
    {
        AUIToggleButton* toggle = AUIToggleButton::create(onImage, offImage, probe, &ToggleProbe::onToggle);
        // ASSERT_NE returns without a value and can't be used in a function that returns a
        // pointer, hence the expectation followed by an explicit return.
        EXPECT_NE(toggle, nullptr);
        if (toggle == nullptr)
            return nullptr;
        toggle->setPosition(at);
        scene->addChild(toggle);
        return toggle;
    }

    // Both flags are tested here and in showsOff, so two visible images, or none, satisfy neither
    // helper.
    static bool showsOn(const AUIToggleButton* t)
    {
        return t->getOnSprite()->isVisible() && !t->getOffSprite()->isVisible();
    }
    static bool showsOff(const AUIToggleButton* t)
    {
        return !t->getOnSprite()->isVisible() && t->getOffSprite()->isVisible();
    }

    engine::Scene* scene = nullptr;
    ToggleProbe* probe = nullptr;
    uitest::TouchRecorder next;
};

// The breaker of a room: "off" image as the on state, "on" image as the off state.
TEST_F(ToggleButtonTest, TheBreakerStartsOffAndEveryTouchOnItFlipsItThenCallsTheHandler)
{
    const engine::Size image = engine::Sprite::create("image/main_breaker_off.png")->getContentSize();
    AUIToggleButton* breaker = AUIToggleButton::create("image/main_breaker_off.png", "image/main_breaker_on.png",
                                                       probe, &ToggleProbe::onToggle);
    ASSERT_NE(breaker, nullptr);
    EXPECT_EQ(breaker->getContentSize(), image);
    // A new button sits at half its own size, which puts its lower left corner at the origin.
    EXPECT_EQ(breaker->getPosition(), Point(image.width / 2, image.height / 2));
    EXPECT_FALSE(breaker->isOn());
    EXPECT_TRUE(showsOff(breaker));

    breaker->setPosition(360, 100);
    scene->addChild(breaker);
    // The state is checked while the finger is still down, because the flip belongs to the start
    // of the touch and not to its end.
    touchDown(1, Point(360, 100));
    EXPECT_TRUE(breaker->isOn());
    EXPECT_TRUE(showsOn(breaker));
    touchMove(1, Point(20, 20));
    touchUp(1, Point(20, 20));
    EXPECT_TRUE(breaker->isOn()) << "moving and lifting change nothing";

    tap(Point(360, 100), 2);
    EXPECT_FALSE(breaker->isOn());
    EXPECT_TRUE(showsOff(breaker));
    // One entry for each of the two touches, each holding the state after the flip. Moving and
    // lifting added nothing.
    EXPECT_EQ(probe->statesSeen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(next.began.empty());
}

TEST_F(ToggleButtonTest, SetToggleOnShowsTheStateWithoutCallingTheHandler)
{
    AUIToggleButton* toggle = makeToggle("image/main_breaker_off.png", "image/main_breaker_on.png", Point(360, 480));
    toggle->setToggleOn(true);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(showsOn(toggle));
    toggle->setToggleOn(false);
    EXPECT_TRUE(showsOff(toggle));
    // A setter that ran the handler would leave true and false here.
    EXPECT_TRUE(probe->statesSeen.empty());
}

// With images of different sizes the box that counts is the one of the image on show.
TEST_F(ToggleButtonTest, ATouchIsTestedAgainstTheBoxOfTheImageOnShow)
{
    testsupport::TempDir dir;
    const std::string small = uitest::writeImage(dir.file("on_40.png"), 40, 40);
    const std::string large = uitest::writeImage(dir.file("off_100.png"), 100, 100, 30, 30, 200);
    AUIToggleButton* toggle = makeToggle(small.c_str(), large.c_str(), Point(300, 300));
    // The content size is that of the on image, although the toggle starts off and shows the
    // larger one. The box for touches therefore can't be taken from the content size alone.
    ASSERT_EQ(toggle->getContentSize(), engine::Size(40, 40));
    // The button's lower left corner is at (280, 280); both images are centred on (300, 300).
    const Point onlyInLarge(340, 340);
    // The on box spans 280 to 320 on both axes and the off box 250 to 350, so (340, 340) lies in
    // the off box only and (305, 295) in both.
    const Point inBoth(305, 295);

    toggle->setToggleOn(true);
    tap(onlyInLarge, 1);
    EXPECT_TRUE(toggle->isOn()) << "outside the on image";
    // The touch that missed the smaller image is passed on to the next delegate.
    EXPECT_EQ(next.began, std::vector<int>{1});
    tap(inBoth, 2);
    EXPECT_FALSE(toggle->isOn());

    // The same point that missed before now hits, because the previous tap put the off image on
    // show.
    tap(onlyInLarge, 3);
    EXPECT_TRUE(toggle->isOn()) << "inside the off image";
    EXPECT_EQ(probe->statesSeen, (std::vector<bool>{false, true}));
}

TEST_F(ToggleButtonTest, DeclinesWhileSwitchedOffOrUnderAHiddenAncestor)
{
    engine::Node* holder = engine::Node::create();
    scene->addChild(holder);
    // Built without makeToggle, since the button has to hang under the holder and not directly
    // under the scene.
    AUIToggleButton* toggle = AUIToggleButton::create("image/main_breaker_off.png", "image/main_breaker_on.png",
                                                      probe, &ToggleProbe::onToggle);
    toggle->setPosition(360, 480);
    holder->addChild(toggle);

    toggle->setTouchEnabledButton(false);
    EXPECT_FALSE(toggle->isTouchEnabledButton());
    tap(Point(360, 480), 1);
    // Switched on again before the holder is hidden, so each of the two taps is declined for one
    // reason only.
    toggle->setTouchEnabledButton(true);
    // The toggle's own visible flag stays as it was; only its parent is hidden, so the button has
    // to look up the tree.
    holder->setVisible(false);
    tap(Point(360, 480), 2);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(next.began, (std::vector<int>{1, 2}));

    holder->setVisible(true);
    tap(Point(360, 480), 3);
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(ToggleButtonTest, OpacityGoesToBothImages)
{
    AUIToggleButton* toggle = makeToggle("image/main_breaker_off.png", "image/main_breaker_on.png", Point(360, 480));
    // The hidden image has to take the opacity too, or the next flip would bring up an image with
    // the old value.
    toggle->setOpacity(70);
    EXPECT_EQ(toggle->getOnSprite()->getOpacity(), 70);
    EXPECT_EQ(toggle->getOffSprite()->getOpacity(), 70);
    EXPECT_EQ(toggle->getOpacity(), 70);
}

TEST_F(ToggleButtonTest, CreateFailsWithoutAnImageName)
{
    // Each call leaves out just one name, so both names have to be checked for this test to pass.
    EXPECT_EQ(AUIToggleButton::create(nullptr, "image/main_breaker_on.png", engine::Callback()), nullptr);
    EXPECT_EQ(AUIToggleButton::create("image/main_breaker_off.png", nullptr, engine::Callback()), nullptr);
}

} // namespace
