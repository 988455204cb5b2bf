// The offscreen renderer draws the frame a window would show: a sprite, a rotated sprite, a number
// label and clipped bars land where the design puts them, read back from the saved PNG.

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/renderer/Texture2D.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageDecoder.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "sdl_offscreen_fixture.h"

using namespace engine;

namespace {

// Each element gets a colour of its own, so the colour found at a probe tells which element is
// there. Any two of them must differ by more than the tolerance of near() in at least one channel,
// or a wrong element would pass for the right one.
const ColorRGBA8 kBackground(20, 20, 40, 255);
const ColorRGBA8 kRed(230, 30, 30, 255), kGreen(30, 200, 60, 255), kBlue(0, 0, 255, 255);
const ColorRGBA8 kYellow(255, 255, 0, 255), kMagenta(255, 0, 255, 255), kCyan(0, 255, 255, 255);
const ColorRGBA8 kGrey(128, 128, 128, 255);

// Rows follow one another without padding, four bytes a pixel, so the result holds width * height
// * 4 bytes.
std::vector<std::uint8_t> solid(int width, int height, const ColorRGBA8& color)
{
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i)
        rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
    return rgba;
}

Sprite* solidSprite(int width, int height, const ColorRGBA8& color)
{
    return Sprite::createWithTexture(Texture2D::createWithPixels(width, height, solid(width, height, color), "solid"));
}

// Ten 20 × 30 digit cells; '3' is blue, '1' yellow, the others grey.
std::string writeDigitAtlas(const std::string& directory)
{
    // The sheet is 200 × 30 pixels. Pixels are written row by row, so each row crosses all ten
    // cells before the next begins; digit 3 takes columns 60 to 79.
    const int cell = 20, height = 30;
    std::vector<std::uint8_t> rgba;
    for (int row = 0; row < height; ++row) {
        for (int digit = 0; digit < 10; ++digit) {
            // Only the digits of the label "31" stand out; a label that picked another cell would
            // show grey and fail its probe.
            const ColorRGBA8 color = digit == 3 ? kBlue : digit == 1 ? kYellow : kGrey;
            for (int x = 0; x < cell; ++x)
                rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
        }
    }
    // The name is appended as it is, so `directory` has to end with a separator.
    const std::string path = directory + "digits.png";
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
    // function returns a string.
    EXPECT_TRUE(encodePng(path, cell * 10, height, rgba));
    return path;
}

// `window` and `bar` are both in design points. The window becomes the stencil and the bar the
// clipped child; inverted, the bar shows only outside the window.
ClippingNode* clippedBar(const Rect& window, const Rect& bar, const ColorRGBA8& color, bool inverted)
{
    LayerColor* stencil = LayerColor::create(ColorRGBA8(255, 255, 255, 255), window.size.width, window.size.height);
    stencil->setPosition(window.origin);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(inverted);
    LayerColor* fill = LayerColor::create(color, bar.size.width, bar.size.height);
    fill->setPosition(bar.origin);
    clip->addChild(fill);
    return clip;
}

struct Probe {
    const char* what;
    Point design;
    ColorRGBA8 expected;
};

// Each element once at its place, once where it would be if it were misplaced.
const Probe kProbes[] = {
    {"sprite centre", {150, 800}, kRed},
    {"right of the sprite", {190, 800}, kBackground},
    {"rotated bar, down-right arm", {500 + 35 * 0.7071f, 800 - 35 * 0.7071f}, kGreen},
    {"rotated bar, up-left arm", {500 - 35 * 0.7071f, 800 + 35 * 0.7071f}, kGreen},
    {"where the bar would be unrotated", {535, 800}, kBackground},
    {"label, first digit '3'", {110, 315}, kBlue},
    {"label, second digit '1'", {130, 315}, kYellow},
    {"after the label", {150, 315}, kBackground},
    {"clipped bar inside its window", {360, 120}, kMagenta},
    {"clipped bar left of its window", {200, 120}, kBackground},
    {"clipped bar right of its window", {520, 120}, kBackground},
    {"inverted clip, the hole", {360, 220}, kBackground},
    {"inverted clip, left of the hole", {250, 220}, kCyan},
    {"inverted clip, right of the hole", {480, 220}, kCyan},
};

// Compares red, green and blue and leaves alpha out. The bytes are promoted to int before the
// subtraction, so a negative difference reaches std::abs intact.
bool near(const std::uint8_t* pixel, const ColorRGBA8& color)
{
    const int tolerance = 12;
    return std::abs(pixel[0] - color.r) <= tolerance && std::abs(pixel[1] - color.g) <= tolerance &&
           std::abs(pixel[2] - color.b) <= tolerance;
}

struct ScreenshotCase {
    // Also becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    bool copies;          // axis-aligned quads as copies, or through SDL_RenderGeometry
    float frameWidth;     // of the design's shape; above 720 the frame is drawn at the design size and stretched
};

const ScreenshotCase kScreenshotCases[] = {
    {"Copies", true, 540},
    {"Geometry", false, 540},
    {"CopiesOnTheDesignCanvas", true, 1440},
    {"CopiesOnTheDesignCanvasAtOneAndAHalf", true, 1080},
};

// Both ways the software renderer can draw quads must give the same picture, and so must a frame
// bigger than the design, drawn at the design size and stretched.
class SdlScreenshot : public SdlOffscreenFixture, public ::testing::WithParamInterface<ScreenshotCase> {
protected:
    Scene* buildScene()
    {
        Scene* scene = Scene::create();
        // Added first so that it lies under the other elements; the probes beside them expect this
        // colour.
        scene->addChild(LayerColor::create(kBackground));

        Sprite* sprite = solidSprite(40, 40, kRed);
        sprite->setPosition(150, 800);
        scene->addChild(sprite);

        Sprite* rotated = solidSprite(100, 20, kGreen);
        rotated->setPosition(500, 800);
        // The bar reaches 50 points from its centre, so the probes 35 points along each arm are
        // inside it. The point (535, 800) is inside the unrotated bar, but about 25 points off the
        // axis of the turned one, whose half height is 10.
        rotated->setRotation(45);
        scene->addChild(rotated);

        // With '0' as the first character, '3' takes cell 3 and '1' cell 1. The cells are drawn at
        // x 100 to 120 and 120 to 140, so the probe at 150 is past the end.
        LabelAtlas* label = LabelAtlas::create("31", writeDigitAtlas(temp.path()), 20, 30, '0');
        label->setPosition(100, 300);
        scene->addChild(label);

        // The bar spans x 160 to 560 and its window 260 to 460, so the probes at 200 and 520 hit
        // the bar's colour if clipping fails. In the inverted one below, the hole is 310 to 410 in
        // a bar from 210 to 510.
        scene->addChild(clippedBar(Rect(260, 100, 200, 40), Rect(160, 100, 400, 40), kMagenta, false));
        scene->addChild(clippedBar(Rect(310, 200, 100, 40), Rect(210, 200, 300, 40), kCyan, true));
        return scene;
    }
};

} // namespace

TEST_P(SdlScreenshot, ShowsEachElementAtItsPlace)
{
    const ScreenshotCase& shot = GetParam();
    // SetUp has already booted at 540. Booting again replaces the backend, so it has to come
    // before the quad setting and the scene.
    if (shot.frameWidth != 540)
        bootAt(Size(shot.frameWidth, shot.frameWidth * 960 / 720));
    backend->setCopyAxisAlignedQuads(shot.copies);
    director->runWithScene(buildScene());
    director->mainLoop();

    const std::string path = temp.path() + "frame.png";
    ASSERT_TRUE(backend->saveScreenshot(path));
    const auto bytes = FileUtils::getInstance()->readFile(path);
    ASSERT_TRUE(bytes.has_value());
    DecodedImage image;
    ASSERT_TRUE(decodeImage(*bytes, image));
    // The saved picture has the frame's size, not the design's: 1440 × 1920 for the widest case.
    // The check also keeps the pixel index below inside the decoded data.
    ASSERT_EQ(image.width, static_cast<int>(shot.frameWidth));
    ASSERT_EQ(image.height, static_cast<int>(frameHeight));

    for (const Probe& probe : kProbes) {
        const Point at = pixelOf(probe.design);
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        // In the 540 × 720 frame, design point (150, 800) maps to (112.5, 120), cut to pixel (112,
        // 120), whose bytes start at (120 * 540 + 112) * 4 = 259648.
        const std::uint8_t* pixel = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
        EXPECT_TRUE(near(pixel, probe.expected))
            << probe.what << " at pixel (" << x << ", " << y << "): got " << int(pixel[0]) << "," << int(pixel[1])
            << "," << int(pixel[2]) << ", expected " << int(probe.expected.r) << "," << int(probe.expected.g) << ","
            << int(probe.expected.b);
    }
    EXPECT_GT(backend->lastDrawCalls(), 0u);
}

INSTANTIATE_TEST_SUITE_P(QuadPaths, SdlScreenshot, ::testing::ValuesIn(kScreenshotCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SdlOffscreenFixture, ScreenshotIntoAMissingDirectoryFails)
{
    // A frame is drawn first, so that the missing directory is what makes the save fail.
    director->runWithScene(Scene::create());
    director->mainLoop();
    EXPECT_FALSE(backend->saveScreenshot(temp.path() + "no-such-directory/frame.png"));
}
