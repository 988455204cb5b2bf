// Draw nodes (untextured triangles) and clipping nodes (a clip rectangle around their children).
#include "draw_support.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using drawtest::DrawTest;

namespace {

using DrawShapes = DrawTest;

TEST_F(DrawShapes, FilledPolygonIsAFanOfTrianglesWithItsColoursAndOutline)
{
    DrawNode* node = DrawNode::create();
    node->setPosition(Point(100, 200));
    scene->addChild(node);
    const Point square[] = {{0, 0}, {50, 0}, {50, 50}, {0, 50}};
    node->drawPolygon(square, 4, ColorRGBAF(1, 0, 0, 1), 0, ColorRGBAF(0, 0, 0, 0));

    RenderQueue queue = drawn(node);
    ASSERT_EQ(triangleCommands(queue), 1u);
    EXPECT_EQ(queue.commands()[0].texture, nullptr);
    // A fan over n points has n - 2 triangles, so 4 points give 2 triangles with 6 vertices. The
    // zero outline width adds none.
    ASSERT_EQ(queue.vertices().size(), 6u);  // two triangles
    for (const Vertex& v : queue.vertices()) {
        EXPECT_EQ(v.color, ColorRGBA8(255, 0, 0, 255));
        EXPECT_TRUE(v.x == 100 || v.x == 150) << v.x;  // in world space
        EXPECT_TRUE(v.y == 200 || v.y == 250) << v.y;
    }

    // Without this the red square would stay in the node and its 6 vertices would come first.
    node->clear();
    node->drawPolygon(square, 4, ColorRGBAF(0, 0, 1, 0.5f), 2, ColorRGBAF(0, 1, 0, 1));
    node->setOpacity(128);
    queue = drawn(node);
    ASSERT_EQ(triangleCommands(queue), 1u);
    ASSERT_EQ(queue.vertices().size(), 6u + 4 * 6);  // the fill, then one band of two triangles per edge
    // Node opacity multiplies the alpha of the shape: 0.5 * 128 / 255 is about 0.251, which is 64
    // of 255. The opaque outline below ends at 128.
    EXPECT_EQ(queue.vertices()[0].color, ColorRGBA8(0, 0, 255, 64));
    float minX = 1e9f, maxX = -1e9f;
    // The fill takes the first 6 vertices, so the outline starts at index 6.
    for (std::size_t i = 6; i < queue.vertices().size(); ++i) {
        EXPECT_EQ(queue.vertices()[i].color, ColorRGBA8(0, 255, 0, 128));
        minX = std::min(minX, queue.vertices()[i].x);
        maxX = std::max(maxX, queue.vertices()[i].x);
    }
    // The square spans x from 100 to 150 in world space, and the width of 2 is added on either
    // side.
    EXPECT_FLOAT_EQ(minX, 98);  // the outline reaches 2 points beyond each edge
    EXPECT_FLOAT_EQ(maxX, 152);
}

TEST_F(DrawShapes, DotsAndSegmentsAreTriangles)
{
    DrawNode* node = DrawNode::create();
    node->drawDot(Point(10, 10), 5, ColorRGBAF(1, 1, 1, 1));
    node->drawSegment(Point(0, 0), Point(100, 0), 3, ColorRGBAF(1, 1, 0, 1));
    node->drawDot(Point(0, 0), 0, ColorRGBAF(1, 1, 1, 1));  // nothing to see
    const RenderQueue queue = drawn(node);
    ASSERT_EQ(triangleCommands(queue), 1u);
    const auto& v = queue.vertices();
    ASSERT_EQ(v.size() % 3, 0u);
    // More than 6 vertices means that the dot added some besides the segment's two triangles. It
    // also keeps the unsigned size() - 6 below from wrapping around.
    ASSERT_GT(v.size(), 6u);
    // Covers all but the last 6 vertices, which belong to the segment. Each must lie 5 from (10,
    // 10), so the dot's triangles have their corners on the rim.
    for (std::size_t i = 0; i + 6 < v.size(); ++i)
        EXPECT_NEAR(Point(v[i].x, v[i].y).distance(Point(10, 10)), 5, 1e-3) << "dot corner or centre";
    for (std::size_t i = v.size() - 6; i < v.size(); ++i) {
        EXPECT_EQ(v[i].color, ColorRGBA8(255, 255, 0, 255));
        // The 3 given to drawSegment reaches to each side of the line, so the band is 6 wide in
        // all.
        EXPECT_FLOAT_EQ(std::abs(v[i].y), 3);
    }
}

TEST_F(DrawShapes, ClippingNodePushesTheStencilRectDrawsChildrenAndPops)
{
    LayerColor* stencil = LayerColor::create(ColorRGBA8(255, 255, 255, 255), 200, 40);
    stencil->setPosition(Point(10, 20));
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setPosition(Point(100, 300));
    Sprite* bar = Sprite::create("image/main_jewel_red.png");
    clip->addChild(bar);
    scene->addChild(clip);

    step();
    const auto& commands = director()->getLastFrame().commands();
    ASSERT_EQ(commands.size(), 3u) << "push, the child (not the stencil), pop";
    EXPECT_EQ(commands[0].kind, DrawCommand::Kind::PushClip);
    // The clip is in world space: the clipping node's (100, 300) plus the stencil's (10, 20) gives
    // the corner, and the layer gives the size.
    EXPECT_EQ(commands[0].clip, Rect(110, 320, 200, 40));
    EXPECT_FALSE(commands[0].clipInverted);
    EXPECT_EQ(commands[1].kind, DrawCommand::Kind::Triangles);
    EXPECT_EQ(commands[1].texture, bar->getTexture());
    EXPECT_EQ(commands[2].kind, DrawCommand::Kind::PopClip);

    // The stencil's own transform (a bar's fill scaled to a fraction) shapes the clip.
    stencil->setAnchorPoint(Point(0, 0));
    // 200 * 0.25 = 50. With the anchor at the lower left corner the rectangle shrinks towards x =
    // 110, so its origin stays where it was.
    stencil->setScaleX(0.25f);
    clip->setInverted(true);
    step();
    // Fetched again after the step, because the list read earlier described the previous frame.
    const auto& scaled = director()->getLastFrame().commands();
    ASSERT_EQ(scaled.size(), 3u);
    EXPECT_EQ(scaled[0].clip, Rect(110, 320, 50, 40));
    EXPECT_TRUE(scaled[0].clipInverted);
}

TEST_F(DrawShapes, EmptyStencilLetsNothingThroughUnlessInverted)
{
    DrawNode* stencil = DrawNode::create();
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->addChild(Sprite::create("image/main_jewel_red.png"));
    scene->addChild(clip);

    // An empty stencil has no area to show, so not even a push and pop are queued.
    EXPECT_TRUE(drawn(clip).commands().empty());
    clip->setInverted(true);
    // Inverted, the empty area cuts nothing away and the child is drawn.
    EXPECT_EQ(triangleCommands(drawn(clip)), 1u);

    // A draw node stencil clips to the shapes it holds.
    clip->setInverted(false);
    // The corners span x from 5 to 65 and y from 5 to 25. With both nodes at the origin this gives
    // a clip of 60 by 20 at (5, 5).
    const Point shape[] = {{5, 5}, {65, 5}, {65, 25}, {5, 25}};
    stencil->drawPolygon(shape, 4, ColorRGBAF(1, 1, 1, 1), 0, ColorRGBAF());
    const RenderQueue queue = drawn(clip);
    // Push, child and pop, now that the stencil has an area.
    ASSERT_EQ(queue.commands().size(), 3u);
    EXPECT_EQ(queue.commands()[0].clip, Rect(5, 5, 60, 20));
}

} // namespace
