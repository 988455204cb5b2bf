/*
 * Drives the scheduler one frame at a time and checks when, in what order and with what time a
 * node's callbacks run. Clock nodes write their updates to a journal that the fixture points at
 * its own log, and count their interval calls themselves. The last test works without the fixture,
 * because it has to begin with no director at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/MoveActions.h"
#include "engine/director/Director.h"
#include "engine/director/EngineShutdown.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Points at the log of the running Scheduling test and is null otherwise. Clock::update writes
// through it unchecked, so a Clock may be stepped only inside that fixture; NodeServices schedules
// one but runs no frame.
std::vector<std::string>* journal = nullptr;

class Clock : public Node {
public:
    static Clock* create(const std::string& name)
    {
        Clock* c = new Clock();
        c->init();
        c->name = name;
        c->autorelease();
        return c;
    }
    void update(float dt) override
    {
        journal->push_back(name + ":update");
        updateTime += dt;
        if (onUpdate)
            onUpdate();
    }
    void tick(float dt)
    {
        ++ticks;
        tickTime += dt;
        // A stopAfter of 0 means no limit. Otherwise the node unschedules itself from within the
        // call the scheduler is making.
        if (stopAfter && ticks == stopAfter)
            unschedule(&Clock::tick);
    }
    std::string name;
    int ticks = 0, stopAfter = 0;
    double tickTime = 0, updateTime = 0;
    std::function<void()> onUpdate;
};

class Scheduling : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        journal = &log;
        scene = runNewScene();
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        journal = nullptr;
    }
    Clock* add(const std::string& name)
    {
        Clock* c = Clock::create(name);
        scene->addChild(c);
        return c;
    }
    std::vector<std::string> log;
    Scene* scene = nullptr;
};

} // namespace

TEST_F(Scheduling, UpdatesRunByPriorityThenInTheOrderScheduled)
{
    Clock* a = add("a");
    Clock* b = add("b");
    Clock* c = add("c");
    b->scheduleUpdate();
    c->scheduleUpdateWithPriority(-1);
    a->scheduleUpdate();
    step();
    // c has the lowest priority number and goes first. b and a share the default, so the order of
    // scheduling decides, not the order in which they joined the scene.
    EXPECT_EQ(log, (std::vector<std::string>{"c:update", "b:update", "a:update"}));
    EXPECT_FLOAT_EQ(a->updateTime, 1.0f / 60);
}

TEST_F(Scheduling, IntervalFunctionsRunOncePerIntervalWithTheIntervalAsTime)
{
    Clock* c = add("c");
    c->schedule(&Clock::tick, 0.5f);
    // 29 frames of 1/60 s come to about 0.483 s, just short of the interval; the 30th reaches 0.5
    // s.
    step(29);
    EXPECT_EQ(c->ticks, 0);
    step();
    EXPECT_EQ(c->ticks, 1);
    step(30);
    EXPECT_EQ(c->ticks, 2);
    // Two calls of 0.5 s each: the function receives its interval, not the 1/60 s of the frame
    // that triggered it.
    EXPECT_DOUBLE_EQ(c->tickTime, 1.0);

    Clock* every = add("every");
    every->schedule(&Clock::tick, 0);
    step(3);
    EXPECT_EQ(every->ticks, 3) << "an interval of 0 is every frame";

    Clock* fast = add("fast");
    fast->schedule(&Clock::tick, 0.01f);
    step();
    EXPECT_EQ(fast->ticks, 1) << "one interval has passed, and two thirds of the next";
    // Two frames make 0.0333 s, which holds three whole intervals of 0.01 s. The remainder of the
    // first frame is carried over, so this one calls twice.
    step();
    EXPECT_EQ(fast->ticks, 3);
}

TEST_F(Scheduling, CallbacksMayUnscheduleThemselvesAndScheduleOthers)
{
    Clock* self = add("self");
    self->stopAfter = 2;
    self->schedule(&Clock::tick, 0);
    step(5);
    EXPECT_EQ(self->ticks, 2);
    // The cast gives the member function the selector type of the base class, which is the type
    // isScheduled takes.
    EXPECT_FALSE(director()->getScheduler()->isScheduled(self, static_cast<Node::Selector>(&Clock::tick)));

    Clock* first = add("first");
    Clock* late = add("late");
    first->onUpdate = [&] {
        late->scheduleUpdate();
        first->unscheduleUpdate();
    };
    first->scheduleUpdate();
    log.clear();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"first:update"})) << "the newcomer starts next frame";
    log.clear();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"late:update"}));
}

TEST_F(Scheduling, RemovingANodeWithCleanupUnschedulesIt)
{
    Clock* c = add("c");
    c->scheduleUpdate();
    c->schedule(&Clock::tick, 0.1f);
    c->onUpdate = [&] { c->removeFromParent(true); };  // dies inside its own update
    step(3);
    // Three frames leave a single entry, since the cleanup during the first update removed the
    // schedule.
    EXPECT_EQ(log, (std::vector<std::string>{"c:update"}));
}

// A node asks for the scheduler and the action manager without knowing the director: the first ask
// makes the director, and a node dying once the director is gone makes none.
TEST(NodeServices, TheFirstAskMakesTheDirectorAndADyingNodeMakesNone)
{
    // An earlier test in the same process may have left a director behind, which would hide
    // whether the node makes one.
    shutDownEngine();
    ASSERT_EQ(Director::getInstanceIfAny(), nullptr);
    Clock* const c = Clock::create("c");
    c->retain();

    c->scheduleUpdate();
    c->runAction(MoveBy::create(1, Point(10, 0)));
    const Director* const made = Director::getInstanceIfAny();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->getScheduler()->isScheduledUpdate(c));
    EXPECT_TRUE(made->getScheduler()->isTargetPaused(c)) << "not in a running scene yet";
    EXPECT_EQ(c->getNumberOfRunningActions(), 1u);

    shutDownEngine();
    ASSERT_EQ(Director::getInstanceIfAny(), nullptr);
    // Drops the last reference, so the destructor runs with no director present and must not bring
    // one back while giving up its schedules and actions.
    c->release();
    EXPECT_EQ(Director::getInstanceIfAny(), nullptr);
}
