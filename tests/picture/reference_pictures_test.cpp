// The screens a player meets, each drawn by quibo offscreen (SDL's software renderer, a fixed frame
// step, a fixed seed, a fresh data directory) at the desktop's 540 x 720 and at a phone browser's
// 390 x 844, and compared with its committed picture in tests/picture/reference/<size>/. A screen
// that differs leaves the frame drawn, the reference and a difference picture in the build tree's
// picture-failures/reference/ folder. When a change to a picture is meant, `tools/screenshots
// --update` draws them all anew (this test with QUIBO_UPDATE_REFERENCES=1).
//
// The references keep the upper five bits of each channel (the lower three set to the middle of
// their span, so no channel is more than 4 off the frame drawn): well inside the comparison's
// tolerance of 24, and about two fifths of the file's size.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "picture_script.h"
#include "quibo_process.h"
#include "support/PictureCompare.h"
#include "support/TempDir.h"

namespace {

// Builds of another kind (the sanitizers, another optimisation) may round a few edge pixels
// otherwise; a ring, a line of text or a panel moved is thousands.
constexpr double kMostApart = 0.001;
constexpr int kDroppedBits = 3;

struct Screen {
    const char* name;
    int room;              // -1: from the logo
    const char* language;
    // Script lines up to the moment the screen is shown; the test takes the screenshot and quits.
    // OPTION_X, ROOM00_SPEECH and ROOM00_START as in picture_script.h.
    const char* script;
};

const Screen kScreens[] = {
    {"title", -1, "en", "wait-for scene 0\nwait 30"},
    {"options", -1, "en", "wait-for scene 0\nwait 30\ntap OPTION_X 911\nwait 40"},
    {"help", -1, "en", "wait-for scene 0\nwait 30\nkey help\nwait 10"},
    {"exit-question", -1, "en", "wait-for scene 0\nwait 30\nkey back\nwait 10"},
    {"ranking", -1, "en", "wait-for scene 0\nwait 30\ntap 493 177\nwait 10"},
    {"focus-ring-button", -1, "en", "wait-for scene 0\nwait 30\nkey tab\nwait 10"},
    {"room-select", -1, "en", "wait-for scene 0\nwait 30\ntap 227 177\nwait-for scene 1\nwait 10"},
    {"room00-speech", 0, "en", "wait-for scene 3\nwait 90"},
    {"room00-speech-ja", 0, "ja", "wait-for scene 3\nwait 90"},
    // Room 00 lit once its speech is read, then in play, then its result after a perfect clear.
    {"room00-lit", 0, "en", "wait-for scene 3\nROOM00_SPEECH"},
    {"room00-play", 0, "en", "wait-for scene 3\nROOM00_START\nwait 10"},
    {"result", 0, "en", "wait-for scene 3\nROOM00_START\ntap 360 558\nwait 20\ntap 360 258\nwait-for mode 9\nwait 150"},
    // Room 05's guard robots lit, then the room in the dark with one jewel taken.
    {"room05-lit", 5, "en", "wait-for scene 3\nwait 30"},
    {"room05-play", 5, "en", "wait-for scene 3\nwait 30\ntap 360 53\nwait-for mode 3\nwait 30\ntap 360 358\nwait 20"},
    {"leave-question", 5, "en", "wait-for scene 3\nwait 30\ntap 360 53\nwait-for mode 3\nwait 30\nkey back\nwait 10"},
    {"focus-ring-cell", 5, "en", "wait-for scene 3\nwait 30\ntap 360 53\nwait-for mode 3\nwait 30\nkey up\nwait 10"},
    // Room 13's cameras lit at a sideways rest, then the room in the dark (it shows no cell guide) with
    // the blue of its top left corner taken.
    {"room13-lit", 13, "en", "wait-for scene 3\nwait 156"},
    {"room13-play", 13, "en", "wait-for scene 3\nwait 30\ntap 360 53\nwait-for mode 3\nwait 30\ntap 160 658\nwait 20"},
};

struct FrameSize {
    int width, height;
};

const FrameSize kSizes[] = {{540, 720}, {390, 844}};

struct ScreenAtSize {
    const Screen* screen;
    FrameSize size;
};

std::string sizeName(const FrameSize& size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

std::string caseName(const ScreenAtSize& c)
{
    std::string name = std::string(c.screen->name) + "_" + sizeName(c.size);
    for (char& ch : name) {
        if (ch == '-')
            ch = '_';
    }
    return name;
}

void PrintTo(const ScreenAtSize& c, std::ostream* out)
{
    *out << caseName(c);
}

std::vector<ScreenAtSize> cases()
{
    std::vector<ScreenAtSize> out;
    for (const FrameSize& size : kSizes) {
        for (const Screen& screen : kScreens)
            out.push_back({&screen, size});
    }
    return out;
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Writes `frame` as a reference: RGB, each channel's lower bits set to the middle of their span.
bool writeReference(const std::string& frame, const std::string& reference)
{
    SDL_Surface* loaded = IMG_Load(frame.c_str());
    SurfacePtr rgb(loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0) : nullptr, &SDL_FreeSurface);
    SDL_FreeSurface(loaded);
    if (!rgb)
        return false;
    constexpr int kLow = (1 << kDroppedBits) - 1;
    constexpr int kMiddle = 1 << (kDroppedBits - 1);
    for (int y = 0; y < rgb->h; ++y) {
        auto* row = static_cast<Uint8*>(rgb->pixels) + static_cast<std::size_t>(y) * rgb->pitch;
        for (int x = 0; x < rgb->w * 3; ++x)
            row[x] = static_cast<Uint8>((row[x] & ~kLow) | kMiddle);
    }
    std::filesystem::create_directories(std::filesystem::path(reference).parent_path());
    return IMG_SavePNG(rgb.get(), reference.c_str()) == 0;
}

bool updating()
{
    const char* update = std::getenv("QUIBO_UPDATE_REFERENCES");
    return update && std::string(update) == "1";
}

class ReferencePictures : public ::testing::TestWithParam<ScreenAtSize> {
protected:
    void SetUp() override
    {
        if (desktoptest::quiboExecutable().empty())
            GTEST_SKIP() << "built without the quibo program";
    }

    testsupport::TempDir dir;
};

} // namespace

TEST_P(ReferencePictures, TheScreenLooksAsItsReference)
{
    const Screen& screen = *GetParam().screen;
    const FrameSize size = GetParam().size;
    const std::string frame = dir.file("frame.png");
    const std::string script = picturetest::expandScript(screen.script, size.width, size.height) +
                               "\nscreenshot " + frame + "\nquit\n";
    desktoptest::writeFile(dir.file("script.txt"), script);
    std::vector<std::string> arguments = {"--video", "offscreen", "--fixed-step", "--seed", "1", "--size",
                                          sizeName(size), "--lang", screen.language, "--data-dir", dir.file("data"),
                                          "--script", dir.file("script.txt")};
    if (screen.room >= 0) {
        arguments.push_back("--room");
        arguments.push_back(std::to_string(screen.room));
    }
    const desktoptest::ProcessResult run =
        desktoptest::runProcess(desktoptest::quiboExecutable(), arguments, dir.path(), {"SDL_AUDIODRIVER=dummy"});
    ASSERT_EQ(run.status, 0) << (run.killed ? "killed\n" : "") << run.err;

    const std::string reference =
        std::string(QUIBO_REFERENCE_PICTURES) + "/" + sizeName(size) + "/" + screen.name + ".png";
    if (updating()) {
        ASSERT_TRUE(writeReference(frame, reference)) << "cannot write " << reference << ": " << IMG_GetError();
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(reference))
        << reference << " is missing: tools/screenshots --update draws the references";
    const picturetest::Comparison comparison = picturetest::compareFrames(frame, reference);
    ASSERT_TRUE(comparison.readable) << comparison.problem;
    if (comparison.apartFraction <= kMostApart)
        return;
    const std::string difference = picturetest::writeDifference(
        frame, reference, std::string(QUIBO_PICTURE_FAILURES) + "/reference/" + sizeName(size), screen.name);
    ADD_FAILURE() << screen.name << " at " << sizeName(size) << ": " << comparison.apartFraction * 100
                  << " % of the pixels are apart from the reference (at most " << kMostApart * 100
                  << " %); see " << difference
                  << " (when the change is meant: tools/screenshots --update, and commit the pictures)";
}

INSTANTIATE_TEST_SUITE_P(Screens, ReferencePictures, ::testing::ValuesIn(cases()),
                         [](const auto& testInfo) { return caseName(testInfo.param); });
