// The built quibo program meeting odd data directories, data files, scripts and screenshot targets:
// a relative data directory, named pipes where data files belong, a directory or an empty file as
// the script, a screenshot that cannot be written whole, a sound missing without a window, and a
// data directory where nothing can be kept. Each is said in plain words; none hangs the run.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "quibo_process.h"
#include "support/NamedPipe.h"
#include "support/TempDir.h"

using desktoptest::ProcessResult;

namespace {

constexpr const char* kToTheTitle = "wait-for scene 0\nwait 5\nquit\n";

class QuiboDataFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (desktoptest::quiboExecutable().empty())
            GTEST_SKIP() << "built without the quibo program";
    }

    // quibo --video none --fixed-step from the test's directory, with the given script text.
    ProcessResult quibo(const std::string& script, std::vector<std::string> more,
                        const std::vector<std::string>& environment = {}, int limitSeconds = 60)
    {
        desktoptest::writeFile(work.file("script.txt"), script);
        std::vector<std::string> arguments = {"--video", "none", "--fixed-step", "--script", "script.txt"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return desktoptest::runProcess(desktoptest::quiboExecutable(), arguments, work.path(), environment,
                                       limitSeconds);
    }

    static std::string said(const ProcessResult& result)
    {
        return "status " + std::to_string(result.status) + (result.killed ? " (killed)" : "") + "\n" + result.err;
    }

    testsupport::TempDir work;
};

// One line of each file the program reads at start cannot be read, so reading it says so, naming
// the file; where it wrote shows in the result store it made.
TEST_F(QuiboDataFiles, ARelativeDataDirectoryIsOnePlaceForReadsAndWrites)
{
    struct Way {
        const char* name;
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
        std::string dir;   // relative to the working directory
    };
    const std::vector<Way> ways = {
        {"--data-dir", {"--data-dir", "dd"}, {}, "dd/"},
        {"QUIBO_DATA_DIR", {}, {"QUIBO_DATA_DIR=dd"}, "dd/"},
        {"no HOME nor XDG_DATA_HOME", {}, {"QUIBO_DATA_DIR=", "XDG_DATA_HOME=", "HOME="}, ""},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const std::string dir = work.file(way.dir);
        std::filesystem::create_directories(dir);
        std::filesystem::remove(dir + "r.dat");
        desktoptest::writeFile(dir + "settings.txt", "kestrune_music_volume_1318051325=0.25\nnot a setting\n");
        desktoptest::writeFile(dir + "leaderboard.txt", "1200\t86400\ttotal\nnot a score\n");

        const ProcessResult result = quibo(kToTheTitle, way.arguments, way.environment);
        EXPECT_EQ(result.status, 0) << said(result);
        EXPECT_NE(result.err.find("stored settings " + dir + "settings.txt: skipped 1 unreadable lines"),
                  std::string::npos) << said(result);
        EXPECT_NE(result.err.find("skipped 1 unreadable line(s) of " + dir + "leaderboard.txt"), std::string::npos)
            << said(result);
        EXPECT_TRUE(std::filesystem::exists(dir + "r.dat")) << "written where it was read";
    }
}

// A pipe cannot be opened for reading before someone writes to it: the game refuses each, says so
// and goes on unsaved, and leaves the pipes where they were.
TEST_F(QuiboDataFiles, NamedPipesInPlaceOfDataFilesAreRefusedWithoutWaiting)
{
    const std::vector<std::vector<std::string>> layouts = {
        {"r.dat", "leaderboard.txt", "settings.txt", "analytics.log"},
        {"r.dat-journal"},
    };
    for (const std::vector<std::string>& pipes : layouts) {
        SCOPED_TRACE(pipes.front());
        testsupport::TempDir data;
        for (const std::string& name : pipes)
            ASSERT_TRUE(testsupport::makeNamedPipe(data.file(name)));

        // Into the options (an analytics event, kept with --analytics: the icon at the upper left)
        // and back, then quit.
        const ProcessResult result =
            quibo("wait-for scene 0\nwait 30\ntap 50 910\nwait 60\nkey back\nwait 30\nquit\n",
                  {"--data-dir", data.path(), "--analytics"}, {}, 60);
        EXPECT_FALSE(result.killed) << said(result);
        EXPECT_EQ(result.status, 0) << said(result);
        EXPECT_NE(result.err.find(data.file(pipes.front()) + " is not a regular file"), std::string::npos)
            << said(result);
        EXPECT_NE(result.err.find("results will not be kept"), std::string::npos) << said(result);
        for (const std::string& name : pipes) {
            EXPECT_NE(result.err.find(data.file(name)), std::string::npos) << name << "\n" << said(result);
            EXPECT_TRUE(std::filesystem::is_fifo(data.file(name))) << name;
        }
    }
}

TEST_F(QuiboDataFiles, ADirectoryIsNoScriptAndAnEmptyScriptIsSaidToBeEmpty)
{
    const std::vector<std::string> run = {"--video", "none", "--fixed-step", "--data-dir", work.file("data")};
    std::vector<std::string> arguments = run;
    arguments.insert(arguments.end(), {"--script", "/etc"});
    const ProcessResult directory = desktoptest::runProcess(desktoptest::quiboExecutable(), arguments, work.path());
    EXPECT_EQ(directory.status, 2) << said(directory);
    EXPECT_NE(directory.err.find("the script /etc is a directory"), std::string::npos) << said(directory);

    arguments = run;
    arguments.insert(arguments.end(), {"--script", "/dev/null"});
    const ProcessResult empty = desktoptest::runProcess(desktoptest::quiboExecutable(), arguments, work.path());
    EXPECT_EQ(empty.status, 0) << said(empty);
    EXPECT_NE(empty.err.find("the script /dev/null has no commands"), std::string::npos) << said(empty);
}

// A trace that cannot be written whole (/dev/full refuses every write, as a full disk does) fails the
// run in one line, the game played to its end all the same.
TEST_F(QuiboDataFiles, ATraceThatCannotBeWrittenEndsWithStatus1AndOneLine)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    const ProcessResult result = quibo(kToTheTitle, {"--data-dir", work.file("data"), "--trace", "/dev/full"});
    EXPECT_EQ(result.status, 1) << said(result);
    // The game's own lines (a sanitizer's report may follow them).
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < result.err.size();) {
        const std::size_t end = result.err.find('\n', at);
        const std::string line = result.err.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.rfind("quibo: ", 0) == 0)
            lines.push_back(line);
        at = end == std::string::npos ? result.err.size() : end + 1;
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"quibo: cannot write the trace /dev/full: No space left on device"}))
        << said(result);
}

// Temporary files of writes cut short by a kill: those of processes gone are removed at the next
// start, those of a process still running and names of other shapes stay.
TEST_F(QuiboDataFiles, TemporaryFilesOfKilledGamesAreRemovedAtTheNextStart)
{
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string dead = std::to_string(gone), alive = std::to_string(::getpid());
    struct Leftover {
        std::string name;
        bool removed;
    };
    const std::vector<Leftover> leftovers = {
        {"leaderboard.txt.tmp." + dead + ".0", true},
        {"leaderboard.txt.tmp." + dead + ".17", true},
        {"settings.txt.tmp." + dead + ".3", true},
        {"leaderboard.txt.tmp." + alive + ".1", false},
        {"settings.txt.tmp." + alive + ".0", false},
        {"leaderboard.txt.tmp.notes", false},
        {"leaderboard.txt.tmp." + dead + ".", false},
        {"r.dat.tmp." + dead + ".0", false},
    };
    const std::string data = work.file("data/");
    std::filesystem::create_directories(data);
    for (const Leftover& leftover : leftovers)
        desktoptest::writeFile(data + leftover.name, "1200\t86400\ttotal\n");

    const ProcessResult result = quibo(kToTheTitle, {"--data-dir", data});
    EXPECT_EQ(result.status, 0) << said(result);
    for (const Leftover& leftover : leftovers)
        EXPECT_EQ(std::filesystem::exists(data + leftover.name), !leftover.removed) << leftover.name;
}

// A window needs a display: without DISPLAY and WAYLAND_DISPLAY the game says so and ends with
// status 1; without a window it runs as ever.
TEST_F(QuiboDataFiles, WithoutADisplayAWindowIsRefusedAndTheRunsWithoutOneGoOn)
{
    const std::vector<std::string> noDisplay = {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="};
    struct Way {
        std::vector<std::string> video;
        int status;
    };
    const std::vector<Way> ways = {{{}, 1}, {{"--video", "none"}, 0}, {{"--video", "offscreen"}, 0}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.video.empty() ? "a window" : way.video[1]);
        desktoptest::writeFile(work.file("script.txt"), kToTheTitle);
        std::vector<std::string> arguments = {"--fixed-step", "--script", "script.txt", "--data-dir", work.file("data")};
        arguments.insert(arguments.end(), way.video.begin(), way.video.end());
        const ProcessResult result =
            desktoptest::runProcess(desktoptest::quiboExecutable(), arguments, work.path(), noDisplay, 60);
        EXPECT_EQ(result.status, way.status) << said(result);
        EXPECT_EQ(result.err.find("no display") != std::string::npos, way.status == 1) << said(result);
    }
}

// /dev/full takes the open and refuses every write, as a full disk does.
TEST_F(QuiboDataFiles, AScreenshotThatCannotBeWrittenWholeEndsWithStatus1)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    const ProcessResult atTheEnd =
        quibo(kToTheTitle, {"--video", "offscreen", "--data-dir", work.file("data"), "--screenshot", "/dev/full"});
    EXPECT_EQ(atTheEnd.status, 1) << said(atTheEnd);
    EXPECT_NE(atTheEnd.err.find("cannot write /dev/full"), std::string::npos) << said(atTheEnd);

    const ProcessResult byTheScript =
        quibo("wait-for scene 0\nscreenshot /dev/full\nwait 5\nquit\n", {"--video", "offscreen", "--data-dir", work.file("data")});
    EXPECT_EQ(byTheScript.status, 1) << said(byTheScript);
    EXPECT_NE(byTheScript.err.find("cannot write /dev/full"), std::string::npos) << said(byTheScript);
}

// Without a window nothing is played, but a sound that is not there is still named once.
TEST_F(QuiboDataFiles, AMissingSoundIsNamedWithoutAWindow)
{
    std::filesystem::copy(QUIBO_SOURCE_ASSET_DIR, work.file("assets"), std::filesystem::copy_options::recursive);
    std::filesystem::remove(work.file("assets/sound/coin06.ogg"));
    const ProcessResult result =
        quibo(kToTheTitle, {"--data-dir", work.file("data")}, {"QUIBO_ASSET_DIR=" + work.file("assets")});
    EXPECT_EQ(result.status, 0) << said(result);
    const std::string line = "cannot load sound effect sound/coin06.ogg";
    const std::size_t first = result.err.find(line);
    EXPECT_NE(first, std::string::npos) << said(result);
    EXPECT_EQ(result.err.find(line, first + 1), std::string::npos) << "once: " << said(result);
}

// Nothing can be made below a plain file, whoever runs the game: it plays on and says so.
TEST_F(QuiboDataFiles, ADataDirectoryWhereNothingCanBeKeptIsSaidAndPlayGoesOn)
{
    desktoptest::writeFile(work.file("plain"), "a file where the data directory should be");
    const ProcessResult result = quibo(kToTheTitle, {"--data-dir", work.file("plain/data")});
    EXPECT_EQ(result.status, 0) << said(result);
    const std::size_t first = result.err.find("results will not be kept");
    EXPECT_NE(first, std::string::npos) << said(result);
    EXPECT_EQ(result.err.find("results will not be kept", first + 1), std::string::npos) << said(result);
}

// Ctrl-C or a kill ends a run without a window at the end of its frame, with status 0.
TEST_F(QuiboDataFiles, SigintAndSigtermEndARunWithoutAWindowCleanly)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        const std::string trace = work.file("trace-" + std::to_string(signal) + ".jsonl");
        const int pid = desktoptest::startProcess(
            desktoptest::quiboExecutable(),
            {"--video", "none", "--fixed-step", "--data-dir", work.file("data"), "--trace", trace}, work.path(), {},
            work.file("out.txt"), work.file("err.txt"));
        ASSERT_GT(pid, 0);
        // Running frames once the title has been shown (its scene line is in the trace).
        desktoptest::TraceFollower following(trace, pid);
        EXPECT_FALSE(following.waitForEvent("scene", "\"index\":0").empty()) << "the title was never shown";
        kill(pid, signal);
        const ProcessResult result = desktoptest::waitProcess(pid, 60, work.file("out.txt"), work.file("err.txt"));
        EXPECT_FALSE(result.killed) << said(result);
        EXPECT_EQ(result.status, 0) << said(result);
    }
}

} // namespace
