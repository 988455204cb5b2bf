// On the software renderer a drawn texture is kept once, behind SDL's texture: its decoded pixels are
// let go, yet reading them (a screenshot tool, a second renderer) or losing the renderer gives back
// exactly what was decoded, colours of fully transparent pixels included.

#include <cstdint>
#include <vector>

#include "engine/renderer/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "sdl_offscreen_fixture.h"

using namespace engine;

namespace {

// Every alpha from opaque to fully transparent, each with a different colour.
std::vector<std::uint8_t> gradientPixels(int width, int height)
{
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) {
        const auto step = static_cast<std::uint8_t>(i * 37);
        rgba.insert(rgba.end(), {step, static_cast<std::uint8_t>(255 - step), static_cast<std::uint8_t>(i),
                                 static_cast<std::uint8_t>(i % 3 == 0 ? 0 : i * 11)});
    }
    return rgba;
}

class SdlTextureStore : public SdlOffscreenFixture {
protected:
    // A retained sprite texture drawn for one frame.
    Texture2D* drawn(const std::vector<std::uint8_t>& rgba, int width, int height)
    {
        Texture2D* texture = Texture2D::createWithPixels(width, height, rgba, "gradient");
        texture->retain();
        Scene* scene = Scene::create();
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(360, 480);
        scene->addChild(sprite);
        director->runWithScene(scene);
        director->mainLoop();
        return texture;
    }
};

} // namespace

TEST_F(SdlTextureStore, ReleasedPixelsReadBackExactly)
{
    const std::vector<std::uint8_t> rgba = gradientPixels(17, 9);
    Texture2D* texture = drawn(rgba, 17, 9);
    EXPECT_TRUE(texture->arePixelsReleased());
    EXPECT_EQ(texture->getPixels(), rgba);
    EXPECT_FALSE(texture->arePixelsReleased());

    // Once read they stay (a reader may hold them); drawing goes on from SDL's texture.
    director->mainLoop();
    EXPECT_FALSE(texture->arePixelsReleased());
    EXPECT_EQ(texture->getPixels(), rgba);
    EXPECT_GT(backend->lastDrawCalls(), 0u);
    texture->release();
}

TEST_F(SdlTextureStore, PixelsComeBackWhenTheRendererGoes)
{
    const std::vector<std::uint8_t> rgba = gradientPixels(8, 8);
    Texture2D* texture = drawn(rgba, 8, 8);
    ASSERT_TRUE(texture->arePixelsReleased());
    Director::purge();   // the backend, its renderer and its textures go
    EXPECT_EQ(texture->getBackendHandle(), nullptr);
    EXPECT_FALSE(texture->arePixelsReleased());
    EXPECT_EQ(texture->getPixels(), rgba);
    texture->release();
}

TEST_F(SdlTextureStore, ReplacedPixelsAreUploadedAndReleasedAgain)
{
    Texture2D* texture = drawn(gradientPixels(8, 8), 8, 8);
    ASSERT_TRUE(texture->arePixelsReleased());
    const std::vector<std::uint8_t> wider = gradientPixels(12, 4);
    texture->replacePixels(12, 4, wider);
    EXPECT_FALSE(texture->arePixelsReleased());
    director->mainLoop();
    EXPECT_TRUE(texture->arePixelsReleased());
    EXPECT_EQ(texture->getPixels(), wider);
    texture->release();
}
