#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Counts its callback's calls and remembers the frame of each.
class Recorder : public Node {
public:
    static Recorder* create()
    {
        Recorder* r = new Recorder();
        r->init();
        r->autorelease();
        return r;
    }
    void onDone() { frames.push_back(Director::getInstance()->getTotalFrames()); }
    void onDoneWith(Node* sender) { senders.push_back(sender); }
    std::vector<unsigned long> frames;
    std::vector<Node*> senders;
};

class ActionTiming : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene = runNewScene();
        node = Recorder::create();
        scene->addChild(node);
    }
    Scene* scene = nullptr;
    Recorder* node = nullptr;
};

} // namespace

TEST_F(ActionTiming, SequenceCallsItsCallbackOnTheFrameWhereItsDurationIsReached)
{
    node->runAction(Sequence::create({
        MoveBy::create(0.3f, Point(30, 0)),
        MoveBy::create(0.7f, Point(70, 0)),
        MoveBy::create(0.3f, Point(30, 0)),
        CallFunc::create(Callback(node, &Recorder::onDone)),
    }));
    const unsigned long start = director()->getTotalFrames();

    step(77);
    EXPECT_TRUE(node->frames.empty()) << "called before 1.3 s";
    step();
    ASSERT_EQ(node->frames.size(), 1u);
    EXPECT_EQ(node->frames[0] - start, 77u) << "the 78th frame after the start";  // counted before ++
    EXPECT_NEAR(node->getPositionX(), 130, 1e-3);
    step(10);
    EXPECT_EQ(node->frames.size(), 1u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}
