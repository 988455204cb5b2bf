// The Windows game as a player gets it (the Windows build's zip and installer), run under Wine in a
// virtual display: it answers on the console, plays room 00 to the same frames as the Linux game,
// keeps results in %APPDATA%\Quibo across runs, works from folders with non-ASCII names, needs no
// file beside it but its own, and installs silently for the user alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/desktop/quibo_process.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/TempDir.h"
#include "tests/windows/WinePrefix.h"

namespace {

using desktoptest::ProcessResult;

// From the title to room 00's perfect clear (both jewels, all lives), then its result sheet; the
// first page of the room's speech (text in the shipped font) on the way.
const std::string kRoom00ToItsResult =
    "wait-for scene 0\ntap 227 177\nwait-for scene 1\ntap 157 661\nwait-for scene 3\n"
    "wait 90\nscreenshot speech.png\ntap 360 480\nwait 90\ntap 360 480\nwait 90\ntap 360 480\nwait 90\ntap 360 480\n"
    "wait 90\ntap 360 480\nwait 90\n"
    "tap 360 53          # the breaker\n"
    "wait-for mode 3\ntap 360 558\nwait 20\ntap 360 258\nwait-for mode 9\nwait 30\n"
    "screenshot result.png\nquit\n";

std::string said(const ProcessResult& result)
{
    return "status " + std::to_string(result.status) + (result.killed ? " (killed)" : "") + "\n" + result.out +
           result.err;
}

bool exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::u8path(path), error);
}

class WindowsGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string missing = windowstest::missingTools();
        ASSERT_TRUE(missing.empty()) << missing;
        ASSERT_TRUE(prefix.problem().empty()) << prefix.problem();
    }

    // The zip unpacked into `folder` of the test's directory; answers the game's folder in it.
    std::string unpack(const std::string& folder)
    {
        const std::string into = dir.file(folder) + "/";
        std::filesystem::create_directories(std::filesystem::u8path(into));
        const ProcessResult unzipped =
            desktoptest::runProcess(QUIBO_CMAKE_COMMAND, {"-E", "tar", "xf", windowstest::zipPackage()}, into);
        EXPECT_EQ(unzipped.status, 0) << said(unzipped);
        return into + "quibo-" QUIBO_VERSION "-windows-x64/";
    }

    // quibo.exe of `game` (a Linux path) plays `script` offscreen, in a work folder of its own.
    ProcessResult play(const std::string& game, const std::string& work, const std::string& script,
                       std::vector<std::string> more = {})
    {
        std::filesystem::create_directories(dir.file(work));
        desktoptest::writeFile(dir.file(work + "/script.txt"), script);
        std::vector<std::string> arguments = {"--video", "offscreen", "--fixed-step", "--seed", "7",
                                              "--script", "script.txt", "--trace", "trace.jsonl"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return prefix.run(game + "quibo.exe", arguments, dir.file(work));
    }

    // The result sheet the run in `work` showed, as its trace line (without its frame).
    std::string resultOf(const std::string& work) const
    {
        const std::vector<std::string> results =
            desktoptest::eventsOf(desktoptest::readLines(dir.file(work + "/trace.jsonl")), "result");
        return results.size() == 1 ? results[0] : "(" + std::to_string(results.size()) + " result lines)";
    }

    // Two runs of room 00 in a row keep their results in `dataDir` (a Windows path, or the default
    // when empty): the second sheet shows the first one's total as the best.
    void expectResultsKept(const std::string& game, const std::vector<std::string>& dataDir)
    {
        ASSERT_EQ(play(game, "first", kRoom00ToItsResult, dataDir).status, 0);
        const std::string first = resultOf("first");
        ASSERT_EQ(first.rfind(R"({"event":"result","room":0,"state":3,"score":200,)", 0), 0u) << first;
        EXPECT_EQ(desktoptest::numberField(first, "best"), 0) << first;
        const ProcessResult again = play(game, "second", kRoom00ToItsResult, dataDir);
        ASSERT_EQ(again.status, 0) << said(again);
        EXPECT_EQ(desktoptest::numberField(resultOf("second"), "best"), desktoptest::numberField(first, "total"))
            << resultOf("second");
    }

    testsupport::TempDir dir;
    windowstest::WinePrefix prefix;
};

TEST_F(WindowsGame, AnswersVersionAndHelpAsTheLinuxGameDoes)
{
    const std::string game = unpack("zip");
    const ProcessResult version = prefix.run(game + "quibo.exe", {"--version"}, dir.path());
    ASSERT_EQ(version.status, 0) << said(version);
    // Windows ends its text lines with CR LF.
    std::string lines = version.out;
    lines.erase(std::remove(lines.begin(), lines.end(), '\r'), lines.end());
    EXPECT_EQ(lines, desktoptest::runProcess(desktoptest::quiboExecutable(), {"--version"}, dir.path()).out);
    EXPECT_EQ(version.out.rfind("quibo " QUIBO_VERSION, 0), 0u) << version.out;

    const ProcessResult help = prefix.run(game + "quibo.exe", {"--help"}, dir.path());
    EXPECT_EQ(help.status, 0) << said(help);
    EXPECT_NE(help.out.find("--data-dir DIR"), std::string::npos) << help.out;

    const ProcessResult wrong = prefix.run(game + "quibo.exe", {"--frames", "many"}, dir.path());
    EXPECT_EQ(wrong.status, 2) << said(wrong);
    EXPECT_NE(wrong.err.find("Try 'quibo --help'"), std::string::npos) << wrong.err;
}

TEST_F(WindowsGame, PlaysRoom00ToTheFramesTheLinuxGameShows)
{
    const std::string game = unpack("zip");
    const ProcessResult windows =
        play(game, "windows", kRoom00ToItsResult, {"--data-dir", "C:\\users\\Public\\room00", "--lang", "ja"});
    ASSERT_EQ(windows.status, 0) << said(windows);
    // A missing font would show in a few text lines only (too few pixels to tell), but it is said.
    EXPECT_EQ(windows.err.find("font"), std::string::npos) << windows.err;
    EXPECT_EQ(resultOf("windows").rfind(R"({"event":"result","room":0,"state":3,"score":200,)", 0), 0u)
        << resultOf("windows");

    std::filesystem::create_directories(dir.file("linux"));
    desktoptest::writeFile(dir.file("linux/script.txt"), kRoom00ToItsResult);
    const ProcessResult linux = desktoptest::runProcess(
        desktoptest::quiboExecutable(),
        {"--video", "offscreen", "--fixed-step", "--seed", "7", "--script", "script.txt", "--trace", "trace.jsonl",
         "--data-dir", dir.file("linux/data"), "--lang", "ja"},
        dir.file("linux"));
    ASSERT_EQ(linux.status, 0) << said(linux);

    for (const std::string frame : {"speech", "result"}) {
        const std::string windowsFrame = dir.file("windows/" + frame + ".png");
        const std::string linuxFrame = dir.file("linux/" + frame + ".png");
        const picturetest::Comparison apart = picturetest::compareFrames(windowsFrame, linuxFrame);
        ASSERT_TRUE(apart.readable) << frame << ": " << apart.problem;
        EXPECT_LE(apart.apartFraction, 0.02)
            << frame << ": " << picturetest::writeDifference(windowsFrame, linuxFrame, testing::TempDir(), "windows-" + frame);
    }
}

TEST_F(WindowsGame, KeepsResultsInAppDataAcrossRuns)
{
    const std::string game = unpack("zip");
    expectResultsKept(game, {});
    const std::string kept = prefix.userFolder() + "AppData/Roaming/Quibo/";
    EXPECT_TRUE(exists(kept + "r.dat")) << kept;
    EXPECT_FALSE(exists(game + "r.dat")) << "nothing is written beside the program";
}

TEST_F(WindowsGame, RunsFromAndKeepsResultsInFoldersWithNonAsciiNames)
{
    const std::string game = unpack("ゲーム Jeux été");
    expectResultsKept(game, {"--data-dir", "C:\\users\\Public\\Données ほうせき"});
    EXPECT_TRUE(exists(prefix.driveC("users/Public/Données ほうせき") + "r.dat"));
}

// The zip's folder is the whole game: the program needs Windows' own libraries alone (each found in
// the prefix's system folder), runs without a console, and its fonts and licences come with it.
TEST_F(WindowsGame, TheZipHoldsAGameThatNeedsNothingBesideIt)
{
    const std::string game = unpack("zip");
    ASSERT_EQ(prefix.run(game + "quibo.exe", {"--version"}, dir.path()).status, 0);   // makes the prefix
    for (const char* file : {"README.txt", "licences/LICENSE.txt", "licences/fonts-ipafont-gothic.txt",
                             "licences/fonts-dejavu-core.txt", "licences/libraries/libsdl2.txt",
                             "assets/fonts/quibo-gothic.ttf", "assets/fonts/DejaVuSans.ttf", "assets/desktop/about.html",
                             "assets/android/kestrune.png"})
        EXPECT_TRUE(exists(game + file)) << file;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game))
        EXPECT_NE(entry.path().extension(), ".dll") << entry.path() << ": the program is meant to need no DLL of its own";

    const ProcessResult dump = desktoptest::runProcess(desktoptest::findOnPath("x86_64-w64-mingw32-objdump"), {"-p", game + "quibo.exe"}, dir.path());
    ASSERT_EQ(dump.status, 0) << said(dump);
    EXPECT_NE(dump.out.find("(Windows GUI)"), std::string::npos);
    std::set<std::string> system;
    for (const auto& entry : std::filesystem::directory_iterator(prefix.driveC("windows/system32"))) {
        std::string name = entry.path().filename().string();
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        system.insert(name);
    }
    std::size_t imports = 0;
    for (std::size_t at = dump.out.find("DLL Name: "); at != std::string::npos; at = dump.out.find("DLL Name: ", at + 1)) {
        std::string name = dump.out.substr(at + 10, dump.out.find('\n', at) - at - 10);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        EXPECT_TRUE(system.count(name)) << name << " is not one of Windows' own libraries";
        ++imports;
    }
    EXPECT_GT(imports, 3u);
}

TEST_F(WindowsGame, InstallsSilentlyForTheUserAndTheInstalledGameStarts)
{
    const ProcessResult setup = prefix.run(windowstest::setupProgram(), {"/S"}, dir.path());
    ASSERT_EQ(setup.status, 0) << said(setup);
    const std::string user = prefix.userFolder();
    const std::string installed = user + "AppData/Local/Programs/Quibo/";
    for (const char* file : {"quibo.exe", "uninstall.exe", "assets/fonts/quibo-gothic.ttf", "licences/LICENSE.txt"})
        EXPECT_TRUE(exists(installed + file)) << installed << file;
    const std::string entry = user + "AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Quibo the Phantom Thief.lnk";
    EXPECT_TRUE(exists(entry)) << entry;

    const ProcessResult started = play(installed, "installed", "wait-for scene 0\nwait 10\nquit\n");
    ASSERT_EQ(started.status, 0) << said(started);
    const std::vector<std::string> scenes =
        desktoptest::eventsOf(desktoptest::readLines(dir.file("installed/trace.jsonl")), "scene");
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), R"({"event":"scene","index":0,"previous":-1})"), scenes.end());
    EXPECT_TRUE(exists(user + "AppData/Roaming/Quibo/")) << "the installed game keeps its data in %APPDATA%";

    // _?= runs the uninstaller where it is, so it has finished when it returns. The player's data stays.
    const std::string folder = "C:\\users\\" + std::filesystem::path(user).parent_path().filename().string() +
                               "\\AppData\\Local\\Programs\\Quibo";
    const ProcessResult removed = prefix.run(installed + "uninstall.exe", {"/S", "_?=" + folder}, dir.path());
    EXPECT_EQ(removed.status, 0) << said(removed);
    EXPECT_FALSE(exists(installed + "quibo.exe"));
    EXPECT_FALSE(exists(installed + "assets"));
    EXPECT_FALSE(exists(entry));
    EXPECT_TRUE(exists(user + "AppData/Roaming/Quibo/"));
}

} // namespace
