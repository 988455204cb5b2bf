// What cannot show is not drawn: layers under an opaque picture over the whole frame, and black
// dimming laid over the cleared black frame before anything else, cost no pass, and the picture is
// the one drawing them would give. Layers that do show (a coloured dimming, a cover that leaves an
// edge or lets the layer through) are still drawn.

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "engine/renderer/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "sdl_offscreen_fixture.h"

using namespace engine;

namespace {

// A picture of one colour over the whole 720 x 960 design (or `width` points of it).
Sprite* picture(const ColorRGBA8& color, int width = 720)
{
    const int height = 960;
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i)
        rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
    Sprite* sprite = Sprite::createWithTexture(Texture2D::createWithPixels(width, height, rgba, "hidden passes"));
    sprite->setPosition(360, 480);
    return sprite;
}

struct HiddenCase {
    const char* name;
    ColorRGBA8 layer;   // a layer over the whole frame, first
    ColorRGBA8 over;    // the picture over it
    int overWidth;
    unsigned drawCalls;
    ColorRGBA8 centre;   // the frame's centre pixel
};

const HiddenCase kCases[] = {
    {"BlackDimmingUnderATranslucentPicture", {0, 0, 0, 160}, {255, 255, 255, 128}, 720, 1, {128, 128, 128, 255}},
    {"ColourUnderAnOpaquePicture", {255, 0, 0, 160}, {0, 200, 0, 255}, 720, 1, {0, 200, 0, 255}},
    {"ColouredDimmingShows", {255, 0, 0, 160}, {255, 255, 255, 128}, 720, 2, {207, 128, 128, 255}},
    {"AnOpaquePictureWithAnEdgeLeft", {255, 0, 0, 255}, {0, 200, 0, 255}, 700, 2, {0, 200, 0, 255}},
};

class SdlHiddenPasses : public SdlOffscreenFixture, public ::testing::WithParamInterface<HiddenCase> {};

} // namespace

TEST_P(SdlHiddenPasses, OnlyWhatShowsIsDrawn)
{
    const HiddenCase& c = GetParam();
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(c.layer));
    scene->addChild(picture(c.over, c.overWidth));
    director->runWithScene(scene);
    director->mainLoop();

    EXPECT_EQ(backend->lastDrawCalls(), c.drawCalls);
    SDL_Surface* frame = backend->offscreenSurface();
    ASSERT_NE(frame, nullptr);
    const Point pixel = pixelOf(Point(360, 480));
    Uint8 r = 0, g = 0, b = 0;
    const auto* row = static_cast<const Uint8*>(frame->pixels) + static_cast<int>(pixel.y) * frame->pitch;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[static_cast<int>(pixel.x)], frame->format, &r, &g, &b);
    const int tolerance = 2;
    EXPECT_TRUE(std::abs(r - c.centre.r) <= tolerance && std::abs(g - c.centre.g) <= tolerance &&
                std::abs(b - c.centre.b) <= tolerance)
        << "got " << int(r) << "," << int(g) << "," << int(b);
}

INSTANTIATE_TEST_SUITE_P(Layers, SdlHiddenPasses, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });
