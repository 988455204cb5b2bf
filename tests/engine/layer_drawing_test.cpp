/*
 * Steps whole frames through the director and inspects the render queue they leave, to check what
 * colour and gradient layers draw. Each test builds a running scene, adds its layers, calls step()
 * and only then reads the frame, since the queue describes the last frame drawn. Vertices come
 * four to a quad, in the order top left, bottom left, top right, bottom right, and the index-based
 * checks rely on that.
 */
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/renderer/RenderQueue.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class LayerDrawing : public EngineFixture {
protected:
    // Asks the director afresh on each call, so it gives the latest frame after every step().
    const RenderQueue& frame() const { return director()->getLastFrame(); }
};

} // namespace

TEST_F(LayerDrawing, ColourLayersBecomeOneMergedCommandOfSolidQuads)
{
    Scene* scene = runNewScene();
    LayerColor* back = LayerColor::create(ColorRGBA8(10, 20, 30, 255));
    LayerColor* box = LayerColor::create(ColorRGBA8(255, 0, 0, 128), 100, 50);
    box->setPosition(10, 20);
    LayerColor* clear = LayerColor::create(ColorRGBA8(0, 0, 255, 0));
    scene->addChild(back);
    scene->addChild(box);
    scene->addChild(clear);  // fully transparent: nothing to draw
    step();

    // The two visible layers have no texture and merge into one command: 2 quads × 6 indices = 12.
    // The transparent layer adds no quad.
    ASSERT_EQ(frame().commands().size(), 1u);
    EXPECT_EQ(frame().commands()[0].texture, nullptr);
    EXPECT_EQ(frame().commands()[0].indexCount, 12u);
    EXPECT_EQ(frame().quadCount(), 2u);
    EXPECT_EQ(backend()->lastDrawCalls(), 1u);

    // The box's corners, top left first, in world points with its colour and opacity.
    const Vertex* corners = &frame().vertices()[4];
    // The first four vertices belong to the full-size layer behind. The box's position is its
    // bottom left corner, so its top is 20 + 50 = 70 and its right side 10 + 100 = 110.
    EXPECT_EQ(corners[0].x, 10);
    EXPECT_EQ(corners[0].y, 70);
    EXPECT_EQ(corners[3].x, 110);
    EXPECT_EQ(corners[3].y, 20);
    EXPECT_EQ(corners[0].color, ColorRGBA8(255, 0, 0, 128));
}

TEST_F(LayerDrawing, GradientRunsFromTheStartColourAlongItsDirection)
{
    struct Case {
        const char* name;
        Point direction;
        ColorRGBA8 topLeft, bottomLeft, topRight, bottomRight;
    };
    // The midpoint of 255 and 0 is 127.5, which is expected to round up to 128.
    const ColorRGBA8 s(255, 0, 0, 255), e(0, 0, 255, 255), mid(128, 0, 128, 255);
    // Directions use y upwards, so (0, -1) runs down. On the diagonal of a square, the top left is
    // at 0, the bottom right at 1 and the other two corners halfway, hence the mixed colour.
    const Case cases[] = {
        {"downwards (the default)", Point(0, -1), s, e, s, e},
        {"to the right", Point(1, 0), s, s, e, e},
        {"diagonal, square layer", Point(1, -1), s, mid, mid, e},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case keeps the previous gradient out of the frame, which must hold
        // exactly four vertices.
        Scene* scene = runNewScene();
        LayerGradient* gradient = LayerGradient::create(s, e, c.direction);
        gradient->setContentSize(Size(100, 100));
        scene->addChild(gradient);
        step();
        ASSERT_EQ(frame().vertices().size(), 4u);
        EXPECT_EQ(frame().vertices()[0].color, c.topLeft);
        EXPECT_EQ(frame().vertices()[1].color, c.bottomLeft);
        EXPECT_EQ(frame().vertices()[2].color, c.topRight);
        EXPECT_EQ(frame().vertices()[3].color, c.bottomRight);
    }
}

TEST_F(LayerDrawing, OpacityOfTheLayerFadesTheGradient)
{
    Scene* scene = runNewScene();
    LayerGradient* gradient = LayerGradient::create(ColorRGBA8(255, 255, 255, 255), ColorRGBA8(0, 0, 0, 128));
    gradient->setOpacity(128);
    scene->addChild(gradient);
    step();
    ASSERT_EQ(frame().vertices().size(), 4u);
    // Layer opacity multiplies each colour's own alpha: 255 × 128 / 255 = 128 at the top, and 128
    // × 128 / 255 ≈ 64 at the bottom, where the end colour lies by default.
    EXPECT_EQ(frame().vertices()[0].color.a, 128);
    EXPECT_EQ(frame().vertices()[1].color.a, 64);
}

TEST_F(LayerDrawing, HiddenNodesAndTheirChildrenAreNotDrawn)
{
    Scene* scene = runNewScene();
    LayerColor* parent = LayerColor::create(ColorRGBA8(1, 2, 3, 255));
    // The child itself stays visible and opaque, so an empty frame shows that hiding the parent
    // stops the visit to everything below it.
    parent->addChild(LayerColor::create(ColorRGBA8(4, 5, 6, 255)));
    scene->addChild(parent);
    parent->setVisible(false);
    step();
    EXPECT_TRUE(frame().commands().empty());
}
