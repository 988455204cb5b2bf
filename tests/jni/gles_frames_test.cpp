// The library's OpenGL ES drawing against the desktop's software renderer. The shipped GameRenderer
// on a JVM draws a scripted journey into a real EGL context of Mesa's; the desktop program plays the
// same script offscreen on SDL's software renderer, with the same seed and stored results. The
// journeys: the title, the room select, room 00's speech (its context lost and made again between two
// pages), its play and a result; and, with rooms 00 to 12 cleared, the select with its stars and room
// 13's cameras. Every frame of the two is at most 2 % of its pixels apart, and the host's sound player
// was asked for the sounds the desktop's trace lists. The art comes only from the assets the host's
// activity copied into its files. When they cannot be copied, the host and the library each say so
// once and the game is drawn with the stand-ins of missing images. A failing frame leaves the pair and a
// difference picture in the build tree's picture-failures/ folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageDecoder.h"
#include "game/result/MyResultManager.h"
#include "quibo_process.h"
#include "support/PictureCompare.h"
#include "support/TempDir.h"

namespace {

using desktoptest::ProcessResult;

constexpr double kMostApart = 0.02;
constexpr const char* kSeed = "7";

struct Journey {
    const char* name;
    const char* script;
    std::vector<std::string> frames;
    const char* frameAfterLoss;   // the frame drawn first in a context made again; "" for none
    int roomsCleared;             // rooms 00 up to this one stored as cleared before the start
};

const Journey kJourneys[] = {
    {"room00", QUIBO_GLES_SCRIPTS "/journey.script",
     {"title.png", "select.png", "speech.png", "speech-2.png", "playing.png", "result.png"}, "speech-2.png", 0},
    {"room13", QUIBO_GLES_SCRIPTS "/cameras.script", {"select.png", "cameras.png", "cameras-2.png", "cameras-3.png"},
     "", 13},
};

struct FrameSize {
    int width, height;
};

struct Case {
    Journey journey;
    FrameSize size;
};

std::ostream& operator<<(std::ostream& out, const Case& tested)
{
    return out << tested.journey.name << " at " << tested.size.width << "x" << tested.size.height;
}

// The shipped host on the JVM, drawing `script` at `size` into `out`: its activity copies the
// package's assets (here `packaged`) into its files directory `files` and names that to the library,
// with `files`/data for the stored data. QUIBO_ASSET_DIR and QUIBO_DATA_DIR name directories that are
// not there, so only the host's can serve.
ProcessResult runOnTheJvm(const FrameSize& size, const std::string& script, const std::string& lossFrame,
                          const std::string& out, const std::string& packaged, const std::string& files,
                          const std::string& work)
{
    std::vector<std::string> environment = {
        "QUIBO_ASSET_DIR=" + work + "not-the-assets", "QUIBO_FIXED_STEP=1", std::string("QUIBO_SEED=") + kSeed,
        "QUIBO_DATA_DIR=" + work + "not-the-data", "LC_ALL=en_US.UTF-8", "LANG=en_US.UTF-8"};
    if (*QUIBO_JVM_PRELOAD) {
        environment.push_back("LD_PRELOAD=" QUIBO_JVM_PRELOAD);
        environment.push_back("ASAN_OPTIONS=" QUIBO_JVM_ASAN_OPTIONS);
    }
    return desktoptest::runProcess(
        QUIBO_JAVA, {"-Xcheck:jni", "-Djava.library.path=" QUIBO_JNI_LIBRARIES, "-Dquibo.packaged.assets=" + packaged,
                     "-Dquibo.files=" + files, "-cp", QUIBO_GLES_CLASSES, "org.quibo.harness.GlesFrames",
                     std::to_string(size.width), std::to_string(size.height), script, out, lossFrame},
        work, environment, 240);
}

// A data directory whose result store holds rooms 00 to `rooms` - 1 as cleared, as play would leave it.
void storeClearedRooms(const std::string& directory, int rooms)
{
    std::filesystem::create_directories(directory);
    engine::FileUtils::getInstance()->setWritablePath(directory);
    MyResultManager store("r.dat");
    for (int room = 0; room < rooms; ++room)
        ASSERT_TRUE(store.setValue(room, 1 + room % 3, 1000 + 10 * room));
}

// "kind file" for each sound line of a desktop trace, music first, as the JVM run lists them.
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

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class GlesFrames : public ::testing::TestWithParam<Case> {};

TEST_P(GlesFrames, MatchTheSoftwareRenderersFramesAndSounds)
{
    const Journey& journey = GetParam().journey;
    const FrameSize size = GetParam().size;
    const std::string sizeText = std::to_string(size.width) + "x" + std::to_string(size.height);
    testsupport::TempDir work;
    const std::string gles = work.path() + "gles", reference = work.path() + "reference";
    std::filesystem::create_directories(reference);
    storeClearedRooms(work.path() + "files/data", journey.roomsCleared);   // where the activity keeps them
    storeClearedRooms(work.path() + "desktop-data", journey.roomsCleared);

    const ProcessResult jvm = runOnTheJvm(size, journey.script, journey.frameAfterLoss, gles, QUIBO_SOURCE_ASSET_DIR,
                                          work.path() + "files", work.path());
    ASSERT_EQ(jvm.status, 0) << jvm.out << jvm.err;
    for (const char* fault : {"WARNING in native method", "runtime error:", "ERROR: AddressSanitizer"})
        EXPECT_EQ(jvm.err.find(fault), std::string::npos) << jvm.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(work.path() + "files/assets/image/title_background.png"))
        << "the host copied the package's assets into its files";

    const ProcessResult desktop = desktoptest::runProcess(
        QUIBO_EXECUTABLE, {"--video", "offscreen", "--fixed-step", "--seed", kSeed, "--lang", "en", "--size", sizeText,
                           "--data-dir", work.path() + "desktop-data", "--script", journey.script, "--trace",
                           work.path() + "trace.jsonl"},
        reference, {}, 240);
    ASSERT_EQ(desktop.status, 0) << desktop.err;

    for (const std::string& frame : journey.frames) {
        SCOPED_TRACE(frame);
        const picturetest::Comparison compared = picturetest::compareFrames(gles + "/" + frame, reference + "/" + frame);
        ASSERT_TRUE(compared.readable) << compared.problem;
        EXPECT_LE(compared.apartFraction, kMostApart)
            << (frame == journey.frameAfterLoss ? "(the first frame of a context made again) " : "")
            << picturetest::writeDifference(gles + "/" + frame, reference + "/" + frame, QUIBO_PICTURE_FAILURES,
                                            std::string("gles-") + journey.name + "-" + sizeText + "-" +
                                                frame.substr(0, frame.size() - 4));
    }

    const std::vector<std::string> asked = desktoptest::readLines(gles + "/sounds.txt");
    EXPECT_FALSE(asked.empty());
    EXPECT_EQ(asked, traceSounds(work.path() + "trace.jsonl"));
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const Journey& journey : kJourneys)
        for (const FrameSize size : {FrameSize{540, 720}, FrameSize{1080, 1920}})
            all.push_back(Case{journey, size});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Journeys, GlesFrames, ::testing::ValuesIn(cases()), [](const auto& tested) {
    return std::string(tested.param.journey.name) + "_" + std::to_string(tested.param.size.width) + "x" +
           std::to_string(tested.param.size.height);
});

// The package's assets cannot be copied (here: there are none to copy), so the host names no directory.
TEST(GlesFramesWithoutAssets, AreToldOnceAndDrawnWithStandIns)
{
    testsupport::TempDir work;
    const ProcessResult jvm = runOnTheJvm(FrameSize{540, 720}, QUIBO_GLES_SCRIPTS "/title.script", "",
                                          work.path() + "gles", work.path() + "no-assets", work.path() + "files",
                                          work.path());
    ASSERT_EQ(jvm.status, 0) << jvm.out << jvm.err;
    EXPECT_EQ(occurrences(jvm.err, "the assets could not be copied"), 1u) << jvm.err;
    EXPECT_EQ(occurrences(jvm.err, "The host named no asset directory"), 1u) << jvm.err;

    engine::DecodedImage frame;
    const std::string file = desktoptest::readFile(work.path() + "gles/title.png");
    ASSERT_TRUE(engine::decodeImage(std::vector<unsigned char>(file.begin(), file.end()), frame));
    std::size_t magenta = 0;
    for (std::size_t i = 0; i + 3 < frame.rgba.size(); i += 4)
        if (frame.rgba[i] > 200 && frame.rgba[i + 1] < 60 && frame.rgba[i + 2] > 200)
            ++magenta;
    EXPECT_GT(magenta, 500u) << "the missing images are drawn as their stand-ins (magenta checks)";
}

} // namespace
