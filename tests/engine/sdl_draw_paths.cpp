// Additive and partly transparent pixels come out right on every way the software renderer draws a
// sprite: a straight copy, a flipped copy, a quarter-turned copy and triangles, each at one pixel per
// design point, below the design size (scaled copies) and above it (the design canvas). A glow drawn
// as plain alpha, a fading sprite copied solid or an image that lost its alpha channel all show here,
// and so does a quarter-turned sprite drawn with its picture the wrong way round, or a band of no
// height drawn as a line.

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/renderer/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "sdl_offscreen_fixture.h"

using namespace engine;

namespace {

const ColorRGBA8 kBackground(100, 100, 100, 255);

enum class Look { Additive, Fading, HalfTransparent };
enum class Placement { Upright, Flipped, QuarterTurn, Tilted };

struct Drawn {
    std::string what;
    Look look;
    Placement placement;
    Point at;
};

// Three looks in four placements, 60 x 40 points each, in a grid.
std::vector<Drawn> grid()
{
    const struct { const char* name; Look look; } looks[] = {
        {"additive", Look::Additive}, {"fading", Look::Fading}, {"half transparent", Look::HalfTransparent}};
    const struct { const char* name; Placement placement; } placements[] = {
        {"upright", Placement::Upright}, {"flipped", Placement::Flipped},
        {"quarter-turned", Placement::QuarterTurn}, {"tilted", Placement::Tilted}};
    std::vector<Drawn> out;
    int row = 0;
    for (const auto& look : looks) {
        int column = 0;
        for (const auto& placement : placements) {
            out.push_back({std::string(look.name) + ", " + placement.name, look.look, placement.placement,
                           Point(150 + 140 * column, 250 + 200 * row)});
            ++column;
        }
        ++row;
    }
    return out;
}

// What each look gives over the grey background.
ColorRGBA8 expected(Look look)
{
    switch (look) {
    case Look::Additive: return ColorRGBA8(200, 150, 100, 255);          // grey + (100, 50, 0)
    case Look::Fading: return ColorRGBA8(178, 50, 50, 255);              // red at half opacity
    case Look::HalfTransparent: return ColorRGBA8(178, 178, 178, 255);   // white pixels at half alpha
    }
    return kBackground;
}

Sprite* spriteFor(const Drawn& drawn)
{
    const int width = 60, height = 40;
    ColorRGBA8 color(255, 0, 0, 255);
    if (drawn.look == Look::Additive)
        color = ColorRGBA8(100, 50, 0, 255);
    else if (drawn.look == Look::HalfTransparent)
        color = ColorRGBA8(255, 255, 255, 128);
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i)
        rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
    Sprite* sprite = Sprite::createWithTexture(Texture2D::createWithPixels(width, height, rgba, drawn.what));
    sprite->setPosition(drawn.at);
    if (drawn.look == Look::Additive)
        sprite->setBlendMode(BlendMode::Additive);
    if (drawn.look == Look::Fading)
        sprite->setOpacity(128);
    if (drawn.placement == Placement::Flipped)
        sprite->setFlipX(true);
    if (drawn.placement == Placement::QuarterTurn)
        sprite->setRotation(90);
    if (drawn.placement == Placement::Tilted)
        sprite->setRotation(30);
    return sprite;
}

struct FrameCase {
    const char* name;
    float width;   // of the design's shape
};

const FrameCase kFrames[] = {
    {"OneToOne", 720},
    {"BelowTheDesign", 540},
    {"AboveTheDesign", 1080},
};

class SdlDrawPaths : public SdlOffscreenFixture, public ::testing::WithParamInterface<FrameCase> {};

} // namespace

TEST_P(SdlDrawPaths, EveryLookOnEveryPath)
{
    bootAt(Size(GetParam().width, GetParam().width * 960 / 720));
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(kBackground));
    const std::vector<Drawn> sprites = grid();
    for (const Drawn& drawn : sprites)
        scene->addChild(spriteFor(drawn));
    director->runWithScene(scene);
    director->mainLoop();

    SDL_Surface* frame = backend->offscreenSurface();
    ASSERT_NE(frame, nullptr);
    for (const Drawn& drawn : sprites) {
        // Inside the 60 x 40 sprite, along its long side whichever way it is turned (so a quarter turn
        // drawn upright misses).
        const Point along = drawn.placement == Placement::QuarterTurn ? Point(0, 22) : Point(22, 0);
        for (const Point offset : {Point(0, 0), along, Point(0, 0) - along}) {
            const Point pixel = pixelOf(drawn.at + offset);
            Uint8 r = 0, g = 0, b = 0;
            const auto* row = static_cast<const Uint8*>(frame->pixels) + static_cast<int>(pixel.y) * frame->pitch;
            SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[static_cast<int>(pixel.x)], frame->format, &r, &g, &b);
            const ColorRGBA8 want = expected(drawn.look);
            const int tolerance = 10;
            EXPECT_TRUE(std::abs(r - want.r) <= tolerance && std::abs(g - want.g) <= tolerance &&
                        std::abs(b - want.b) <= tolerance)
                << drawn.what << " at (" << pixel.x << ", " << pixel.y << "): got " << int(r) << "," << int(g) << ","
                << int(b) << ", expected " << int(want.r) << "," << int(want.g) << "," << int(want.b);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FrameSizes, SdlDrawPaths, ::testing::ValuesIn(kFrames),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A sprite turned a quarter keeps its picture turned with it: a bar red on its left half and blue on
// its right, turned 90 degrees clockwise, is red above and blue below (turned 270, the other way).
TEST_P(SdlDrawPaths, QuarterTurnsTurnThePicture)
{
    bootAt(Size(GetParam().width, GetParam().width * 960 / 720));
    const int width = 60, height = 40;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x < width / 2 ? 255 : 0), 0,
                                     static_cast<std::uint8_t>(x < width / 2 ? 0 : 255), 255});
    }
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(kBackground));
    const struct { float rotation; Point at; bool redAbove; } turns[] = {
        {90, Point(200, 480), true}, {270, Point(360, 480), false}, {-90, Point(520, 480), false}};
    for (const auto& turn : turns) {
        Sprite* bar = Sprite::createWithTexture(Texture2D::createWithPixels(width, height, rgba, "bar"));
        bar->setPosition(turn.at);
        bar->setRotation(turn.rotation);
        scene->addChild(bar);
    }
    director->runWithScene(scene);
    director->mainLoop();

    SDL_Surface* frame = backend->offscreenSurface();
    ASSERT_NE(frame, nullptr);
    for (const auto& turn : turns) {
        for (const bool above : {true, false}) {
            const Point pixel = pixelOf(turn.at + Point(0, above ? 18 : -18));
            Uint8 r = 0, g = 0, b = 0;
            const auto* row = static_cast<const Uint8*>(frame->pixels) + static_cast<int>(pixel.y) * frame->pitch;
            SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[static_cast<int>(pixel.x)], frame->format, &r, &g, &b);
            const bool red = above == turn.redAbove;
            EXPECT_TRUE(red ? (r > 200 && b < 50) : (b > 200 && r < 50))
                << "turned " << turn.rotation << ", " << (above ? "above" : "below") << " the centre: got " << int(r)
                << "," << int(g) << "," << int(b) << ", expected " << (red ? "red" : "blue");
        }
    }
}

// A band whose height is 0 (a header the layout leaves out) draws nothing, not a line of one pixel.
TEST_P(SdlDrawPaths, ABandOfNoHeightDrawsNothing)
{
    bootAt(Size(GetParam().width, GetParam().width * 960 / 720));
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(kBackground));
    LayerColor* band = LayerColor::create(ColorRGBA8(160, 200, 209, 255), 720, 0);
    band->setPosition(0, 960);
    scene->addChild(band);
    LayerColor* thin = LayerColor::create(ColorRGBA8(160, 200, 209, 255), 0, 300);
    thin->setPosition(360, 300);
    scene->addChild(thin);
    director->runWithScene(scene);
    director->mainLoop();

    SDL_Surface* frame = backend->offscreenSurface();
    ASSERT_NE(frame, nullptr);
    for (const Point design : {Point(100, 959.9f), Point(600, 959.9f), Point(360, 450)}) {
        const Point pixel = pixelOf(design);
        Uint8 r = 0, g = 0, b = 0;
        const auto* row = static_cast<const Uint8*>(frame->pixels) + static_cast<int>(pixel.y) * frame->pitch;
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[static_cast<int>(pixel.x)], frame->format, &r, &g, &b);
        EXPECT_TRUE(r == kBackground.r && g == kBackground.g && b == kBackground.b)
            << "at (" << pixel.x << ", " << pixel.y << "): got " << int(r) << "," << int(g) << "," << int(b);
    }
}
