/*
 * Checks a node's geometry, child order, cascaded opacity and colour, and running state against
 * values worked out by hand. Most tests build bare nodes and read the result at once, with no
 * frame in between. Those concerned with a scene start one through runNewScene(), and step()
 * advances frames where updates matter. The y axis points up and positive rotation is clockwise,
 * so the expected numbers follow from that convention.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using NodeSpace = EngineFixture;

// Compares the lower left corner and the size. The tolerance absorbs float rounding from the
// trigonometry and the three decimals to which the 45 degree case is written.
void expectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_NEAR(actual.getMinX(), expected.getMinX(), 1e-3);
    EXPECT_NEAR(actual.getMinY(), expected.getMinY(), 1e-3);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3);
}

void expectPoint(const Point& actual, const Point& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

} // namespace

TEST_F(NodeSpace, BoundingBoxFollowsAnchorScaleAndRotation)
{
    struct Case {
        const char* name;
        Point anchor;
        float scaleX, scaleY, rotation;
        // The position fixes where the anchor lands, and scale and rotation act around it. Scaled
        // by 2 and 3 around the centre, the node is 200 × 150, so its corner is (200 - 100, 300 -
        // 75) = (100, 225). At 45 degrees both sides become (100 + 50) × 0.7071 = 106.066, and
        // half of that off the position gives (146.967, 246.967).
        Rect expected;
    };
    // A 100 × 50 node at (200, 300).
    const Case cases[] = {
        {"lower left anchor", Point(0, 0), 1, 1, 0, Rect(200, 300, 100, 50)},
        {"centred", Point(0.5f, 0.5f), 1, 1, 0, Rect(150, 275, 100, 50)},
        {"top right anchor", Point(1, 1), 1, 1, 0, Rect(100, 250, 100, 50)},
        {"scaled around the centre", Point(0.5f, 0.5f), 2, 3, 0, Rect(100, 225, 200, 150)},
        {"scaled unevenly around the centre", Point(0.5f, 0.5f), 2, 0.5f, 0, Rect(100, 287.5f, 200, 25)},
        {"mirrored", Point(0, 0), -1, 1, 0, Rect(100, 300, 100, 50)},
        {"mirrored around the centre", Point(0.5f, 0.5f), -1, 1, 0, Rect(150, 275, 100, 50)},
        {"quarter turn clockwise around the centre", Point(0.5f, 0.5f), 1, 1, 90, Rect(175, 250, 50, 100)},
        {"quarter turn clockwise around the lower left", Point(0, 0), 1, 1, 90, Rect(200, 200, 50, 100)},
        {"eighth turn", Point(0.5f, 0.5f), 1, 1, 45, Rect(146.967f, 246.967f, 106.066f, 106.066f)},
    };
    for (const Case& c : cases) {
        // The checks fail inside expectRect, so the trace is what tells which case was running.
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        node->setContentSize(Size(100, 50));
        node->setPosition(200, 300);
        node->setAnchorPoint(c.anchor);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        expectRect(node->getBoundingBox(), c.expected);
    }
}

TEST_F(NodeSpace, ClockwiseRotationTurnsTheXAxisDownwards)
{
    Node* node = Node::create();
    node->setRotation(90);
    expectPoint(node->convertToWorldSpace(Point(10, 0)), Point(0, -10));
}

TEST_F(NodeSpace, LayersArePlacedByTheirLowerLeftCornerWhateverTheAnchor)
{
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(720, 960));
    layer->setContentSize(Size(100, 100));
    layer->setPosition(10, 20);
    expectRect(layer->getBoundingBox(), Rect(10, 20, 100, 100));
    layer->setScale(2);  // still scales around its anchor, the centre
    // The unscaled layer covers (10, 20) to (110, 120), so its centre is (60, 70). Doubling around
    // that point reaches 100 to each side: 60 - 100 = -40 and 70 - 100 = -30.
    expectRect(layer->getBoundingBox(), Rect(-40, -30, 200, 200));
}

TEST_F(NodeSpace, PointsConvertBetweenWorldAndNestedNodes)
{
    Scene* scene = runNewScene();
    Node* outer = Node::create();
    outer->setPosition(100, 100);
    outer->setScale(2);
    Node* inner = Node::create();
    inner->setContentSize(Size(40, 20));
    inner->setAnchorPoint(Point(0.5f, 0.5f));
    inner->setPosition(10, 10);
    inner->setRotation(180);
    outer->addChild(inner);
    scene->addChild(outer);

    // Inner's lower left corner lies (-20, -10) from its anchor. The half turn makes that (20,
    // 10), its position adds (10, 10), and outer doubles (30, 20) and adds 100 to each, giving
    // (160, 140).
    const Point world = inner->convertToWorldSpace(Point(0, 0));
    expectPoint(world, Point(100 + 2 * (10 + 20), 100 + 2 * (10 + 10)));
    expectPoint(inner->convertToNodeSpace(world), Point(0, 0));
    // The AR variant measures from the anchor point instead of the lower left corner, so the same
    // world point reads as minus half the content size.
    expectPoint(inner->convertToNodeSpaceAR(world), Point(-20, -10));
}

TEST_F(NodeSpace, ChildrenAreOrderedByZThenArrival)
{
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, -1);
    parent->addChild(c, 1, 42);
    parent->addChild(d, 0);
    // Lowest z comes first. a and c share z 1, so a stays ahead because it was added earlier.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, a, c}));
    EXPECT_EQ(parent->getChildByTag(42), c);

    a->setZOrder(1);  // reordering counts as arriving again
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, c, a}));
    parent->removeChildByTag(42);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, a}));
    EXPECT_EQ(c->getParent(), nullptr);
}

// A displayed value is the node's own value multiplied by its parent's displayed value over 255,
// provided the parent cascades. The flag therefore belongs to the node that passes its value down,
// not to the one that receives it.
TEST_F(NodeSpace, OpacityAndColourCascadeOnlyWhenEnabled)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    child->setOpacity(128);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128) << "no cascade yet";

    parent->setCascadeOpacityEnabled(true);
    // 128 × 128 / 255 is 64.25, kept as 64. Enabling the flag is enough to refresh the child; no
    // opacity has to be set again.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255) << "the child does not cascade";
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    parent->setOpacity(0);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 0);
    EXPECT_EQ(child->getOpacity(), 128) << "the own value stays";

    parent->setCascadeColorEnabled(true);
    parent->setColor(ColorRGB8(255, 128, 0));
    child->setColor(ColorRGB8(128, 255, 255));
    // Each channel is multiplied separately: 255 × 128 / 255 = 128, 128 × 255 / 255 = 128, and 0 ×
    // 255 / 255 = 0.
    EXPECT_EQ(child->getDisplayedColor(), ColorRGB8(128, 128, 0));
}

TEST_F(NodeSpace, EnterAndExitReachTheWholeSubtreeAndUpdatesRunOnlyWhileRunning)
{
    struct Ticker : Node {
        int ticks = 0;
        void update(float) override { ++ticks; }
    };
    Scene* scene = runNewScene();
    Node* parent = Node::create();
    // Without this reference the parent would die at the end of the first step, or when the scene
    // lets go of it below, taking the ticker with it.
    parent->retain();  // the test keeps it while it is out of the scene
    Ticker* ticker = new Ticker();
    ticker->init();
    ticker->autorelease();
    ticker->scheduleUpdate();  // before it is running: kept paused
    parent->addChild(ticker);
    step(2);
    EXPECT_EQ(ticker->ticks, 0);

    scene->addChild(parent);
    EXPECT_TRUE(ticker->isRunning());
    step(3);
    EXPECT_EQ(ticker->ticks, 3);

    // Passing false skips the cleanup, so the ticker's update stays scheduled but paused. With
    // cleanup it would be unscheduled, and the count could not go on to 4 after the return.
    scene->removeChild(parent, false);
    EXPECT_FALSE(ticker->isRunning());
    step(2);
    EXPECT_EQ(ticker->ticks, 3);
    scene->addChild(parent);
    step();
    EXPECT_EQ(ticker->ticks, 4) << "resumes when it comes back";
    parent->release();
}
