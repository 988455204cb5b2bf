// The library's OpenGL ES drawing against the desktop's software renderer: the shipped GameRenderer
// on a JVM draws a scripted journey (the title, the room select, room 00's speech, its play and a
// result) into a real EGL context of Mesa's, once losing its context in the middle of the room; the
// desktop program plays the same script offscreen on SDL's software renderer. Every frame of the
// two is at most 2 % of its pixels apart, the frame after the lost context included, and the host's
// sound player was asked for the sounds the desktop's trace lists. Without its asset directory the
// library says so once and draws the stand-ins of missing images. A failing frame leaves the pair
// and a difference picture in the build tree's picture-failures/ folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/resources/ImageDecoder.h"
#include "quibo_process.h"
#include "support/PictureCompare.h"
#include "support/TempDir.h"

namespace {

using desktoptest::ProcessResult;

constexpr double kMostApart = 0.02;
constexpr const char* kSeed = "7";
const std::vector<std::string> kFrames = {"title.png", "select.png", "speech.png", "speech-2.png", "playing.png",
                                          "result.png"};
constexpr const char* kFrameAfterLoss = "speech-2.png";

struct FrameSize {
    int width, height;
};

std::ostream& operator<<(std::ostream& out, const FrameSize& size)
{
    return out << size.width << "x" << size.height;
}

// "kind file" for each sound line of a desktop trace, in order, music first, as sounds.txt lists them.
std::vector<std::string> traceSounds(const std::string& tracePath)
{
    std::vector<std::string> music, effects;
    for (const std::string& line : desktoptest::eventsOf(desktoptest::readLines(tracePath), "sound")) {
        const auto field = [&line](const std::string& name) {
            const std::string key = "\"" + name + "\":\"";
            const std::size_t start = line.find(key);
            if (start == std::string::npos)
                return std::string();
            const std::size_t from = start + key.size();
            return line.substr(from, line.find('"', from) - from);
        };
        (field("kind") == "music" ? music : effects).push_back(field("kind") + " " + field("file"));
    }
    music.insert(music.end(), effects.begin(), effects.end());
    return music;
}

// The shipped GameRenderer on the JVM, drawing `script` at `size` into `out`, the assets in `assets`.
ProcessResult runOnTheJvm(const FrameSize& size, const std::string& script, const std::string& out,
                          const std::string& assets, const std::string& work)
{
    return desktoptest::runProcess(
        QUIBO_JAVA, {"-Xcheck:jni", "-Djava.library.path=" QUIBO_JNI_LIBRARIES, "-cp", QUIBO_GLES_CLASSES,
                     "org.quibo.harness.GlesFrames", std::to_string(size.width), std::to_string(size.height), script,
                     out, kFrameAfterLoss},
        work,
        {"QUIBO_ASSET_DIR=" + assets, "QUIBO_FIXED_STEP=1", std::string("QUIBO_SEED=") + kSeed,
         "QUIBO_DATA_DIR=" + work + "jvm-data", "LC_ALL=en_US.UTF-8", "LANG=en_US.UTF-8"},
        240);
}

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class GlesFrames : public ::testing::TestWithParam<FrameSize> {};

TEST_P(GlesFrames, MatchTheSoftwareRenderersFramesAndSounds)
{
    const FrameSize size = GetParam();
    const std::string sizeText = std::to_string(size.width) + "x" + std::to_string(size.height);
    testsupport::TempDir work;
    const std::string gles = work.path() + "gles", reference = work.path() + "reference";
    std::filesystem::create_directories(reference);

    const ProcessResult jvm = runOnTheJvm(size, QUIBO_GLES_SCRIPT, gles, QUIBO_SOURCE_ASSET_DIR, work.path());
    ASSERT_EQ(jvm.status, 0) << jvm.out << jvm.err;
    EXPECT_EQ(jvm.err.find("WARNING in native method"), std::string::npos) << jvm.err;

    const ProcessResult desktop = desktoptest::runProcess(
        QUIBO_EXECUTABLE, {"--video", "offscreen", "--fixed-step", "--seed", kSeed, "--lang", "en", "--size", sizeText,
                           "--data-dir", work.path() + "desktop-data", "--script", QUIBO_GLES_SCRIPT, "--trace",
                           work.path() + "trace.jsonl"},
        reference, {}, 240);
    ASSERT_EQ(desktop.status, 0) << desktop.err;

    for (const std::string& frame : kFrames) {
        SCOPED_TRACE(frame);
        const picturetest::Comparison compared = picturetest::compareFrames(gles + "/" + frame, reference + "/" + frame);
        ASSERT_TRUE(compared.readable) << compared.problem;
        EXPECT_LE(compared.apartFraction, kMostApart)
            << (frame == kFrameAfterLoss ? "(the frame after the context was lost) " : "")
            << picturetest::writeDifference(gles + "/" + frame, reference + "/" + frame, QUIBO_PICTURE_FAILURES,
                                            "gles-" + sizeText + "-" + frame.substr(0, frame.size() - 4));
    }

    const std::vector<std::string> asked = desktoptest::readLines(gles + "/sounds.txt");
    EXPECT_FALSE(asked.empty());
    EXPECT_EQ(asked, traceSounds(work.path() + "trace.jsonl"));
}

TEST(GlesFramesWithoutAssets, AreToldOnceAndDrawnWithStandIns)
{
    testsupport::TempDir work;
    const std::string missing = work.path() + "no-assets";
    const ProcessResult jvm =
        runOnTheJvm(FrameSize{540, 720}, QUIBO_GLES_TITLE_SCRIPT, work.path() + "gles", missing, work.path());
    ASSERT_EQ(jvm.status, 0) << jvm.out << jvm.err;
    EXPECT_EQ(occurrences(jvm.err, "The asset directory " + missing + " is missing"), 1u) << jvm.err;

    engine::DecodedImage frame;
    const std::string file = desktoptest::readFile(work.path() + "gles/title.png");
    ASSERT_TRUE(engine::decodeImage(std::vector<unsigned char>(file.begin(), file.end()), frame));
    std::size_t magenta = 0;
    for (std::size_t i = 0; i + 3 < frame.rgba.size(); i += 4)
        if (frame.rgba[i] > 200 && frame.rgba[i + 1] < 60 && frame.rgba[i + 2] > 200)
            ++magenta;
    EXPECT_GT(magenta, 500u) << "the missing images are drawn as their stand-ins (magenta checks)";
}

INSTANTIATE_TEST_SUITE_P(Sizes, GlesFrames, ::testing::Values(FrameSize{540, 720}, FrameSize{1080, 1920}),
                         [](const auto& tested) {
                             return std::to_string(tested.param.width) + "x" + std::to_string(tested.param.height);
                         });

} // namespace
