// Frames that would show what is on screen already are not presented, on the real SDL backend
// offscreen and in a window under Xvfb (software renderer, vsync asked, so a frame kept waits for
// the next one to be due): a still scene presents nothing, each kind of change presents the frame
// it happens in and no other, and the pixels of a still scene are those every frame drawn shows;
// the real program's scripted screenshots and --screenshot are the same to the pixel either way.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/director/Director.h"
#include "engine/director/EngineShutdown.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/renderer/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "quibo_process.h"
#include "support/SdlDirector.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

constexpr int kStillFrames = 12;

std::vector<std::uint8_t> checker(int size, std::uint8_t light)
{
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::uint8_t v = ((x / 8 + y / 8) % 2) ? light : 40;
            rgba.insert(rgba.end(), {v, 80, static_cast<std::uint8_t>(255 - v), 255});
        }
    return rgba;
}

// A touch moves the sprite to where it lands.
struct Mover : TouchDelegate {
    Node* moved = nullptr;
    bool onTouchBegan(Touch* touch) override
    {
        moved->setPosition(touch->getLocation());
        return true;
    }
};

// Whether two pictures hold the very same pixels; empty when either cannot be read.
std::string pixelsApart(const std::string& a, const std::string& b)
{
    SDL_Surface* first = IMG_Load(a.c_str());
    SDL_Surface* second = IMG_Load(b.c_str());
    std::string problem;
    if (!first || !second) {
        problem = "cannot read the pictures";
    } else {
        SDL_Surface* one = SDL_ConvertSurfaceFormat(first, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_Surface* two = SDL_ConvertSurfaceFormat(second, SDL_PIXELFORMAT_RGBA32, 0);
        if (one->w != two->w || one->h != two->h)
            problem = "sizes differ";
        for (int y = 0; problem.empty() && y < one->h; ++y)
            if (std::memcmp(static_cast<const char*>(one->pixels) + y * one->pitch,
                            static_cast<const char*>(two->pixels) + y * two->pitch, static_cast<std::size_t>(one->w) * 4) != 0)
                problem = "row " + std::to_string(y) + " differs";
        SDL_FreeSurface(one);
        SDL_FreeSurface(two);
    }
    SDL_FreeSurface(first);
    SDL_FreeSurface(second);
    return problem;
}

struct StillScene {
    Scene* scene = nullptr;
    Sprite* sprite = nullptr;
    Texture2D* texture = nullptr;
};

class StillFrames : public ::testing::TestWithParam<SdlBackend::Video> {
protected:
    void SetUp() override
    {
        if (window()) {
            ASSERT_TRUE(display.isRunning()) << "no X server for the window: " << display.problem();
            setenv("DISPLAY", display.name().c_str(), 1);
        }
        Director::purge();
        TextureCache::purge();
        SdlBackend::Options options;
        options.video = GetParam();
        options.renderer = SdlBackend::RendererChoice::Software;
        options.frameSize = Size(360, 480);
        options.audio = false;
        options.vsync = true;   // the window paces its frames, drawn or kept
        backend = installSdlBackend(options);
        ASSERT_NE(backend, nullptr);
        director = Director::getInstance();
        director->setDrawEveryFrame(false);   // whatever the environment asks: this is the test of skipping

        still.scene = Scene::create();
        still.scene->addChild(LayerColor::create(ColorRGBA8(30, 60, 90, 255), 720, 960));
        still.texture = Texture2D::createWithPixels(64, 64, checker(64, 220), "checker");
        still.sprite = Sprite::createWithTexture(still.texture);
        still.sprite->setPosition(200, 300);
        still.scene->addChild(still.sprite);
        director->runWithScene(still.scene);
        mover.moved = still.sprite;
        director->getTouchDispatcher()->addTargetedDelegate(&mover, 0, true);
        // The first frames are drawn (a new surface, then the window's own events as it opens);
        // from there on the scene stands still.
        step(10);
    }

    void TearDown() override
    {
        if (director)
            director->getTouchDispatcher()->removeDelegate(&mover);
        engine::shutDownEngine();
    }

    bool window() const { return GetParam() == SdlBackend::Video::Window; }

    void step(int frames)
    {
        for (int i = 0; i < frames; ++i)
            director->mainLoop();
    }

    // Presents while `frames` frames run.
    unsigned long presentsOver(int frames)
    {
        const unsigned long before = backend->presentedFrames();
        step(frames);
        return backend->presentedFrames() - before;
    }

    desktoptest::VirtualDisplay display{"800x800x24"};
    testsupport::TempDir temp;
    SdlBackend* backend = nullptr;
    Director* director = nullptr;
    StillScene still;
    Mover mover;
};

// The changes, made one after the other on the same scene.
struct Change {
    const char* name;
    std::function<void(StillScene&)> make;   // between two frames
    bool windowOnly = false;
};

const Change kChanges[] = {
    {"SpriteMoved", [](StillScene& s) { s.sprite->setPosition(201, 300); }},
    {"SpriteFaded", [](StillScene& s) { s.sprite->setOpacity(200); }},
    {"SpriteTinted", [](StillScene& s) { s.sprite->setColor(ColorRGB8(255, 200, 200)); }},
    {"TexturePixelsReplaced", [](StillScene& s) { s.texture->replacePixels(64, 64, checker(64, 120)); }},
    {"AnotherTextureOfTheSameSize",
     [](StillScene& s) { s.sprite->setTexture(Texture2D::createWithPixels(64, 64, checker(64, 220), "again")); }},
    {"ViewInvalidated", [](StillScene&) { Director::getInstance()->invalidateFrame(); }},
    {"Touched",
     [](StillScene&) {
         SDL_Event down{};
         down.button = SDL_MouseButtonEvent{SDL_MOUSEBUTTONDOWN, 0, 0, 0, SDL_BUTTON_LEFT, SDL_PRESSED, 1, 0, 100, 100};
         SDL_PushEvent(&down);
     }},
    {"SpriteHidden", [](StillScene& s) { s.sprite->setVisible(false); }},
    {"WindowResized",
     [](StillScene&) {
         auto* sdl = static_cast<SdlBackend*>(Director::getInstance()->getBackend());
         SDL_Window* shown = SDL_RenderGetWindow(sdl->sdlRenderer());
         SDL_SetWindowSize(shown, 400, 520);
         SDL_Delay(100);   // the X server's answer comes back as window events
     },
     true},
};

TEST_P(StillFrames, AStillSceneIsPresentedNoMore)
{
    EXPECT_EQ(presentsOver(kStillFrames), 0u);
    EXPECT_EQ(director->getTotalFrames(), 10u + kStillFrames) << "the frames still run";
}

TEST_P(StillFrames, EachChangeIsPresentedInTheFrameItHappensAndNoOther)
{
    for (const Change& change : kChanges) {
        if (change.windowOnly && !window())
            continue;
        SCOPED_TRACE(change.name);
        ASSERT_EQ(presentsOver(kStillFrames), 0u) << "still before the change";
        change.make(still);
        EXPECT_EQ(presentsOver(1), 1u) << "the frame of the change is presented";
        EXPECT_EQ(presentsOver(kStillFrames), 0u) << "and the scene is still again";
    }
}

// A timer set on a still scene fires half a second on, and the frame it fires in is presented.
TEST_P(StillFrames, ATimerFiringOnAStillSceneIsPresentedInItsFrame)
{
    still.sprite->runAction(Sequence::create({DelayTime::create(0.5f), Hide::create()}));
    int frames = 0;
    unsigned long presents = 0;
    while (still.sprite->isVisible() && frames < 60) {
        presents = presentsOver(1);
        ++frames;
        if (still.sprite->isVisible()) {
            ASSERT_EQ(presents, 0u) << "frame " << frames << ", before the timer fired";
        }
    }
    ASSERT_FALSE(still.sprite->isVisible()) << "the timer never fired";
    EXPECT_EQ(presents, 1u) << "the frame it fired in";
    EXPECT_NEAR(frames, 30, 1) << "the timer keeps its time: half a second of 1/60 s frames";
}

TEST_P(StillFrames, EveryFrameIsPresentedWhenAsked)
{
    director->setDrawEveryFrame(true);
    EXPECT_EQ(presentsOver(kStillFrames), static_cast<unsigned long>(kStillFrames));
}

// What a screenshot of the still scene holds is what drawing every frame shows.
TEST_P(StillFrames, TheStillPictureIsTheOneEveryFrameDraws)
{
    step(kStillFrames);
    const std::string kept = temp.path() + "/kept.png";
    ASSERT_TRUE(backend->saveScreenshot(kept));
    director->setDrawEveryFrame(true);
    step(2);
    const std::string drawn = temp.path() + "/drawn.png";
    ASSERT_TRUE(backend->saveScreenshot(drawn));
    EXPECT_EQ(pixelsApart(kept, drawn), "");
}

INSTANTIATE_TEST_SUITE_P(Videos, StillFrames, ::testing::Values(SdlBackend::Video::Offscreen, SdlBackend::Video::Window),
                         [](const ::testing::TestParamInfo<SdlBackend::Video>& param) {
                             return param.param == SdlBackend::Video::Window ? "Window" : "Offscreen";
                         });

// The real program on the same script, once drawing only the frames that change and once every
// frame: each screenshot (the title moving, the options over it, the still room select, room 00's
// speech) and the one --screenshot takes at the end hold the same pixels.
const char* const kTour = R"(
wait-for scene 0
wait 30
screenshot title.png
tap 50 911
wait 45
screenshot options.png
key back
wait 12
tap 227 177
wait-for scene 1
wait 60
screenshot select.png
wait 60
screenshot select-later.png
tap 157 661
wait-for scene 3
wait 90
screenshot speech.png
quit
)";

class StillProgram : public StillFrames {
protected:
    void SetUp() override
    {
        if (desktoptest::quiboExecutable().empty())
            GTEST_SKIP() << "built without the quibo program";
        if (window()) {
            ASSERT_TRUE(display.isRunning()) << "no X server for the window: " << display.problem();
        }
    }
    void TearDown() override {}

    std::string run(const char* everyFrame)
    {
        const std::string work = temp.path() + "/every-" + everyFrame;
        std::filesystem::create_directories(work);
        desktoptest::writeFile(work + "/tour.txt", kTour);
        std::vector<std::string> environment = {"SDL_AUDIODRIVER=dummy", std::string("QUIBO_DRAW_EVERY_FRAME=") + everyFrame};
        if (window()) {
            const char* asan = std::getenv("ASAN_OPTIONS");
            environment.push_back("DISPLAY=" + display.name());
            environment.push_back("QUIBO_RENDERER=software");
            environment.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0");
        }
        const desktoptest::ProcessResult result = desktoptest::runProcess(
            desktoptest::quiboExecutable(),
            {"--video", window() ? "window" : "offscreen", "--fixed-step", "--seed", "1", "--size", "540x720", "--lang",
             "en", "--data-dir", work + "/data", "--script", work + "/tour.txt", "--screenshot", work + "/last.png"},
            work, environment);
        EXPECT_EQ(result.status, 0) << result.err;
        return work;
    }
};

TEST_P(StillProgram, TakesTheSameScreenshotsWhetherEveryFrameIsDrawnOrNot)
{
    const std::string skipping = run("0");
    const std::string every = run("1");
    for (const char* shot : {"title", "options", "select", "select-later", "speech", "last"}) {
        SCOPED_TRACE(shot);
        EXPECT_EQ(pixelsApart(skipping + "/" + shot + ".png", every + "/" + shot + ".png"), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Videos, StillProgram, ::testing::Values(SdlBackend::Video::Offscreen, SdlBackend::Video::Window),
                         [](const ::testing::TestParamInfo<SdlBackend::Video>& param) {
                             return param.param == SdlBackend::Video::Window ? "Window" : "Offscreen";
                         });

} // namespace
