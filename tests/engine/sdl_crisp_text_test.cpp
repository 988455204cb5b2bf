// Text rasterised at the frame's pixel size reaches the frame texel for pixel at every frame size,
// whole-numbered or not, and wherever the layout puts it: its quad lands on whole pixels, so no
// filter (the design canvas's stretch above the design, a scaled copy below it) spreads a glyph's
// edge over two pixels.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/renderer/TexelSnap.h"
#include "engine/resources/FontRenderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "sdl_offscreen_fixture.h"

using namespace engine;

namespace {

struct TextCase {
    const char* name;
    float width;   // of the frame, in the design's shape
};

const TextCase kSizes[] = {
    {"BelowTheDesign", 540}, {"AtTheDesign", 720}, {"AboveByAFraction", 810}, {"AboveByTwo", 1440},
};

void PrintTo(const TextCase& size, std::ostream* out)
{
    *out << size.name;
}

class SdlCrispText : public SdlOffscreenFixture, public ::testing::WithParamInterface<TextCase> {};

int greyAt(const SDL_Surface& frame, int x, int y)
{
    if (x < 0 || y < 0 || x >= frame.w || y >= frame.h)
        return -1;
    const auto* row = static_cast<const Uint8*>(frame.pixels) + static_cast<std::size_t>(y) * frame.pitch;
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], frame.format, &r, &g, &b);
    return g;
}

// The largest difference between the text's coverage and the frame's pixels with the text's first
// texel at (left, top): white text over black shows its coverage as the grey of each pixel.
int worstDifference(const SDL_Surface& frame, const RenderedText& text, int left, int top)
{
    int worst = 0;
    for (int y = 0; y < text.pixelsHigh; ++y) {
        for (int x = 0; x < text.pixelsWide; ++x) {
            const int coverage = text.rgba[(static_cast<std::size_t>(y) * text.pixelsWide + x) * 4 + 3];
            const int grey = greyAt(frame, left + x, top + y);
            worst = std::max(worst, grey < 0 ? 255 : std::abs(grey - coverage));
        }
    }
    return worst;
}

} // namespace

TEST_P(SdlCrispText, TextLandsTexelForPixel)
{
    const float width = GetParam().width;
    bootAt(Size(width, width * 960 / 720));
    const std::string words = "This room, To be careful? What";
    const float fontSize = 27;
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(ColorRGBA8(0, 0, 0, 255)));
    // A third of a point off the grid, so the quad falls between pixels at every scale.
    const Point at(360.37f, 480.29f);
    Label* label = Label::create(words, "", fontSize);
    ASSERT_NE(label, nullptr);
    label->setPosition(at);
    scene->addChild(label);
    director->runWithScene(scene);
    director->mainLoop();

    SDL_Surface* frame = backend->offscreenSurface();
    ASSERT_NE(frame, nullptr);
    const RenderedText text = FontRenderer::getInstance()->render(words, "", fontSize, Size::ZERO,
                                                                  TextHAlignment::Center, TextVAlignment::Top,
                                                                  scale);
    ASSERT_GT(text.pixelsWide, 0);
    const Size box = label->getContentSize();
    const Point topLeft = pixelOf(Point(at.x - box.width / 2, at.y + box.height / 2));
    // Somewhere within a pixel of where the layout puts it, every texel is one pixel of the frame.
    int best = 255;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx)
            best = std::min(best, worstDifference(*frame, text, static_cast<int>(topLeft.x) + dx,
                                                  static_cast<int>(topLeft.y) + dy));
    }
    EXPECT_LE(best, 2) << "the text is softened or misplaced at " << scale << " pixels a point";
}

INSTANTIATE_TEST_SUITE_P(FrameSizes, SdlCrispText, ::testing::ValuesIn(kSizes),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A span within a pixel of the texels' length is put on whole pixels, either way round; a span that
// is text drawn scaled (more than a pixel off) is left for the filter.
TEST(TexelSnap, SnapsOnlyTextAtItsOwnSize)
{
    const struct { PixelSpan span; float texels; PixelSpan snapped; } cases[] = {
        {{10.4f, 348.0f}, 338, {10, 348}},
        {{10.6f, 348.1f}, 338, {11, 349}},
        {{348.0f, 10.4f}, 338, {348, 10}},     // the texture runs the other way
        {{10.4f, 420.0f}, 338, {10.4f, 420}},  // scaled up by a fifth: filtered
        {{10.4f, 11.0f}, 0, {10.4f, 11}},      // no texels
        {{10.4f, 348.0f}, std::nanf(""), {10.4f, 348}},
    };
    for (const auto& c : cases) {
        const PixelSpan got = snapToTexels(c.span, c.texels);
        EXPECT_FLOAT_EQ(got.from, c.snapped.from) << c.span.from << " to " << c.span.to;
        EXPECT_FLOAT_EQ(got.to, c.snapped.to) << c.span.from << " to " << c.span.to;
    }
}
