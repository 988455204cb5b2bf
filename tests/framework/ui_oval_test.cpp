// The oval: the polygon it builds and what it draws.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/director/Director.h"
#include "engine/renderer/RenderQueue.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "framework/ui/AOval.h"
#include "support/EngineFixture.h"

namespace {

using engine::Point;
using engine::Rect;

const engine::ColorRGBAF kFill(0.2f, 0.4f, 0.8f, 1);
const engine::ColorRGBAF kBorder(1, 1, 1, 1);

using OvalTest = EngineFixture;

// The points start at the right end of the horizontal axis and go round by equal angles, towards
// larger y first. Here the centre is (50, 25) and the radii are 50 and 25, so the second point is
// (50, 25 + 25).
TEST_F(OvalTest, FourSegmentsGiveTheFourEndsOfTheAxes)
{
    AOval* oval = AOval::create(Rect(0, 0, 100, 50), 4, kFill, 2, kBorder);
    ASSERT_NE(oval, nullptr);
    EXPECT_EQ(oval->getRect(), Rect(0, 0, 100, 50));
    const auto& shapes = oval->getOvalDrawNode()->getShapes();
    ASSERT_EQ(shapes.size(), 1u);
    const auto& v = shapes[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    const Point expected[] = {{100, 25}, {50, 50}, {0, 25}, {50, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(v[i].x, expected[i].x, 1e-4f);
        EXPECT_NEAR(v[i].y, expected[i].y, 1e-4f);
    }
    EXPECT_EQ(shapes[0].borderWidth, 2);
    EXPECT_EQ(shapes[0].fill.b, kFill.b);
    EXPECT_EQ(shapes[0].border.r, kBorder.r);
}

// This overload takes no segment count and uses 100.
TEST_F(OvalTest, TheDefaultHundredPointsLieOnTheEllipse)
{
    AOval* oval = AOval::create(Rect(10, 20, 300, 100), kFill, 0, kBorder);
    ASSERT_NE(oval, nullptr);
    EXPECT_EQ(oval->getSegments(), 100u);
    const auto& v = oval->getOvalDrawNode()->getShapes().at(0).vertices;
    ASSERT_EQ(v.size(), 100u);
    for (const Point& p : v) {
        // Maps each point to the unit circle: the centre is 10 + 300 / 2 = 160 and 20 + 100 / 2 =
        // 70, the radii are 150 and 50.
        const float u = (p.x - 160) / 150, w = (p.y - 70) / 50;
        EXPECT_NEAR(u * u + w * w, 1, 1e-4f);
    }
}

// Refused at creation, so no oval without any points can exist.
TEST_F(OvalTest, ZeroSegmentsAreRefused)
{
    EXPECT_EQ(AOval::create(Rect(0, 0, 100, 50), 0, kFill, 1, kBorder), nullptr);
}

TEST_F(OvalTest, DrawOvalAddsNothingForAnInvalidRectOrWithoutADrawNode)
{
    engine::DrawNode* node = engine::DrawNode::create();
    // A rectangle with no width and a missing node are both passed over quietly, leaving the node
    // empty for the check below.
    AOval::drawOval(node, Rect(0, 0, 0, 50), 10, 1, 1, kFill, 1, kBorder);
    AOval::drawOval(nullptr, Rect(0, 0, 100, 50), 10, 1, 1, kFill, 1, kBorder);
    EXPECT_TRUE(node->getShapes().empty());
    // The scales stretch the radii and leave the centre alone: 50 * 2 = 100 to the right of x 50,
    // and 25 * 0.5 = 12.5 above y 25.
    AOval::drawOval(node, Rect(0, 0, 100, 50), 4, 2, 0.5f, kFill, 1, kBorder);
    ASSERT_EQ(node->getShapes().size(), 1u);
    EXPECT_NEAR(node->getShapes()[0].vertices[0].x, 50 + 100, 1e-4f) << "stretched by the x scale";
    EXPECT_NEAR(node->getShapes()[0].vertices[1].y, 25 + 12.5f, 1e-4f) << "and by the y scale";
}

// The draw node is not a child: the oval draws it itself, where the oval is.
TEST_F(OvalTest, TheOvalDrawsItsShapeWhereItIs)
{
    // Sixteen is a multiple of four, so points fall on all four ends of the axes and the drawn
    // bounds match the full rectangle.
    AOval* oval = AOval::create(Rect(0, 0, 100, 50), 16, kFill, 0, kBorder);
    oval->setPosition(200, 300);
    runNewScene()->addChild(oval);
    // Proves that the vertices found below come from the oval's own drawing, not from a child.
    EXPECT_EQ(oval->getChildrenCount(), 0u);
    step();
    const auto& vertices = director()->getLastFrame().vertices();
    ASSERT_FALSE(vertices.empty());
    // Starts each bound beyond the opposite extreme, so the first vertex replaces all four.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const engine::Vertex& v : vertices) {
        minX = std::fmin(minX, v.x), maxX = std::fmax(maxX, v.x);
        minY = std::fmin(minY, v.y), maxY = std::fmax(maxY, v.y);
    }
    // The position moves the rectangle's corner, not its centre, so x runs from 200 to 300 and y
    // from 300 to 350.
    EXPECT_NEAR(minX, 200, 0.5f);
    EXPECT_NEAR(maxX, 300, 0.5f);
    EXPECT_NEAR(minY, 300, 0.5f);
    EXPECT_NEAR(maxY, 350, 0.5f);
}

} // namespace
