/*
 * Drives actions on scene nodes in steps of 1/60 s and compares callback counts, frames,
 * transforms and lifetimes with values worked out by hand. The fixture puts one recording node
 * into a fresh running scene; a test starts actions on it, advances with step() and then reads the
 * node. Expected numbers come from seconds times 60, so half a second is 30 frames. Tests that
 * loop over cases reuse the same node and must reset it between cases. The later tests rest on
 * reference counts, so there it matters when the autorelease pool lets go of an object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A node that counts the calls of its callbacks and the frame (1-based) of the first one.
class Recorder : public Node {
public:
    static Recorder* create()
    {
        Recorder* r = new Recorder();
        r->init();
        r->autorelease();
        return r;
    }
    // The flag is a local of the test, so it can still be read after the node is gone.
    ~Recorder() override
    {
        if (destroyedFlag)
            *destroyedFlag = true;
    }
    void onDone()
    {
        // The frame in progress is not yet in getTotalFrames(), hence the + 1: a callback in the
        // very first step after a count of 5 records 6.
        if (calls++ == 0)
            firstFrame = Director::getInstance()->getTotalFrames() + 1;
    }
    void onDoneWith(Node* sender) { senders.push_back(sender); }
    void stopEverything() { stopAllActions(); }

    int calls = 0;
    unsigned long firstFrame = 0;
    std::vector<Node*> senders;
    bool* destroyedFlag = nullptr;
};

class Actions : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene = runNewScene();
        node = Recorder::create();
        scene->addChild(node);
        step();  // the pool lets go of the new node; the scene holds it
    }
    CallFunc* done() { return CallFunc::create(Callback(node, &Recorder::onDone)); }
    // The frame, counted from the frame after the action started, in which the callback ran.
    unsigned long callbackFrame(Action* action, int maxFrames = 200)
    {
        // Taken before the action starts, so the difference is 1 for a callback that runs in the
        // first step. That leaves 0 free to mean that it did not run within maxFrames.
        const unsigned long start = director()->getTotalFrames();
        node->runAction(action);
        for (int i = 0; i < maxFrames && node->calls == 0; ++i)
            step();
        return node->calls ? node->firstFrame - start : 0;
    }

    Scene* scene = nullptr;
    Recorder* node = nullptr;
};

} // namespace

TEST_F(Actions, SequenceOfThreeMovesCallsBackExactlyWhenItsTimeIsReached)
{
    node->runAction(Sequence::create({
        MoveBy::create(0.3f, Point(30, 0)),
        MoveBy::create(0.7f, Point(70, 0)),
        MoveBy::create(0.3f, Point(30, 0)),
        done(),
    }));

    // 0.3 + 0.7 + 0.3 s is 78 frames. After 77 the third move is 17 of its 18 frames in, so x is
    // about 128.3.
    step(77);
    EXPECT_EQ(node->calls, 0) << "called before 1.3 s";
    EXPECT_LT(node->getPositionX(), 130);
    step();
    EXPECT_EQ(node->calls, 1) << "1.3 s is reached in the 78th frame";
    EXPECT_NEAR(node->getPositionX(), 130, 1e-3);
    // Extra frames show that the finished sequence neither calls back again nor stays in the
    // node's list of running actions.
    step(10);
    EXPECT_EQ(node->calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Steps that do not end on a frame boundary pass their leftover on; without that each of them would
// round up to whole frames and the callback would come late.
TEST_F(Actions, CompositesCarryLeftoverTimeIntoTheNextStep)
{
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*(CallFunc*)> make;
        unsigned long frame;
    };
    const std::vector<Case> cases = {
        {"sequence of 1.5-frame delays",
         [](CallFunc* cb) {
             // 0.025 s is 1.5 frames, so the sum of 0.1 s is 6 frames. Rounded up step by step it
             // would be 2 + 2 + 3 = 7.
             return Sequence::create({DelayTime::create(0.025f), DelayTime::create(0.025f), DelayTime::create(0.05f), cb});
         },
         6},
        {"nested sequences",
         [](CallFunc* cb) {
             // Again 4 times 0.025 s, but here the leftover must pass out of an inner sequence
             // into the next one, through two levels. Rounding each delay up would give 8 frames.
             return Sequence::create({Sequence::create({DelayTime::create(0.025f), DelayTime::create(0.025f)}),
                                      Sequence::create({DelayTime::create(0.025f), Sequence::create({DelayTime::create(0.025f)})}),
                                      cb});
         },
         6},
        {"repeat of a 1.5-frame delay", [](CallFunc* cb) { return Sequence::create({Repeat::create(DelayTime::create(0.025f), 4), cb}); }, 6},
        {"repeat of a quarter second", [](CallFunc* cb) { return Sequence::create({Repeat::create(DelayTime::create(0.25f), 4), cb}); }, 60},
        {"spawn lasts as long as its longest step",
         [](CallFunc* cb) {
             // The longest delay stands in the middle, so taking the duration of the first or the
             // last step would give 12 or 6 frames instead of 30.
             return Sequence::create({Spawn::create({DelayTime::create(0.2f), DelayTime::create(0.5f), DelayTime::create(0.1f)}), cb});
         },
         30},
        {"ease keeps the duration", [](CallFunc* cb) { return Sequence::create({EaseIn::create(DelayTime::create(0.5f), 3), cb}); }, 30},
        {"callback first", [](CallFunc* cb) { return Sequence::create({cb, DelayTime::create(1)}); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->stopAllActions();
        // Without this reset callbackFrame() would not step at all after the first case and would
        // work from the frame recorded earlier.
        node->calls = 0;
        EXPECT_EQ(callbackFrame(c.make(done())), c.frame);
    }
}

TEST_F(Actions, RepeatForeverCarriesLeftoverAndRunsAnInstantActionOncePerFrame)
{
    // A pass takes 1.5 frames, so 60 frames hold 40 passes. If each pass began on a frame boundary
    // it would take 2 frames and only 30 would fit.
    node->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.025f), done()})));
    step(60);
    EXPECT_EQ(node->calls, 40) << "one pass per 0.025 s over one second";

    Recorder* other = Recorder::create();
    scene->addChild(other);
    // An action without duration uses up no time, so carrying the leftover on would repeat it
    // without end within one frame. One run per frame is the limit that 5 calls in 5 frames
    // confirms.
    other->runAction(RepeatForever::create(CallFunc::create(Callback(other, &Recorder::onDone))));
    step(5);
    EXPECT_EQ(other->calls, 5);
}

TEST_F(Actions, EaseCurvesAtSomePoints)
{
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*(FiniteTimeAction*)> ease;
        int frames;  // of 60 in one second
        float expected;
    };
    // With t as the elapsed share, in is t^rate, out is t^(1/rate), and in-out applies the in
    // curve to the first half and its mirror image to the second. For rate 2 at a quarter, in-out
    // gives 0.5 * 0.5^2 = 0.125, and at three quarters 1 - 0.125 = 0.875.
    const std::vector<Case> cases = {
        {"in, rate 2, half", [](FiniteTimeAction* a) { return EaseIn::create(a, 2); }, 30, 25},
        {"in, rate 3, half", [](FiniteTimeAction* a) { return EaseIn::create(a, 3); }, 30, 12.5f},
        {"out, rate 2, half", [](FiniteTimeAction* a) { return EaseOut::create(a, 2); }, 30, 70.7107f},
        {"out, rate 2, quarter", [](FiniteTimeAction* a) { return EaseOut::create(a, 2); }, 15, 50},
        {"in-out, rate 2, quarter", [](FiniteTimeAction* a) { return EaseInOut::create(a, 2); }, 15, 12.5f},
        {"in-out, rate 2, half", [](FiniteTimeAction* a) { return EaseInOut::create(a, 2); }, 30, 50},
        {"in-out, rate 2, three quarters", [](FiniteTimeAction* a) { return EaseInOut::create(a, 2); }, 45, 87.5f},
        {"in-out, rate 3, end", [](FiniteTimeAction* a) { return EaseInOut::create(a, 3); }, 60, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->stopAllActions();
        // Starting from 0 with a target of 100 makes x read as the percentage of the curve
        // reached.
        node->setPosition(0, 0);
        node->runAction(c.ease(MoveTo::create(1, Point(100, 0))));
        step(c.frames);
        EXPECT_NEAR(node->getPositionX(), c.expected, 0.01f);
    }
}

TEST_F(Actions, EasedSequenceStillRunsEveryStep)
{
    // The ease sets the progress of the whole sequence, so the callback is due when the eased
    // value, not the plain time, passes 0.5. For in-out both happen at frame 30.
    node->runAction(EaseInOut::create(Sequence::create({MoveBy::create(0.5f, Point(50, 0)), done(),
                                                        MoveBy::create(0.5f, Point(50, 0))}),
                                      2));
    step(29);
    EXPECT_EQ(node->calls, 0);
    // Checking after frames 29 and 31 leaves out frame 30, where rounding may put the eased value
    // on either side of the middle.
    step(2);
    EXPECT_EQ(node->calls, 1) << "the curve passes the middle at half time";
    step(29);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
}

TEST_F(Actions, IntervalActionsReachTheirEndValues)
{
    node->setOpacity(0);
    node->runAction(Spawn::create({MoveTo::create(0.5f, Point(10, 20)), ScaleTo::create(0.5f, 2, 3),
                                   RotateBy::create(0.5f, 90), FadeIn::create(0.5f)}));
    // Halfway through the 30 frames: scale 1 to 2 gives 1.5, 90 degrees gives 45, and opacity
    // 127.5 may round either way, hence the tolerance of 1.
    step(15);
    EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-3);
    EXPECT_NEAR(node->getRotation(), 45, 1e-3);
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    step(15);
    EXPECT_EQ(node->getPosition(), Point(10, 20));
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3);
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
    EXPECT_EQ(node->getOpacity(), 255);

    // ScaleBy multiplies the current scale, so x goes from 2 to 1. The two timed steps fill 12
    // frames, and both instant actions must still run in the twelfth.
    node->runAction(Sequence::create({FadeOut::create(0.1f), ScaleBy::create(0.1f, 0.5f), Hide::create(),
                                      Place::create(Point(1, 2))}));
    step(12);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Point(1, 2));
}

TEST_F(Actions, RotateToTurnsTheShortestWay)
{
    struct Case {
        // The halfway angle is compared modulo 360, the final one exactly. From 0 to 270 the short
        // way is -90, so halfway is -45, written here as 315.
        float from, to, halfway;
    };
    const Case cases[] = {
        {0, 90, 45}, {0, 270, 315}, {350, 10, 360}, {10, 350, 0}, {370, 0, 5}, {-90, 180, 225}, {45, -45, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        node->stopAllActions();
        node->setRotation(c.from);
        node->runAction(RotateTo::create(1, c.to));
        step(30);
        // fmod keeps the sign of its first argument, so 720 is added to keep that positive: -45 -
        // 315 + 720 = 360, which leaves 0.
        EXPECT_NEAR(std::fmod(node->getRotation() - c.halfway + 720, 360), 0, 1e-3);
        step(30);
        // The end must be the requested number itself and not an equivalent angle: 0 to 270 turns
        // backwards yet finishes at 270, not at -90.
        EXPECT_FLOAT_EQ(node->getRotation(), c.to);
    }
}

TEST_F(Actions, PauseWithTheNodeAndStartOnlyWhileRunning)
{
    node->runAction(MoveBy::create(1, Point(60, 0)));
    step(30);
    node->pauseSchedulerAndActions();
    step(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    node->runAction(RotateBy::create(0.5f, 90));  // joins the paused ones
    step(10);
    EXPECT_FLOAT_EQ(node->getRotation(), 0);
    // The move has 30 of its 60 frames left and the rotation all of its 30, so both end together.
    node->resumeSchedulerAndActions();
    step(30);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    EXPECT_FLOAT_EQ(node->getRotation(), 90);

    Recorder* offStage = Recorder::create();
    // The pool drops the recorder during the steps below; its pending action is what keeps it
    // alive until the scene takes it.
    offStage->runAction(MoveBy::create(0.5f, Point(10, 0)));
    step(10);
    EXPECT_FLOAT_EQ(offStage->getPositionX(), 0) << "not in the running scene";
    scene->addChild(offStage);
    // The 10 frames spent outside the scene must not count: the move needs its full 30 frames from
    // here.
    step(30);
    EXPECT_NEAR(offStage->getPositionX(), 10, 1e-3);
}

TEST_F(Actions, RemovingWithCleanupStopsActionsAndFreesTheNode)
{
    bool destroyed = false;
    node->destroyedFlag = &destroyed;
    node->runAction(RepeatForever::create(MoveBy::create(1, Point(1, 0))));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    // SetUp() has already let the pool drain, so only the scene and the running action hold the
    // node. Cleanup drops both, and the destructor runs inside this call.
    scene->removeChild(node, true);
    EXPECT_TRUE(destroyed) << "no one else holds it once its actions are gone";
    node = nullptr;
    // A frame after the removal shows that nothing still tries to step the destroyed node.
    step();
}

TEST_F(Actions, ActionManagerKeepsTargetsAliveWhileTheyHaveActions)
{
    bool destroyed = false;
    node->destroyedFlag = &destroyed;
    node->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create(), done()}));
    // The delay of 0.1 s ends in the sixth frame, so after five the node must still exist.
    step(5);
    EXPECT_FALSE(destroyed);
    step();
    EXPECT_TRUE(destroyed) << "removed by its own action, then released when the step was over";

    Recorder* kept = Recorder::create();
    bool keptDestroyed = false;
    kept->destroyedFlag = &keptDestroyed;
    scene->addChild(kept);
    kept->runAction(MoveBy::create(1, Point(1, 0)));
    step();
    scene->removeChild(kept, false);  // no cleanup: the (now paused) action holds the node
    step();
    EXPECT_FALSE(keptDestroyed);
    // Stopping the action drops the last reference, so the node is destroyed within this call and
    // kept must not be used afterwards.
    kept->stopAllActions();
    EXPECT_TRUE(keptDestroyed);
}

TEST_F(Actions, CallbackRetainsItsTargetAndMayStopTheActions)
{
    Recorder* listener = Recorder::create();
    listener->retain();
    step();  // the pool's reference goes
    // Counted after the pool has drained; otherwise a later drop in the count could come from the
    // pool and hide a reference that was not given back.
    const unsigned before = listener->getReferenceCount();
    CallFunc* call = CallFunc::create(Callback(listener, &Recorder::onDoneWith));
    EXPECT_EQ(listener->getReferenceCount(), before + 1);
    node->runAction(call);
    step();
    ASSERT_EQ(listener->senders.size(), 1u);
    EXPECT_EQ(listener->senders[0], node) << "the sender is the node the action runs on";
    EXPECT_EQ(listener->getReferenceCount(), before) << "the finished action and its callback are gone";
    listener->release();

    // Both callbacks take no time and would run in the same frame, so the sequence has to notice
    // in the middle of a step that it was stopped.
    node->runAction(Sequence::create({CallFunc::create(Callback(node, &Recorder::stopEverything)), done()}));
    step(3);
    EXPECT_EQ(node->calls, 0) << "a step after stopping all actions must not run";
}

TEST_F(Actions, TagsFindAndStopActions)
{
    Action* move = MoveBy::create(1, Point(60, 0));
    move->setTag(7);
    node->runAction(move);
    // Left untagged, so stopping tag 7 must leave it running: 60 degrees per second makes 30 after
    // half a second.
    node->runAction(RotateBy::create(1, 60));
    EXPECT_EQ(node->getActionByTag(7), move);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    step(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    EXPECT_NEAR(node->getRotation(), 30, 1e-3);
}

TEST_F(Actions, AnActionRunsOnOneNodeAtATime)
{
    Recorder* other = Recorder::create();
    scene->addChild(other);
    Action* move = MoveBy::create(0.5f, Point(10, 0));
    // The test's own reference keeps the action usable after it has finished on the first node.
    move->retain();
    node->runAction(move);
    other->runAction(move);  // refused: it would step twice a frame
    node->runAction(move);
    step(30);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_FLOAT_EQ(other->getPositionX(), 0);

    other->runAction(move);  // finished actions may run again
    // MoveBy starts again from the position of its new node, so other goes from 0 to 10 as well.
    step(30);
    EXPECT_NEAR(other->getPositionX(), 10, 1e-3);
    move->release();
}
