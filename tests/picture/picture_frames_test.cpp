// One picture: the same scripted frames drawn offscreen, in a window on SDL's software renderer and
// in a window on OpenGL (Mesa's llvmpipe under Xvfb, a rasteriser written by others and the
// reference), at frame sizes below, at and above the 720 x 960 design. Each frame of the software
// paths has at most 2 % of its pixels apart from the reference, and the window shows what the
// offscreen renderer draws for the same script line. A failing frame leaves the pair and a
// difference picture in the build tree's picture-failures/ folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/PictureCompare.h"
#include "picture_script.h"
#include "quibo_process.h"
#include "support/TempDir.h"

namespace {

using desktoptest::ProcessResult;

constexpr double kMostApartFromReference = 0.02;
constexpr double kMostApartWindowFromOffscreen = 0.005;

struct Script {
    const char* name;
    int room;              // -1: from the logo
    const char* language;
    std::vector<std::string> frames;   // the screenshots it takes, in order
    // Frames the host draws differently offscreen, where it has no clipboard ("No clipboard to copy
    // to" against "Copied to the clipboard"): these are compared between the two windows only.
    std::vector<std::string> windowOnlyFrames;
    // The script's lines; OPTION_X and POST_X stand for the x of the option icon and of Post, which
    // depend on the frame's shape.
    const char* text;
};

const Script kScripts[] = {
    {"tour", -1, "en", {"logo", "title", "help", "options", "speech", "playing", "result", "select"}, {}, R"(
wait 20
screenshot logo.png
wait-for scene 0
wait 30
screenshot title.png
key help
wait 10
screenshot help.png
key back
wait 10
tap OPTION_X 911
wait 40
screenshot options.png
key back
wait 10
tap 227 177
wait-for scene 1
wait 10
tap 157 661
wait-for scene 3
wait 90
screenshot speech.png
ROOM00_START
wait 10
screenshot playing.png
tap 360 558
wait 20
tap 360 258
wait-for mode 9
wait 150
screenshot result.png
key back
wait-for scene 0
tap 227 177
wait-for scene 1
wait 10
screenshot select.png
quit
)"},
    {"japanese", 0, "ja", {"speech-ja", "speech-ja-2", "leave"}, {}, R"(
wait-for scene 3
wait 90
screenshot speech-ja.png
tap 360 480
wait 90
screenshot speech-ja-2.png
key back
wait 10
screenshot leave.png
quit
)"},
    // The cameras: room 13 turning and at both sideways rests, room 10 sweeping and at rest, room 06
    // turning a quarter at a time.
    {"room13", 13, "en", {"turning", "resting", "resting-other-side"}, {}, R"(
wait-for scene 3
wait 130
screenshot turning.png
wait 26
screenshot resting.png
wait 180
screenshot resting-other-side.png
quit
)"},
    {"room10", 10, "en", {"sweeping", "resting"}, {}, R"(
wait-for scene 3
wait 140
screenshot sweeping.png
wait 30
screenshot resting.png
quit
)"},
    {"room06", 6, "en", {"turning", "resting"}, {}, R"(
wait-for scene 3
wait 100
screenshot turning.png
wait 50
screenshot resting.png
quit
)"},
    // The moving lasers of room 07 and the guard robots of room 05, lit, on their ways.
    {"room07", 7, "en", {"lasers", "lasers-later"}, {}, R"(
wait-for scene 3
wait 60
screenshot lasers.png
wait 45
screenshot lasers-later.png
quit
)"},
    {"room05", 5, "en", {"robots", "robots-later"}, {}, R"(
wait-for scene 3
wait 30
screenshot robots.png
wait 90
screenshot robots-later.png
quit
)"},
    // What the desktop host draws over the title: the options, the exit question, the help and the
    // keyboard's focus ring.
    {"overlays", -1, "en", {"options", "exit-question", "help", "focus-ring"}, {}, R"(
wait-for scene 0
wait 30
tap OPTION_X 911
wait 40
screenshot options.png
key back
wait 10
key back
wait 10
screenshot exit-question.png
key back
wait 10
key help
wait 10
screenshot help.png
key back
wait 10
key tab
wait 10
screenshot focus-ring.png
quit
)"},
    // A room lost: room 00's lasers touched three times, the failure's result, and Post's notice on it.
    {"lost", 0, "en", {"caught", "caught-again", "lost-result"}, {"post-notice"}, R"(
wait-for scene 3
ROOM00_START
wait 30
tap 160 358
wait 120
screenshot caught.png
tap 560 458
wait 120
screenshot caught-again.png
tap 160 558
wait-for mode 9
wait 150
screenshot lost-result.png
tap POST_X 918
wait 10
screenshot post-notice.png
quit
)"},
};

struct PictureCase {
    const Script* script;
    int width, height;
};

// Each size under two or three scripts and each script at one or two sizes, so each path is seen at
// each size without drawing every frame everywhere; the long tour stays at the sizes that draw fastest.
std::vector<PictureCase> cases()
{
    const struct { int script; int width, height; } plan[] = {
        {0, 540, 720}, {0, 720, 960}, {1, 810, 1080}, {1, 1080, 2340}, {2, 540, 720},
        {2, 1080, 1920}, {3, 810, 1080}, {4, 1080, 2340}, {4, 720, 960}, {5, 1080, 1920}, {6, 540, 720},
        {7, 810, 1080}, {7, 1080, 1920}, {7, 1080, 2340}, {8, 540, 720}, {8, 1080, 1920},
    };
    std::vector<PictureCase> out;
    for (const auto& entry : plan)
        out.push_back({&kScripts[entry.script], entry.width, entry.height});
    return out;
}

std::string caseName(const PictureCase& picture)
{
    return std::string(picture.script->name) + "_" + std::to_string(picture.width) + "x" +
           std::to_string(picture.height);
}

void PrintTo(const PictureCase& picture, std::ostream* out)
{
    *out << caseName(picture);
}

struct Path {
    const char* name;
    bool window;
    const char* renderer;   // QUIBO_RENDERER for a window
};

const Path kOffscreen{"offscreen", false, ""};
const Path kSoftwareWindow{"software-window", true, "software"};
const Path kReference{"opengl-window", true, "accelerated"};

class PictureFrames : public ::testing::TestWithParam<PictureCase> {
protected:
    void SetUp() override
    {
        if (desktoptest::quiboExecutable().empty())
            GTEST_SKIP() << "built without the quibo program";
        for (const desktoptest::VirtualDisplay* display : {&softwareDisplay, &referenceDisplay})
            ASSERT_TRUE(display->isRunning()) << "no X server for the windows: " << display->problem();
    }

    std::string runDirectory(const Path& path) const { return dir.file(path.name); }

    int start(const Path& path, const std::string& scriptFile)
    {
        const PictureCase& picture = GetParam();
        const std::string work = runDirectory(path);
        std::filesystem::create_directories(work);
        std::vector<std::string> arguments = {
            "--video", path.window ? "window" : "offscreen", "--fixed-step", "--seed", "1",
            "--size", std::to_string(picture.width) + "x" + std::to_string(picture.height),
            "--lang", picture.script->language, "--data-dir", work + "/data", "--script", scriptFile};
        if (picture.script->room >= 0) {
            arguments.push_back("--room");
            arguments.push_back(std::to_string(picture.script->room));
        }
        // The window needs the X server; system libraries under it (D-Bus, the GL driver) keep a few
        // allocations for the life of the process, which the leak checker would count as ours.
        std::vector<std::string> environment = {"SDL_AUDIODRIVER=dummy"};
        if (path.window) {
            const char* asan = std::getenv("ASAN_OPTIONS");
            const desktoptest::VirtualDisplay& display = path.renderer == kReference.renderer ? referenceDisplay
                                                                                               : softwareDisplay;
            environment.push_back("DISPLAY=" + display.name());
            environment.push_back(std::string("QUIBO_RENDERER=") + path.renderer);
            environment.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                                  "detect_leaks=0");
        }
        return desktoptest::startProcess(desktoptest::quiboExecutable(), arguments, work, environment,
                                         work + "/out.txt", work + "/err.txt");
    }

    void expectClose(const Path& drawn, const Path& reference, const std::string& frame, double most)
    {
        const std::string picture = runDirectory(drawn) + "/" + frame + ".png";
        const std::string truth = runDirectory(reference) + "/" + frame + ".png";
        const picturetest::Comparison comparison = picturetest::compareFrames(picture, truth);
        ASSERT_TRUE(comparison.readable) << comparison.problem;
        if (comparison.apartFraction <= most)
            return;
        const std::string folder = std::string(QUIBO_PICTURE_FAILURES) + "/" + caseName(GetParam());
        const std::string difference = picturetest::writeDifference(
            picture, truth, folder, frame + "-" + drawn.name + "-vs-" + reference.name);
        ADD_FAILURE() << frame << ": " << drawn.name << " has " << comparison.apartFraction * 100
                      << " % of its pixels apart from " << reference.name << " (at most " << most * 100
                      << " %); see " << difference;
    }

    // A server for each window: a window that loses the focus to another sends the game to the
    // background, where its script would stand still.
    desktoptest::VirtualDisplay softwareDisplay{"1200x2400x24"};
    desktoptest::VirtualDisplay referenceDisplay{"1200x2400x24"};
    testsupport::TempDir dir;
};

} // namespace

TEST_P(PictureFrames, EveryPathDrawsTheReferencePicture)
{
    const PictureCase& picture = GetParam();
    const std::string text = picturetest::expandScript(picture.script->text, picture.width, picture.height);
    const std::string scriptFile = dir.file("script.txt");
    desktoptest::writeFile(scriptFile, text);

    const Path* const paths[] = {&kOffscreen, &kSoftwareWindow, &kReference};
    std::vector<int> running;
    for (const Path* path : paths)
        running.push_back(start(*path, scriptFile));
    for (std::size_t i = 0; i < running.size(); ++i) {
        const std::string work = runDirectory(*paths[i]);
        ASSERT_GT(running[i], 0) << "cannot start quibo for " << paths[i]->name;
        const ProcessResult result = desktoptest::waitProcess(running[i], 600, work + "/out.txt", work + "/err.txt");
        ASSERT_EQ(result.status, 0) << paths[i]->name << (result.killed ? " (killed)" : "") << ":\n" << result.err;
    }

    for (const std::string& frame : picture.script->frames) {
        expectClose(kOffscreen, kReference, frame, kMostApartFromReference);
        expectClose(kSoftwareWindow, kReference, frame, kMostApartFromReference);
        expectClose(kSoftwareWindow, kOffscreen, frame, kMostApartWindowFromOffscreen);
    }
    for (const std::string& frame : picture.script->windowOnlyFrames)
        expectClose(kSoftwareWindow, kReference, frame, kMostApartFromReference);
}

INSTANTIATE_TEST_SUITE_P(ScriptsAndSizes, PictureFrames, ::testing::ValuesIn(cases()),
                         [](const auto& testInfo) { return caseName(testInfo.param); });
