// Sprites: size from the image, placement by the centre, the quad they draw, flips, and batches.
#include <cmath>

#include "draw_support.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

using namespace engine;
using drawtest::DrawTest;
using drawtest::LogCapture;

namespace {

using DrawSprite = DrawTest;

// Vertex order of a quad: top left, bottom left, top right, bottom right.
enum Corner { TL, BL, TR, BR };

// Reads the first quad of the queue, since the enum value is used directly as the vertex index.
// at() throws on a queue with fewer vertices, so a sprite that drew nothing fails the test instead
// of reading past the end.
const Vertex& corner(const RenderQueue& queue, Corner c)
{
    return queue.vertices().at(static_cast<std::size_t>(c));
}

TEST_F(DrawSprite, TakesItsSizeFromTheImageAndIsPlacedByItsCentre)
{
    Sprite* jewel = Sprite::create("image/main_jewel_red.png");  // 90 × 90
    ASSERT_NE(jewel, nullptr);
    EXPECT_EQ(jewel->getContentSize(), Size(90, 90));
    EXPECT_FALSE(jewel->getTexture()->isStandIn());
    jewel->setPosition(Point(160, 158));
    // The position is the centre, so the box starts half a size before it: 160 - 45 = 115 and 158
    // - 45 = 113.
    const Rect box = jewel->getBoundingBox();
    EXPECT_EQ(box, Rect(115, 113, 90, 90));

    // A rectangle of a texture gives its own size (the box then follows as any node's does).
    Sprite* part = Sprite::create();
    part->setTextureRect(Rect(0, 0, 100, 50));
    EXPECT_EQ(part->getContentSize(), Size(100, 50));
}

TEST_F(DrawSprite, MissingImageIsAStandInSpriteNotAFailure)
{
    // The capture has to exist before the sprite is created, because the missing file is logged
    // during the calls that follow.
    LogCapture log;
    Sprite* sprite = Sprite::create("image/draw_test_missing_sprite.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->getTexture()->isStandIn());
    EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
    EXPECT_EQ(log.countContaining("draw_test_missing_sprite.png"), 1u);
}

TEST_F(DrawSprite, DrawsOneQuadWithItsColourOpacityAndTextureRect)
{
    Texture2D* texture = Texture2D::createWithPixels(200, 100, std::vector<std::uint8_t>(200 * 100 * 4), "t");
    Sprite* sprite = Sprite::createWithTexture(texture, Rect(50, 25, 100, 50));
    sprite->setPosition(Point(400, 500));
    sprite->setColor(ColorRGB8(255, 128, 0));
    sprite->setOpacity(100);
    scene->addChild(sprite);

    const RenderQueue queue = drawn(sprite);
    ASSERT_EQ(queue.quadCount(), 1u);
    ASSERT_EQ(queue.commands().size(), 1u);
    EXPECT_EQ(queue.commands()[0].texture, texture);
    EXPECT_EQ(corner(queue, TL).color, ColorRGBA8(255, 128, 0, 100));
    // World corners in design points.
    EXPECT_FLOAT_EQ(corner(queue, TL).x, 350);
    // World y grows upwards, so the top edge is 500 + 25 = 525 and the bottom edge 500 - 25 = 475.
    // Half the rect's width likewise puts the sides at 400 - 50 and 400 + 50.
    EXPECT_FLOAT_EQ(corner(queue, TL).y, 525);
    EXPECT_FLOAT_EQ(corner(queue, BR).x, 450);
    EXPECT_FLOAT_EQ(corner(queue, BR).y, 475);
    // The rect (50, 25)-(150, 75) of a 200 × 100 texture, v downwards.
    EXPECT_FLOAT_EQ(corner(queue, TL).u, 0.25f);
    EXPECT_FLOAT_EQ(corner(queue, TL).v, 0.25f);
    // The far corner is 150 / 200 and 75 / 100: each coordinate is divided by the side of the
    // whole texture, not of the rect.
    EXPECT_FLOAT_EQ(corner(queue, BR).u, 0.75f);
    EXPECT_FLOAT_EQ(corner(queue, BR).v, 0.75f);

    sprite->setOpacity(0);
    EXPECT_EQ(drawn(sprite).quadCount(), 0u);
    // Opacity is restored before hiding, so the second empty queue can come from visibility alone.
    sprite->setOpacity(255);
    sprite->setVisible(false);
    EXPECT_EQ(drawn(sprite).quadCount(), 0u);
}

TEST_F(DrawSprite, FlipsSwapTextureCoordinatesNotCorners)
{
    Sprite* sprite = Sprite::create("image/main_jewel_red.png");
    // The queue is returned by value, so it keeps the unflipped corners for comparison while the
    // sprite changes. The sprite has no parent here and is drawn with the identity transform.
    const RenderQueue plain = drawn(sprite);

    sprite->setFlipX(true);
    const RenderQueue flippedX = drawn(sprite);
    EXPECT_EQ(corner(flippedX, TL).x, corner(plain, TL).x);
    EXPECT_EQ(corner(flippedX, TL).u, corner(plain, TR).u);
    EXPECT_EQ(corner(flippedX, TR).u, corner(plain, TL).u);
    EXPECT_EQ(corner(flippedX, TL).v, corner(plain, TL).v);

    // The first flip is undone so that u can be compared with the plain quad: a vertical flip has
    // to leave it alone.
    sprite->setFlipX(false);
    sprite->setFlipY(true);
    const RenderQueue flippedY = drawn(sprite);
    EXPECT_EQ(corner(flippedY, TL).v, corner(plain, BL).v);
    EXPECT_EQ(corner(flippedY, BL).v, corner(plain, TL).v);
    EXPECT_EQ(corner(flippedY, TL).u, corner(plain, TL).u);
}

TEST_F(DrawSprite, BatchOfManySpritesIsOneDrawCommand)
{
    SpriteBatchNode* batch = SpriteBatchNode::create("image/main_jewel_red.png");
    ASSERT_NE(batch, nullptr);
    const int n = 50;
    for (int i = 0; i < n; ++i) {
        // Each child takes the batch's own texture object, which is what lets their quads share
        // one command.
        Sprite* sprite = Sprite::createWithTexture(batch->getTexture());
        sprite->setPosition(Point(10.0f * i, 5.0f * i));
        batch->addChild(sprite, i % 3);  // z order mixes, the texture does not
    }
    // Something before and after the batch with another texture stays separate.
    scene->addChild(Sprite::create("image/main_jewel_green.png"));
    scene->addChild(batch);
    scene->addChild(Sprite::create("image/main_jewel_green.png"));

    // A whole frame is stepped here, rather than one subtree drawn, because the neighbours and the
    // backend's draw calls matter too.
    step();
    const RenderQueue& frame = director()->getLastFrame();
    EXPECT_EQ(frame.quadCount(), static_cast<std::size_t>(n + 2));
    // Green, the batch, green: the two green sprites share an image but are not joined across the
    // batch, as that would change the drawing order.
    ASSERT_EQ(triangleCommands(frame), 3u);
    EXPECT_EQ(frame.commands()[1].texture, batch->getTexture());
    // A quad is two triangles, so six indices each: 50 sprites give 300.
    EXPECT_EQ(frame.commands()[1].indexCount, static_cast<std::uint32_t>(n * 6));
    EXPECT_EQ(director()->getBackend()->lastDrawCalls(), 3u);
}

} // namespace
