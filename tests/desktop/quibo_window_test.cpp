// The real window, on an X server of our own (Xvfb): the frame it shows is the frame the offscreen
// renderer draws, a real X pointer click on Start reaches the room select, and so do real keys.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/ImageDecoder.h"
#include "quibo_process.h"
#include "support/TempDir.h"

using desktoptest::ProcessResult;

namespace {

bool decode(const std::string& file, engine::DecodedImage& image)
{
    const std::string bytes = desktoptest::readFile(file);
    return engine::decodeImage(std::vector<unsigned char>(bytes.begin(), bytes.end()), image);
}

class QuiboWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (desktoptest::quiboExecutable().empty())
            GTEST_SKIP() << "built without the quibo program";
        if (!display.isRunning())
            GTEST_SKIP() << "no X server for the window: " << display.problem();
    }

    // The window needs the X server; system libraries under it (D-Bus, the GL driver) keep a few
    // allocations for the life of the process, which the leak checker would count as ours.
    std::vector<std::string> windowEnvironment() const
    {
        const char* asan = std::getenv("ASAN_OPTIONS");
        // X11 only: a run that cannot reach our X server fails, rather than playing on without a window.
        return {"DISPLAY=" + display.name(), "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11",
                std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0"};
    }

    std::vector<std::string> arguments(const std::string& video, const std::string& script) const
    {
        return {"--video", video, "--fixed-step", "--data-dir", dir.file("data"), "--script", script,
                "--trace", dir.file(video + ".jsonl"), "--lang", "en"};
    }

    // Starts quibo in a window with a script that only waits: it marks when the title takes input
    // (ready.png), then ends once the room select is reached. Answers the process once the trace shows
    // the mark; 0 (and a failure) when it does not come.
    int startUntilTheRoomSelect()
    {
        desktoptest::writeFile(dir.file("window.txt"),
                               "wait-for scene 0\nwait 10\nscreenshot ready.png\nwait-for scene 1\nquit\n");
        const int quibo = start(arguments("window", "window.txt"), windowEnvironment(), dir.file("window.jsonl"));
        if (quibo <= 0 || waitUntilReady())
            return quibo;
        return 0;
    }

    // Starts quibo in the background and follows its trace (which the arguments must name `trace`).
    int start(const std::vector<std::string>& args, const std::vector<std::string>& environment,
              const std::string& trace)
    {
        const int quibo = desktoptest::startProcess(desktoptest::quiboExecutable(), args, dir.path(), environment, out, err);
        if (quibo > 0)
            following = std::make_unique<desktoptest::TraceFollower>(trace, quibo);
        return quibo;
    }

    // Until the trace shows the script saved ready.png: the title takes input from then on.
    bool waitUntilReady()
    {
        if (!following->waitForEvent("screenshot", "\"file\":\"ready.png\"").empty())
            return true;
        ADD_FAILURE() << "the title never took input\n" << desktoptest::readFile(err);
        return false;
    }

    // The game's window on the X server, by the id its trace gives; empty (and a failure) when the
    // trace names no window.
    std::string window() const
    {
        const std::string line = following->first("window");
        if (!line.empty())
            return std::to_string(desktoptest::numberField(line, "id"));
        ADD_FAILURE() << "the trace names no window:\n" << desktoptest::readFile(following->file());
        return {};
    }

    // Runs xdotool on our X server with `args`; false (and a failure) when it does not succeed.
    bool xdotool(const std::vector<std::string>& args) const
    {
        const ProcessResult done = desktoptest::runProcess(xdotoolProgram, args, dir.path(), {"DISPLAY=" + display.name()});
        EXPECT_EQ(done.status, 0) << done.err;
        return done.status == 0;
    }

    // Sends `key` to the window, and waits until the trace shows the game took it as `name`.
    bool press(const std::string& key, const std::string& name)
    {
        if (!xdotool({"key", "--window", window(), key}))
            return false;
        const bool taken = !following->waitForEvent("key", "\"key\":\"" + name + "\"").empty();
        EXPECT_TRUE(taken) << key << " never reached the game\n" << desktoptest::readFile(err);
        return taken;
    }

    // Until a switch to full screen has settled, as the trace tells the window after each frame: full
    // screen with the window at the screen's size, or back to a window where it could not have that.
    bool waitForTheSwitch()
    {
        const auto settled = [](const std::string& line) {
            if (line.find("\"event\":\"window\"") == std::string::npos)
                return false;
            return line.find("\"fullScreen\":false") != std::string::npos ||
                   (desktoptest::numberField(line, "width") == desktoptest::numberField(line, "shownWidth") &&
                    desktoptest::numberField(line, "height") == desktoptest::numberField(line, "shownHeight"));
        };
        const std::string full = following->waitForEvent("window", "\"fullScreen\":true");
        const bool done = !full.empty() && (settled(full) || !following->waitFor(settled).empty());
        EXPECT_TRUE(done) << "the switch to full screen never settled\n" << desktoptest::readFile(err);
        return done;
    }

    // Escape asks the exit question, which opens on Cancel; Right and Enter there answer Quit and the
    // run ends.
    void leaveThroughTheExitQuestion()
    {
        ASSERT_TRUE(press("Escape", "back"));
        ASSERT_FALSE(following->waitForEvent("host", "onRequestExit").empty()) << desktoptest::readFile(err);
        ASSERT_TRUE(press("Right", "right"));
        ASSERT_TRUE(press("Return", "press"));
    }

    // Skips the test where xdotool is not installed.
    void needXdotool()
    {
        if (xdotoolProgram.empty())
            GTEST_SKIP() << "xdotool is not installed (./run installs it)";
    }

    desktoptest::VirtualDisplay display;
    testsupport::TempDir dir;
    const std::string out = dir.file("quibo.out");
    const std::string err = dir.file("quibo.err");
    const std::string xdotoolProgram = desktoptest::findOnPath("xdotool");
    std::unique_ptr<desktoptest::TraceFollower> following;
};

std::string describe(const ProcessResult& result)
{
    return "status " + std::to_string(result.status) + (result.killed ? " (killed)" : "") + "\n" + result.err;
}

} // namespace

TEST_F(QuiboWindow, TheOffscreenTitleIsNotBlankAndIsWhatTheWindowShows)
{
    desktoptest::writeFile(dir.file("offscreen.txt"), "wait-for scene 0\nwait 30\nscreenshot offscreen.png\nquit\n");
    desktoptest::writeFile(dir.file("window.txt"), "wait-for scene 0\nwait 30\nscreenshot window.png\nquit\n");
    const std::string quibo = desktoptest::quiboExecutable();
    const ProcessResult offscreen =
        desktoptest::runProcess(quibo, arguments("offscreen", "offscreen.txt"), dir.path());
    ASSERT_EQ(offscreen.status, 0) << describe(offscreen);
    const ProcessResult window =
        desktoptest::runProcess(quibo, arguments("window", "window.txt"), dir.path(), windowEnvironment());
    ASSERT_EQ(window.status, 0) << describe(window);

    engine::DecodedImage fromMemory, fromWindow;
    ASSERT_TRUE(decode(dir.file("offscreen.png"), fromMemory));
    ASSERT_TRUE(decode(dir.file("window.png"), fromWindow));
    ASSERT_EQ(fromMemory.width, 540);
    ASSERT_EQ(fromMemory.height, 720);
    ASSERT_EQ(fromWindow.width, fromMemory.width);
    ASSERT_EQ(fromWindow.height, fromMemory.height);

    // Not blank: the title is many colours, not one.
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < fromMemory.rgba.size(); i += 4) {
        colours.insert(static_cast<std::uint32_t>(fromMemory.rgba[i]) << 16 | fromMemory.rgba[i + 1] << 8 |
                       fromMemory.rgba[i + 2]);
    }
    EXPECT_GT(colours.size(), 1000u);

    // The same frame: pixel by pixel, within a small rounding of colour.
    std::size_t different = 0;
    for (std::size_t i = 0; i < fromMemory.rgba.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(fromMemory.rgba[i + c] - fromWindow.rgba[i + c]) > 8) {
                ++different;
                break;
            }
        }
    }
    EXPECT_LT(different, fromMemory.rgba.size() / 4 / 200) << different << " pixels differ";
}

TEST_F(QuiboWindow, AClickOnStartReachesTheRoomSelect)
{
    needXdotool();
    if (IsSkipped())
        return;

    // The click comes from outside, through the X server.
    const int quibo = startUntilTheRoomSelect();
    ASSERT_GT(quibo, 0);

    // Start is at design (227, 177): (170, 587) in the 540 × 720 window, from its top left.
    ASSERT_TRUE(xdotool({"mousemove", "--window", window(), "170", "587", "click", "1"}));

    const ProcessResult result = desktoptest::waitProcess(quibo, 300, out, err);
    ASSERT_EQ(result.status, 0) << describe(result);
    const std::vector<std::string> scenes =
        desktoptest::eventsOf(desktoptest::readLines(dir.file("window.jsonl")), "scene");
    EXPECT_EQ(scenes.back(), R"({"event":"scene","index":1,"previous":0})");
    const std::vector<std::string> sounds =
        desktoptest::eventsOf(desktoptest::readLines(dir.file("window.jsonl")), "sound");
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), R"({"event":"sound","kind":"effect","file":"sound/cursor33.ogg"})");
}

// The window opens as it was left: its size (never below half the design size, which a tiny
// --size is grown to) and full screen, which Alt+Enter switches, kept with the settings in a data
// directory given as a relative path. With SDL on ALSA and no sound card, the library's own error
// lines stay off the terminal: the game says once that there is no sound.
TEST_F(QuiboWindow, TheWindowKeepsItsSizeAndFullScreenAndTheAudioLibraryKeepsQuiet)
{
    needXdotool();
    if (IsSkipped())
        return;
    std::vector<std::string> environment = windowEnvironment();
    environment[1] = "SDL_AUDIODRIVER=alsa";
    const std::vector<std::string> common = {"--fixed-step", "--data-dir", "data", "--lang", "en"};
    const auto args = [&](std::vector<std::string> more) {
        more.insert(more.end(), common.begin(), common.end());
        return more;
    };

    desktoptest::writeFile(dir.file("shot.txt"), "wait-for scene 0\nwait 5\nscreenshot shot.png\nquit\n");
    const ProcessResult tiny = desktoptest::runProcess(desktoptest::quiboExecutable(),
                                                       args({"--script", "shot.txt", "--size", "120x100"}),
                                                       dir.path(), environment);
    ASSERT_EQ(tiny.status, 0) << describe(tiny);
    EXPECT_EQ(tiny.err.find("ALSA lib"), std::string::npos) << tiny.err;
    EXPECT_NE(tiny.err.find("a window of 120 x 100 is below the smallest one, 360 x 480, whose texts can be read; "
                            "opening it at 576 x 480"),
              std::string::npos)
        << tiny.err;
    engine::DecodedImage shot;
    ASSERT_TRUE(decode(dir.file("shot.png"), shot));
    EXPECT_EQ(shot.width, 576);
    EXPECT_EQ(shot.height, 480);

    // No --size: the size it had. Alt+Enter, from the X server, switches to full screen; once that has
    // settled, the player leaves through the exit question.
    desktoptest::writeFile(dir.file("ready.txt"),
                           "wait-for scene 0\nwait 5\nscreenshot shot.png\nscreenshot ready.png\nwait 36000\nquit\n");
    std::filesystem::remove(dir.file("shot.png"));
    const int quibo =
        start(args({"--script", "ready.txt", "--trace", dir.file("ready.jsonl")}), environment, dir.file("ready.jsonl"));
    ASSERT_GT(quibo, 0);
    ASSERT_TRUE(waitUntilReady());
    ASSERT_TRUE(press("alt+Return", "fullScreen"));
    ASSERT_TRUE(waitForTheSwitch());
    leaveThroughTheExitQuestion();
    const ProcessResult result = desktoptest::waitProcess(quibo, 300, out, err);
    ASSERT_EQ(result.status, 0) << describe(result);
    ASSERT_TRUE(decode(dir.file("shot.png"), shot));
    EXPECT_EQ(shot.width, 576);
    EXPECT_EQ(shot.height, 480);
    // Full screen is remembered only where it took the screen (not on an X server without a window
    // manager, as here).
    const bool tookTheScreen = result.err.find("full screen is not available") == std::string::npos;
    const std::string settings = desktoptest::readFile(dir.file("data/settings.txt"));
    EXPECT_NE(settings.find(std::string("desktop.window.fullscreen=") + (tookTheScreen ? "1" : "0") + "\n"),
              std::string::npos) << settings << result.err;
    EXPECT_NE(settings.find("desktop.window.width=576\n"), std::string::npos) << settings;
}

// Real keys through the X server: Escape asks the exit question, Left and Enter answer Cancel, and
// Enter on the title presses Start.
TEST_F(QuiboWindow, TheKeyboardAloneLeavesTheTitle)
{
    needXdotool();
    if (IsSkipped())
        return;
    const int quibo = startUntilTheRoomSelect();
    ASSERT_GT(quibo, 0);
    // Each key goes once the trace shows the game took the one before and did what it does.
    ASSERT_TRUE(press("Escape", "back"));
    ASSERT_FALSE(following->waitForEvent("host", "onRequestExit").empty()) << desktoptest::readFile(err);
    ASSERT_TRUE(press("Left", "left"));
    ASSERT_TRUE(press("Return", "press"));
    ASSERT_FALSE(following->waitForEvent("answer", "exitProcessed").empty()) << desktoptest::readFile(err);
    ASSERT_TRUE(press("Return", "press"));

    const ProcessResult result = desktoptest::waitProcess(quibo, 300, out, err);
    ASSERT_EQ(result.status, 0) << describe(result);
    const std::vector<std::string> lines = desktoptest::readLines(dir.file("window.jsonl"));
    std::vector<std::string> exits;
    for (const std::string& answer : desktoptest::eventsOf(lines, "answer")) {
        if (answer.find("exitProcessed") != std::string::npos)
            exits.push_back(answer);
    }
    EXPECT_EQ(exits, (std::vector<std::string>{R"({"event":"answer","call":"exitProcessed","args":[false]})"}));
    EXPECT_EQ(desktoptest::eventsOf(lines, "scene").back(), R"({"event":"scene","index":1,"previous":0})");
}

// A size remembered on a larger screen (or written into settings.txt by hand) opens whole on a
// smaller one, its shape kept, and that is the size remembered next.
TEST_F(QuiboWindow, ARememberedSizeLargerThanTheScreenOpensWithinIt)
{
    desktoptest::VirtualDisplay small("800x600x24");
    if (!small.isRunning())
        GTEST_SKIP() << "no second X server: " << small.problem();
    std::filesystem::create_directories(dir.file("data"));
    desktoptest::writeFile(dir.file("data/settings.txt"),
                           "desktop.window.width=1600\ndesktop.window.height=2000\ndesktop.window.fullscreen=0\n");
    desktoptest::writeFile(dir.file("shot.txt"), "wait-for scene 0\nwait 5\nscreenshot shot.png\nquit\n");
    std::vector<std::string> environment = windowEnvironment();
    environment[0] = "DISPLAY=" + small.name();
    const ProcessResult result = desktoptest::runProcess(
        desktoptest::quiboExecutable(), {"--fixed-step", "--data-dir", "data", "--script", "shot.txt"}, dir.path(),
        environment);
    ASSERT_EQ(result.status, 0) << describe(result);
    EXPECT_NE(result.err.find("does not fit the screen; opening it at 480 x 600"), std::string::npos) << result.err;
    engine::DecodedImage shot;
    ASSERT_TRUE(decode(dir.file("shot.png"), shot));
    EXPECT_EQ(shot.width, 480);
    EXPECT_EQ(shot.height, 600);
    const std::string settings = desktoptest::readFile(dir.file("data/settings.txt"));
    EXPECT_NE(settings.find("desktop.window.width=480\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("desktop.window.height=600\n"), std::string::npos) << settings;
}

// F11 from the X server, with no window manager: full screen takes the whole screen or the window
// stays as it was (no window manager resizes it here), the keys still reach the game (Escape, then
// Right and Enter on Quit, ends it), and what is remembered is what the window got.
TEST_F(QuiboWindow, F11WithoutAWindowManagerTakesTheScreenOrLeavesTheWindowAsItWas)
{
    needXdotool();
    if (IsSkipped())
        return;
    desktoptest::writeFile(dir.file("full.txt"), "wait-for scene 0\nwait 5\nscreenshot ready.png\nwait 36000\nquit\n");
    const int quibo = start({"--fixed-step", "--data-dir", "data", "--script", "full.txt", "--size", "540x720", "--trace",
                             dir.file("full.jsonl")},
                            windowEnvironment(), dir.file("full.jsonl"));
    ASSERT_GT(quibo, 0);
    ASSERT_TRUE(waitUntilReady());
    ASSERT_TRUE(press("F11", "fullScreen"));
    ASSERT_TRUE(waitForTheSwitch());   // past the game's look at what it got
    const std::string geometry = desktoptest::runProcess(xdotoolProgram, {"getwindowgeometry", window()}, dir.path(),
                                                         {"DISPLAY=" + display.name()}).out;
    leaveThroughTheExitQuestion();
    const ProcessResult result = desktoptest::waitProcess(quibo, 300, out, err);
    ASSERT_EQ(result.status, 0) << "Escape, Right and Enter on Quit end the game: " << describe(result);

    const bool tookTheScreen = result.err.find("full screen is not available here") == std::string::npos;
    EXPECT_NE(geometry.find(tookTheScreen ? "Geometry: 1280x1024" : "Geometry: 540x720"), std::string::npos)
        << geometry << result.err;
    const std::string settings = desktoptest::readFile(dir.file("data/settings.txt"));
    EXPECT_NE(settings.find(std::string("desktop.window.fullscreen=") + (tookTheScreen ? "1" : "0") + "\n"),
              std::string::npos) << settings;
    EXPECT_NE(settings.find("desktop.window.width=540\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("desktop.window.height=720\n"), std::string::npos) << settings;
}
