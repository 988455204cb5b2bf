// A label of several lines drawn on the SDL offscreen renderer at frame scales below and above the
// design: in the frame, its lines are one line-skip of the font apart at that scale, and none reaches
// into the next.

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/resources/FontRenderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "sdl_offscreen_fixture.h"

using namespace engine;

namespace {

class SdlTextLines : public SdlOffscreenFixture {};

// The rows of the frame with ink in them, as runs [first, last] from the top.
struct Band {
    int first, last;
};

std::vector<Band> inkedBands(const SDL_Surface& frame)
{
    std::vector<Band> bands;
    bool inBand = false;
    for (int y = 0; y < frame.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame.pixels) +
                                                          static_cast<std::size_t>(y) * frame.pitch);
        bool inked = false;
        for (int x = 0; x < frame.w && !inked; ++x) {
            Uint8 r = 0, g = 0, b = 0;
            SDL_GetRGB(row[x], frame.format, &r, &g, &b);
            inked = g > 96;
        }
        if (inked && !inBand)
            bands.push_back({y, y});
        else if (inked)
            bands.back().last = y;
        inBand = inked;
    }
    return bands;
}

} // namespace

TEST_F(SdlTextLines, LinesAreALineSkipApartAtEveryScale)
{
    // Capitals without round tops or descenders, the same on each line, so each line's ink starts at
    // the same height above its baseline.
    const std::string line = "HIT THE LIFT";
    const int lines = 3;
    const float fontSize = 40;
    // The font's line skip in points, from the layout alone: what one more line adds to the box.
    FontRenderer* fonts = FontRenderer::getInstance();
    const int oneLine = fonts->render(line, "", fontSize, Size::ZERO, TextHAlignment::Center, TextVAlignment::Top).height;
    const int twoLines =
        fonts->render(line + "\n" + line, "", fontSize, Size::ZERO, TextHAlignment::Center, TextVAlignment::Top).height;
    const float lineSkip = static_cast<float>(twoLines - oneLine);
    ASSERT_GT(lineSkip, fontSize * 0.9f);

    const struct {
        float pixelsPerPoint;
    } scales[] = {{0.75f}, {1.5f}, {2}};
    for (const auto& s : scales) {
        SCOPED_TRACE(std::to_string(s.pixelsPerPoint) + " pixels a point");
        bootAt(Size(720 * s.pixelsPerPoint, 960 * s.pixelsPerPoint));
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(ColorRGBA8(0, 0, 0, 255)));
        Label* label = Label::create(line + "\n" + line + "\n" + line, "", fontSize);
        ASSERT_NE(label, nullptr);
        label->setPosition(Point(360, 480));
        scene->addChild(label);
        director->runWithScene(scene);
        director->mainLoop();

        const SDL_Surface* frame = backend->offscreenSurface();
        ASSERT_NE(frame, nullptr);
        const std::vector<Band> bands = inkedBands(*frame);
        ASSERT_EQ(bands.size(), static_cast<std::size_t>(lines)) << "lines run into each other";
        const float skip = lineSkip * s.pixelsPerPoint;
        for (int i = 1; i < lines; ++i) {
            EXPECT_NEAR(bands[i].first - bands[i - 1].first, skip, 1.5) << "line " << i + 1;
            EXPECT_LT(bands[i - 1].last, bands[i].first) << "line " << i << " reaches into line " << i + 1;
        }
        // The block of lines stands where the label was put, the frame's middle.
        const float middle = (bands.front().first + bands.back().last) / 2.0f;
        EXPECT_NEAR(middle, frame->h / 2.0f, skip / 2) << "the block of lines is where the label is";
    }
}
