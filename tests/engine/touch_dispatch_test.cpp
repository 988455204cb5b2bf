/*
 * Checks who hears a touch, in what order, and for how long. Most tests feed began, moved, ended
 * and cancelled straight into the dispatcher, and Probe delegates append name:event:id strings to
 * one shared Log, so a single comparison covers both the choice of receivers and their order. The
 * answer a targeted delegate gives at the beginning decides whether it hears the rest of that
 * touch. The tests with layers go through the fixture's input helpers instead, and tie delivery to
 * being enabled and in the running scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// A plain (not reference-counted) delegate that writes what it gets into a shared log.
class Probe : public TouchDelegate {
public:
    // The log is held by reference and must outlive the probe; the tests pass the fixture's log to
    // probes that are locals of the test body. With claims_ false the probe declines what it is
    // asked about.
    Probe(std::string name_, Log& log_, bool claims_ = true) : name(std::move(name_)), log(log_), claims(claims_) {}

    bool onTouchBegan(Touch* t) override
    {
        write("began", t);
        // The hook runs after the entry is logged but before the claim is returned, so whatever it
        // changes in the dispatcher happens in the middle of a dispatch.
        if (onBegan)
            onBegan();
        return claims;
    }
    void onTouchMoved(Touch* t) override { write("moved", t); }
    void onTouchEnded(Touch* t) override { write("ended", t); }
    void onTouchCancelled(Touch* t) override { write("cancelled", t); }
    // The set callbacks log just the first touch, so the set must not be empty. That is enough
    // here because the tests send one touch per call.
    void onTouchesBegan(const TouchSet& s) override { write("set-began", *s.begin()); }
    void onTouchesMoved(const TouchSet& s) override { write("set-moved", *s.begin()); }
    void onTouchesEnded(const TouchSet& s) override { write("set-ended", *s.begin()); }
    void onTouchesCancelled(const TouchSet& s) override { write("set-cancelled", *s.begin()); }

    std::function<void()> onBegan;

private:
    void write(const char* what, Touch* t) { log.push_back(name + ":" + what + ":" + std::to_string(t->getID())); }
    std::string name;
    Log& log;
    bool claims;
};

// A layer taking touches one by one that remembers where and in which frame they came.
class TouchLayer : public Layer {
public:
    // The layer comes back autoreleased: the caller adds it to a parent or retains it to keep it.
    static TouchLayer* create()
    {
        TouchLayer* layer = new TouchLayer();
        layer->init();
        layer->setTouchMode(TouchMode::OneByOne);
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    bool onTouchBegan(Touch* t) override
    {
        began.push_back(t->getLocation());
        // Kept so a test can tell delivery in the current frame from delivery put off to a later
        // one.
        frameOfBegan = Director::getInstance()->getTotalFrames();
        // Claiming the touch is what makes its end arrive in onTouchEnded.
        return true;
    }
    void onTouchEnded(Touch* t) override { ended.push_back(t->getLocation()); }
    std::vector<Point> began, ended;
    unsigned long frameOfBegan = 0;
};

class TouchDispatch : public EngineFixture {
protected:
    TouchDispatcher& dispatcher() { return *director()->getTouchDispatcher(); }
    Log log;
};

} // namespace

TEST_F(TouchDispatch, TargetedHandlersAreAskedByPriorityAndASwallowingClaimStopsTheRest)
{
    Probe first("first", log), tie("tie", log), early("early", log), standard("standard", log);
    dispatcher().addTargetedDelegate(&first, 0, true);
    dispatcher().addTargetedDelegate(&tie, 0, true);     // same priority, added later: asked later
    dispatcher().addTargetedDelegate(&early, -5, false); // lower priority first; does not swallow
    dispatcher().addStandardDelegate(&standard, 0);

    // early (-5) is asked first and claims without swallowing, so the question goes on to first,
    // which claims and swallows. tie and standard therefore hear nothing of touch 1, neither now
    // nor when it moves and ends.
    dispatcher().touchBegan(1, Point(10, 10));
    dispatcher().touchMoved(1, Point(11, 10));
    dispatcher().touchEnded(1, Point(12, 10));
    EXPECT_EQ(log, (Log{"early:began:1", "first:began:1", "early:moved:1", "first:moved:1", "early:ended:1",
                        "first:ended:1"}));
}

TEST_F(TouchDispatch, UnclaimedTouchesGoOnAndOnlyClaimersHearTheRest)
{
    Probe declines("declines", log, false), claims("claims", log, true), standard("standard", log);
    // Registered as swallowing, yet it returns false: swallowing takes effect with a claim, so the
    // touch still reaches the next handler.
    dispatcher().addTargetedDelegate(&declines, 0, true);
    // This one claims without swallowing, which leaves the touch to the standard delegate as well.
    dispatcher().addTargetedDelegate(&claims, 1, false);
    dispatcher().addStandardDelegate(&standard, 0);

    dispatcher().touchBegan(3, Point());
    dispatcher().touchMoved(3, Point());
    dispatcher().touchCancelled(3, Point());
    dispatcher().touchMoved(3, Point());  // unknown now: ignored
    EXPECT_EQ(log, (Log{"declines:began:3", "claims:began:3", "standard:set-began:3", "claims:moved:3",
                        "standard:set-moved:3", "claims:cancelled:3", "standard:set-cancelled:3"}));
}

TEST_F(TouchDispatch, BeganWithAnIdAlreadyDownCancelsTheOldTouch)
{
    Probe probe("p", log);
    dispatcher().addTargetedDelegate(&probe, 0, true);
    dispatcher().touchBegan(0, Point(1, 1));
    // Id 0 is still down, so the claimer first gets a cancel for the old touch and then a new
    // began. Each began in the log is thus closed by exactly one cancelled or ended.
    dispatcher().touchBegan(0, Point(2, 2));
    dispatcher().touchEnded(0, Point(2, 2));
    EXPECT_EQ(log, (Log{"p:began:0", "p:cancelled:0", "p:began:0", "p:ended:0"}));
}

TEST_F(TouchDispatch, HandlersAddedOrRemovedWhileDispatchingTakeEffectAfterwards)
{
    Probe remover("remover", log, false), victim("victim", log), late("late", log), quitter("quitter", log);
    dispatcher().addTargetedDelegate(&remover, 0, false);
    dispatcher().addTargetedDelegate(&quitter, 1, false);
    dispatcher().addTargetedDelegate(&victim, 2, true);
    // Runs while touch 1 is being offered: victim (priority 2) is removed before its turn, and
    // late is added at -10, ahead of the handler now being asked.
    remover.onBegan = [&] {
        dispatcher().removeDelegate(&victim);
        dispatcher().addTargetedDelegate(&late, -10, true);
        remover.onBegan = nullptr;
    };
    // quitter returns a claim after removing itself; the missing quitter:ended entry shows that
    // the claim does not outlive the registration.
    quitter.onBegan = [&] { dispatcher().removeDelegate(&quitter); };

    dispatcher().touchBegan(1, Point());
    dispatcher().touchEnded(1, Point());
    EXPECT_EQ(log, (Log{"remover:began:1", "quitter:began:1"}))
        << "the removed get nothing more, the added nothing of this touch";
    EXPECT_FALSE(dispatcher().isRegistered(&victim));
    EXPECT_TRUE(dispatcher().isRegistered(&late));

    log.clear();
    // late now comes first at -10 and swallows, so remover, still registered at 0, is not asked.
    dispatcher().touchBegan(2, Point());
    EXPECT_EQ(log, (Log{"late:began:2"}));
}

TEST_F(TouchDispatch, ReferenceCountedDelegatesAreRetainedWhileRegistered)
{
    Layer* layer = Layer::create();
    // The count is compared with its starting value, so the references create leaves behind do not
    // matter.
    const unsigned before = layer->getReferenceCount();
    dispatcher().addTargetedDelegate(layer, 0, true);
    EXPECT_EQ(layer->getReferenceCount(), before + 1);
    dispatcher().removeDelegate(layer);
    EXPECT_EQ(layer->getReferenceCount(), before);
}

// Through the backend: a touch given in design points becomes frame pixels, and comes back as the
// same design point to the layer, in the frame it arrives in.
TEST_F(TouchDispatch, LayersGetTouchesInDesignPointsOnACroppedFrameWhileRunning)
{
    // By the fill rule, a 1080 × 1920 frame shows the 720 × 960 design at scale 2 with 90 points
    // cropped on the left and right. Design x 100 thus lies at pixel (100 - 90) * 2 = 20, and a
    // conversion that forgot the crop would miss it.
    reboot(Size(1080, 1920));
    Scene* scene = runNewScene();
    TouchLayer* layer = TouchLayer::create();
    scene->addChild(layer);
    step();

    const unsigned long frame = director()->getTotalFrames();
    touchDown(4, Point(100, 200));
    ASSERT_EQ(layer->began.size(), 1u);
    // The point went to pixels and back in floating point, hence a tolerance instead of equality.
    EXPECT_NEAR(layer->began[0].x, 100, 1e-3);
    EXPECT_NEAR(layer->began[0].y, 200, 1e-3);
    EXPECT_EQ(layer->frameOfBegan, frame) << "handled in the frame it arrived in";
    touchUp(4, Point(300, 400));
    ASSERT_EQ(layer->ended.size(), 1u);
    EXPECT_NEAR(layer->ended[0].x, 300, 1e-3);

    scene->removeChild(layer, true);
    EXPECT_FALSE(dispatcher().isRegistered(layer)) << "a layer leaves the dispatcher when it leaves the scene";
    TouchLayer* offStage = TouchLayer::create();
    // Without a parent to hold it, the autoreleased layer needs this reference to live through the
    // tap.
    offStage->retain();
    tap(Point(100, 200));
    EXPECT_TRUE(offStage->began.empty()) << "touch enabled but never in the running scene";
    offStage->release();
}

TEST_F(TouchDispatch, KeysReachLayersWithTheKeypadEnabled)
{
    struct KeyLayer : Layer {
        int back = 0, menu = 0;
        void keyBackClicked() override { ++back; }
        void keyMenuClicked() override { ++menu; }
    };
    Scene* scene = runNewScene();
    KeyLayer* layer = new KeyLayer();
    layer->init();
    layer->autorelease();
    // Set before the layer joins the scene; the key presses below show that it takes effect once
    // the layer is there.
    layer->setKeypadEnabled(true);
    scene->addChild(layer);

    pressBack();
    pressMenu();
    pressBack();
    EXPECT_EQ(layer->back, 2);
    EXPECT_EQ(layer->menu, 1);
    // Switched off while the layer is still in the scene: the third press of back must leave the
    // count at 2.
    layer->setKeypadEnabled(false);
    pressBack();
    EXPECT_EQ(layer->back, 2);
}
