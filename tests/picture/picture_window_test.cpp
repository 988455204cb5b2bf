// A real window on SDL's software renderer, resized by the player: the frame it shows is the frame,
// scaled to the window (or set between bars), with its additive and half-transparent pixels, and not
// the frame's pixels copied one to one into a corner. A window above the design size draws on the
// design canvas, made in the window surface's format, which has no alpha: the art keeps its own.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/director/Director.h"
#include "engine/director/EngineShutdown.h"
#include "engine/renderer/Texture2D.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageDecoder.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "quibo_process.h"
#include "support/SdlDirector.h"
#include "support/TempDir.h"

using namespace engine;

// The window's video driver starts D-Bus, which keeps an allocation for the life of the process; the
// leak checker would count it as this program's.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

namespace {

const ColorRGBA8 kQuadrants[4] = {{200, 40, 40, 255}, {40, 200, 40, 255}, {40, 40, 200, 255}, {200, 200, 40, 255}};

struct WindowCase {
    const char* name;
    int frameWidth, frameHeight;     // of the design's shape
    int windowWidth, windowHeight;   // the frame's window, after the player resized it
    bool openedAtItsSize = false;    // or as it opened (a page's canvas, sized before the game starts)
};

const WindowCase kWindows[] = {
    {"Enlarged", 360, 480, 720, 960},
    {"Shrunk", 360, 480, 270, 360},
    {"WithBars", 360, 480, 360, 600},
    {"AboveTheDesignOnTheCanvas", 1080, 1440, 1080, 1440},
    {"OpenedWithBars", 360, 480, 360, 600, true},
};

class ResizedWindow : public ::testing::TestWithParam<WindowCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.isRunning()) << "no X server for the window: " << display.problem();
        setenv("DISPLAY", display.name().c_str(), 1);
        Director::purge();
        TextureCache::purge();
        SdlBackend::Options options;
        options.video = SdlBackend::Video::Window;
        options.renderer = SdlBackend::RendererChoice::Software;
        options.frameSize = Size(static_cast<float>(GetParam().frameWidth), static_cast<float>(GetParam().frameHeight));
        options.audio = false;
        options.vsync = false;
        if (GetParam().openedAtItsSize)
            options.windowSize = Size(static_cast<float>(GetParam().windowWidth), static_cast<float>(GetParam().windowHeight));
        backend = installSdlBackend(options);
        ASSERT_NE(backend, nullptr);
        director = Director::getInstance();
    }

    void TearDown() override { engine::shutDownEngine(); }

    // Resizes the window as the player would and waits until the renderer has taken the new size.
    bool resize(int width, int height)
    {
        SDL_SetWindowSize(SDL_RenderGetWindow(backend->sdlRenderer()), width, height);
        return hasOutputSize(width, height);
    }

    // Waits until the renderer draws at this size.
    bool hasOutputSize(int width, int height)
    {
        for (int tries = 0; tries < 200; ++tries) {
            backend->pollEvents(*director);
            int outputWidth = 0, outputHeight = 0;
            SDL_GetRendererOutputSize(backend->sdlRenderer(), &outputWidth, &outputHeight);
            if (outputWidth == width && outputHeight == height)
                return true;
            SDL_Delay(10);
        }
        return false;
    }

    Scene* quadrantsWithAGlow()
    {
        Scene* scene = Scene::create();
        for (int i = 0; i < 4; ++i) {
            LayerColor* quarter = LayerColor::create(kQuadrants[i], 360, 480);
            quarter->setPosition(static_cast<float>(i % 2) * 360, static_cast<float>(i / 2) * 480);
            scene->addChild(quarter);
        }
        // An additive glow at half alpha over the lower left quarter.
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < 100 * 100; ++i)
            rgba.insert(rgba.end(), {110, 110, 110, 128});
        Sprite* glow = Sprite::createWithTexture(Texture2D::createWithPixels(100, 100, rgba, "glow"));
        glow->setBlendMode(BlendMode::Additive);
        glow->setPosition(180, 240);
        scene->addChild(glow);
        return scene;
    }

    desktoptest::VirtualDisplay display{"1200x1600x24"};
    testsupport::TempDir temp;
    SdlBackend* backend = nullptr;
    Director* director = nullptr;
};

} // namespace

TEST_P(ResizedWindow, ShowsTheWholeFrameScaledWithItsBlending)
{
    const WindowCase& window = GetParam();
    ASSERT_TRUE(window.openedAtItsSize ? hasOutputSize(window.windowWidth, window.windowHeight)
                                       : resize(window.windowWidth, window.windowHeight));
    director->runWithScene(quadrantsWithAGlow());
    director->mainLoop();
    director->mainLoop();

    const std::string path = temp.path() + "window.png";
    ASSERT_TRUE(backend->saveScreenshot(path));
    const auto bytes = FileUtils::getInstance()->readFile(path);
    ASSERT_TRUE(bytes.has_value());
    DecodedImage image;
    ASSERT_TRUE(decodeImage(*bytes, image));
    ASSERT_EQ(image.width, GetParam().frameWidth);
    ASSERT_EQ(image.height, GetParam().frameHeight);

    struct Probe {
        const char* what;
        int x, y;   // pixels of a 360 x 480 frame, top left origin
        ColorRGBA8 expected;
    };
    const int scale = GetParam().frameWidth / 360;
    const ColorRGBA8 lowerLeft = kQuadrants[0];
    const Probe probes[] = {
        {"lower left quarter", 40, 440, kQuadrants[0]},
        {"lower right quarter", 320, 440, kQuadrants[1]},
        {"upper left quarter", 40, 40, kQuadrants[2]},
        {"upper right quarter", 320, 40, kQuadrants[3]},
        {"the glow, added", 80, 360,
         ColorRGBA8(static_cast<std::uint8_t>(lowerLeft.r + 55), static_cast<std::uint8_t>(lowerLeft.g + 55),
                    static_cast<std::uint8_t>(lowerLeft.b + 55), 255)},
    };
    for (const Probe& probe : probes) {
        const std::uint8_t* pixel =
            &image.rgba[(static_cast<std::size_t>(probe.y * scale) * image.width + probe.x * scale) * 4];
        const int tolerance = 10;
        EXPECT_TRUE(std::abs(pixel[0] - probe.expected.r) <= tolerance &&
                    std::abs(pixel[1] - probe.expected.g) <= tolerance &&
                    std::abs(pixel[2] - probe.expected.b) <= tolerance)
            << probe.what << " at (" << probe.x << ", " << probe.y << "): got " << int(pixel[0]) << "," << int(pixel[1])
            << "," << int(pixel[2]) << ", expected " << int(probe.expected.r) << "," << int(probe.expected.g) << ","
            << int(probe.expected.b);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, ResizedWindow, ::testing::ValuesIn(kWindows),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });
