/*
 * Checks how quads are merged into draw commands and how textures keep their pixel buffer
 * consistent with their size. No engine fixture runs here, so each test retains its textures,
 * releases them and drains the pool itself.
 */
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/renderer/RenderQueue.h"
#include "engine/renderer/Texture2D.h"

using namespace engine;

namespace {

// The corners are all zero because merging is judged by texture, blend mode and clip commands, not
// by position.
void quad(RenderQueue& queue, const Texture2D* texture, BlendMode blend)
{
    const Vertex corners[4] = {};
    queue.addQuad(texture, blend, corners);
}

} // namespace

TEST(RenderQueue, ConsecutiveQuadsOfOneTextureAndBlendShareACommand)
{
    Texture2D* a = Texture2D::createWithPixels(1, 1, std::vector<std::uint8_t>(4, 255), "a");
    Texture2D* b = Texture2D::createWithPixels(1, 1, std::vector<std::uint8_t>(4, 255), "b");
    a->retain();
    b->retain();

    RenderQueue queue;
    quad(queue, a, BlendMode::Alpha);
    quad(queue, a, BlendMode::Alpha);
    quad(queue, a, BlendMode::Additive);  // another blend mode
    quad(queue, b, BlendMode::Additive);  // another texture
    queue.pushClip(Rect(0, 0, 10, 10));
    quad(queue, b, BlendMode::Additive);  // a clip in between
    queue.popClip();
    quad(queue, b, BlendMode::Additive);

    const auto& commands = queue.commands();
    // The first two quads merge; the other four each get a command, and the push and the pop are
    // commands too: 1 + 4 + 2 = 7.
    ASSERT_EQ(commands.size(), 7u);
    EXPECT_EQ(commands[0].indexCount, 12u);
    EXPECT_EQ(commands[1].firstIndex, 12u);
    EXPECT_EQ(commands[3].kind, DrawCommand::Kind::PushClip);
    EXPECT_EQ(commands[4].texture, b);
    EXPECT_EQ(commands[5].kind, DrawCommand::Kind::PopClip);
    EXPECT_EQ(queue.quadCount(), 6u);
    EXPECT_EQ(queue.indices().size(), 36u);
    // A quad takes 6 indices but only 4 vertices, so entry 6 opens the second quad and refers to
    // vertex 4.
    EXPECT_EQ(queue.indices()[6], 4) << "the second quad's first corner";

    queue.clear();
    EXPECT_TRUE(queue.commands().empty());
    a->release();
    b->release();
    AutoreleasePool::shared().drain();  // no director here to do it at a frame's end
}

TEST(RenderQueue, TexturesKeepWholePixelRowsWhateverTheyAreGiven)
{
    Texture2D* texture = Texture2D::createWithPixels(2, 2, std::vector<std::uint8_t>(3, 9), "short");
    texture->retain();
    // 2 × 2 pixels of 4 bytes need 16 bytes, though 3 were given.
    EXPECT_EQ(texture->getPixels().size(), 16u) << "padded with transparent pixels";
    const unsigned version = texture->getVersion();
    texture->replacePixels(3, 1, std::vector<std::uint8_t>(12, 1));
    EXPECT_EQ(texture->getContentSize(), Size(3, 1));
    EXPECT_GT(texture->getVersion(), version);
    texture->release();
    AutoreleasePool::shared().drain();
}
