// The built quibo program, run as a script would run it: --video none --fixed-step with a script,
// read through its trace, its exit status and the files it leaves in the data directory.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/ImageDecoder.h"
#include "quibo_process.h"
#include "support/TempDir.h"

using desktoptest::eventsOf;
using desktoptest::numberField;
using desktoptest::ProcessResult;

namespace {

// Design points of the buttons and cells the scripts touch (720 × 960 design screen).
constexpr const char* kTitleStart = "227 177";
constexpr const char* kRoom00Tile = "157 661";

// Through the five pages of room 00's speech, the breaker, and into play.
const std::string kStartRoom00 =
    "wait 90\ntap 360 480\nwait 90\ntap 360 480\nwait 90\ntap 360 480\nwait 90\ntap 360 480\n"
    "wait 90\ntap 360 480\nwait 90\n"
    "tap 360 53          # the breaker\n"
    "wait-for mode 3\n";

// Each test gets a fresh temporary directory, and all runs within one test share it: script.txt is
// rewritten by each call of run, while the data directory and what an earlier run saved in it
// stay. A test that needs an empty store must therefore rely on its first run only.
class QuiboProgram : public ::testing::Test {
protected:
    // An empty path means the program was not built. GTEST_SKIP in SetUp also keeps the test body
    // from running, so no test tries to start a program with no name.
    void SetUp() override
    {
        if (desktoptest::quiboExecutable().empty())
            GTEST_SKIP() << "built without the quibo program";
    }

    std::string path(const std::string& name) const { return dir.file(name); }

    // quibo --video none --fixed-step, with the script and a trace in the test's directory.
    ProcessResult run(const std::string& script, std::vector<std::string> more = {})
    {
        // The script has to be on disk before the program starts. It is passed by its bare name,
        // which resolves because the program runs in dir.path(), and so error messages begin with
        // "script.txt:3:" whatever the temporary directory is called.
        desktoptest::writeFile(path("script.txt"), script);
        std::vector<std::string> arguments = {"--video", "none", "--fixed-step", "--data-dir", path("data"),
                                              "--script", "script.txt", "--trace", "trace.jsonl", "--lang", "en"};
        // The extra arguments come after the defaults. Tests that need pictures pass --video a
        // second time and count on the later value replacing "none", so this order must stay.
        arguments.insert(arguments.end(), more.begin(), more.end());
        // The default limit of 180 seconds applies. A killed run keeps status -1, so the status
        // check of a test fails for a hang as well.
        return desktoptest::runProcess(desktoptest::quiboExecutable(), arguments, dir.path());
    }

    std::vector<std::string> trace() const { return desktoptest::readLines(path("trace.jsonl")); }

    testsupport::TempDir dir;
};

// The text for failed status checks: status, whether the safety limit struck, and standard error,
// where the program reports script and usage errors. Standard output is left out.
std::string describe(const ProcessResult& result)
{
    return "status " + std::to_string(result.status) + (result.killed ? " (killed)" : "") + "\n" + result.err;
}

} // namespace

TEST_F(QuiboProgram, AnswersHelpVersionAndABadCommandLine)
{
    const std::string quibo = desktoptest::quiboExecutable();
    const ProcessResult help = desktoptest::runProcess(quibo, {"--help"}, dir.path());
    EXPECT_EQ(help.status, 0);
    // Help is looked for on standard output, while the usage error below must be on standard
    // error.
    EXPECT_NE(help.out.find("--script FILE"), std::string::npos);
    const ProcessResult version = desktoptest::runProcess(quibo, {"--version"}, dir.path());
    EXPECT_EQ(version.status, 0);
    // rfind with position 0 can match at the start only, so this is a prefix test that leaves the
    // version number open.
    EXPECT_EQ(version.out.rfind("quibo ", 0), 0u);
    const ProcessResult bad = desktoptest::runProcess(quibo, {"--video", "vga"}, dir.path());
    EXPECT_EQ(bad.status, 2);
    // Both lines are searched for as one string, so the hint must follow the message directly.
    EXPECT_NE(bad.err.find("quibo: --video takes window, offscreen or none\nTry 'quibo --help' for more information.\n"),
              std::string::npos);
}

TEST_F(QuiboProgram, PlaysFromTheLogoToAPerfectClearOfRoom00)
{
    // Each wait-for holds the next tap back until its scene is up. The board starts at design
    // (110, 108) with cells of 100, so 360 558 is column (360-110)/100 = 2, row (558-108)/100 = 4,
    // and 360 258 is column 2, row 1. These are the two jewels expected below.
    const ProcessResult result = run(std::string("wait-for scene 0\n") + "tap " + kTitleStart + "\n" +
                                     "wait-for scene 1\n" + "tap " + kRoom00Tile + "\n" + "wait-for scene 3\n" +
                                     kStartRoom00 + "tap 360 558\nwait 20\ntap 360 258\nwait-for mode 9\nwait 5\nquit\n");
    // Stops the test here on a bad status, since the checks below would only add follow-on
    // failures from an incomplete trace.
    ASSERT_EQ(result.status, 0) << describe(result);
    const std::vector<std::string> lines = trace();
    ASSERT_FALSE(lines.empty());

    // The logo's start request in the first frame, answered with 1 on a later one.
    EXPECT_EQ(lines[0], R"({"frame":1,"event":"host","call":"onRequestEvent","args":[-1,0,1,2]})");
    const std::vector<std::string> answers = eventsOf(lines, "answer");
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers[0], R"({"event":"answer","call":"response","args":[-1,0,1,2,1]})");
    // eventsOf has taken the frame off, so the raw lines are searched for it. The check of
    // answers[0] above already proved that such a line exists, so this loop cannot pass by finding
    // nothing. A line without a frame gives -9999 and fails too.
    for (const std::string& line : lines) {
        if (line.find(R"("call":"response","args":[-1,0,1,2,1])") != std::string::npos) {
            EXPECT_GT(numberField(line, "frame"), 1);
        }
    }

    // The whole list is compared, so an extra, repeated or reordered scene change fails as well.
    EXPECT_EQ(eventsOf(lines, "scene"), (std::vector<std::string>{
                                            R"({"event":"scene","index":-1,"previous":null})",
                                            R"({"event":"scene","index":0,"previous":-1})",
                                            R"({"event":"scene","index":1,"previous":0})",
                                            R"({"event":"scene","index":3,"previous":1})",
                                        }));
    EXPECT_EQ(eventsOf(lines, "jewel"), (std::vector<std::string>{
                                            R"({"event":"jewel","column":2,"row":4,"tag":1})",
                                            R"({"event":"jewel","column":2,"row":1,"tag":2})",
                                        }));
    const std::vector<std::string> stages = eventsOf(lines, "stage");
    const std::vector<std::string> expectedStages = {"0", "1", "2", "3", "7", "8", "9"};
    // The sizes must agree before the loop, because it indexes expectedStages by the position in
    // stages.
    ASSERT_EQ(stages.size(), expectedStages.size());
    for (std::size_t i = 0; i < stages.size(); ++i)
        EXPECT_EQ(stages[i], R"({"event":"stage","mode":)" + expectedStages[i] + "}");

    // Two jewels of different colours: 100 each. All three lives: a life bonus of 300; the seconds
    // left are the time bonus.
    const std::vector<std::string> results = eventsOf(lines, "result");
    ASSERT_EQ(results.size(), 1u);
    const std::string& shown = results[0];
    // Only the part before the time bonus is fixed text. The bonus depends on the seconds left, so
    // it is read as a number and held to a range, 41 to 59.
    EXPECT_EQ(shown.rfind(R"({"event":"result","room":0,"state":3,"score":200,"timeBonus":)", 0), 0u) << shown;
    const long timeBonus = numberField(shown, "timeBonus");
    const long total = numberField(shown, "total");
    EXPECT_GT(timeBonus, 40);
    EXPECT_LT(timeBonus, 60);
    EXPECT_EQ(numberField(shown, "lifeBonus"), 300);
    // With a time bonus of 50, for example, the total is 200 + 50 + 300 = 550.
    EXPECT_EQ(total, 200 + timeBonus + 300);
    // The best is the one stored before this result: 0 in a new data directory, although the total
    // just made is higher.
    EXPECT_EQ(numberField(shown, "best"), 0);

    const std::string post = R"({"event":"host","call":"onPostScoreInt","args":["quibo_total_score",)" +
                             std::to_string(total) + "]}";
    // Other host calls share this event, so the post may stand anywhere among them, but its text
    // must match exactly, with the same total as the result screen.
    bool posted = false;
    for (const std::string& line : eventsOf(lines, "host"))
        posted = posted || line == post;
    EXPECT_TRUE(posted) << post;

    // The room's row in r.dat, read with the sqlite3 program.
    const std::string sqlite = desktoptest::findOnPath("sqlite3");
    // A missing sqlite3 fails the test instead of skipping it, so the stored row never goes
    // unchecked unnoticed.
    ASSERT_FALSE(sqlite.empty()) << "the sqlite3 program is missing (./run installs it)";
    // The score is cast because a REAL value would be printed with a decimal point. The sqlite3
    // program separates columns with "|", so a total of 550 gives "0|3|550". Comparing the whole
    // output also proves that no other room has a row.
    const ProcessResult row = desktoptest::runProcess(
        sqlite, {path("data/r.dat"), "SELECT stage_no, stage_state, CAST(stage_score AS INTEGER) FROM result;"},
        dir.path());
    EXPECT_EQ(row.status, 0) << row.err;
    EXPECT_EQ(row.out, "0|3|" + std::to_string(total) + "\n");

    // The tab ends the number, so a longer one that begins with the same digits does not match.
    EXPECT_NE(desktoptest::readFile(path("data/leaderboard.txt")).find(std::to_string(total) + "\t"),
              std::string::npos);
}

TEST_F(QuiboProgram, ATouchInPlayIsATrapAMissOrAJewel)
{
    // With --room 0 the script can wait for scene 3 at once, without the title and the room
    // select. By the 100-wide cells, x 160 is column 0 and x 260 is column 1, both in row
    // (358-108)/100 = 2. The run quits with the other jewel still on the board, so no result is
    // expected.
    const ProcessResult result = run("wait-for scene 3\n" + kStartRoom00 +
                                     "tap 160 358          # the laser of column 0\n"
                                     "wait 120             # the caution banner passes\n"
                                     "tap 260 358          # an empty cell\n"
                                     "wait 5\n"
                                     "tap 360 258          # the red jewel\n"
                                     "wait 5\nquit\n",
                                     {"--room", "0"});
    ASSERT_EQ(result.status, 0) << describe(result);
    const std::vector<std::string> lines = trace();
    // One touch of the laser takes one of the three lives. The exact list also proves that the
    // empty cell and the jewel cost none.
    EXPECT_EQ(eventsOf(lines, "trap"), (std::vector<std::string>{R"({"event":"trap","tag":6,"life":2})"}));
    // A miss is traced with the design point that was tapped, not with a column and row.
    EXPECT_EQ(eventsOf(lines, "miss"), (std::vector<std::string>{R"({"event":"miss","x":260,"y":358})"}));
    EXPECT_EQ(eventsOf(lines, "jewel"), (std::vector<std::string>{R"({"event":"jewel","column":2,"row":1,"tag":2})"}));
    // The room plays other sounds too, so the alarm only has to be among them.
    const std::vector<std::string> sounds = eventsOf(lines, "sound");
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), R"({"event":"sound","kind":"effect","file":"sound/alarm01.ogg"})"),
              sounds.end());

    // --room starts the room as the room select would: from scene 1.
    EXPECT_EQ(eventsOf(lines, "scene"), (std::vector<std::string>{
                                            R"({"event":"scene","index":-1,"previous":null})",
                                            R"({"event":"scene","index":1,"previous":-1})",
                                            R"({"event":"scene","index":3,"previous":1})",
                                        }));
}

TEST_F(QuiboProgram, AMalformedScriptStopsBeforeTheFirstFrame)
{
    const ProcessResult result = run("wait-for scene 0\n# a comment\ntap 10\nquit\n");
    EXPECT_EQ(result.status, 2) << describe(result);
    EXPECT_NE(result.err.find("script.txt:3: expected: tap X Y"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(path("trace.jsonl")));
    EXPECT_FALSE(std::filesystem::exists(path("data/r.dat")));
}

TEST_F(QuiboProgram, AWaitForThatNeverHappensEndsWithStatus3)
{
    const ProcessResult result = run("wait-for scene 0\nwait-for mode 3   # no room on the title\nquit\n");
    // Status 3 tells a wait that ran out from a script that could not be read, which ends with 2.
    // The 36000 frames must pass within the 180 seconds of runProcess, at least 200 a second, or
    // the run is killed and the status is -1.
    EXPECT_EQ(result.status, 3) << describe(result);
    EXPECT_NE(result.err.find("script.txt:2: wait-for mode 3 did not happen within 36000 frames"), std::string::npos)
        << result.err;
}

TEST_F(QuiboProgram, TheExitQuestionCancelsOrEndsTheRun)
{
    // The first back opens the question and the second answers it with false. The third opens it
    // again, and right and enter choose Quit. If the run wrongly went on, the last back would ask
    // once more and add a fifth entry to the list below.
    const ProcessResult result = run("wait-for scene 0\n"
                                     "key back\nwait 5\nkey back        # cancel\nwait 5\n"
                                     "key back\nwait 5\nkey right\nkey enter       # Quit, right of Cancel\n"
                                     "wait 600\nkey back        # never reached: the run is over\n");
    ASSERT_EQ(result.status, 0) << describe(result);
    const std::vector<std::string> lines = trace();
    EXPECT_EQ(eventsOf(lines, "answer").back(), R"({"event":"answer","call":"exitProcessed","args":[true]})");
    // Requests are host events and replies are answer events, so eventsOf would split them. Taking
    // both from the raw trace keeps their order, and cutting each line at "call" drops the frame
    // and the event name.
    std::vector<std::string> exits;
    for (const std::string& line : lines) {
        if (line.find("onRequestExit") != std::string::npos || line.find("exitProcessed") != std::string::npos)
            exits.push_back(line.substr(line.find("\"call\"")));
    }
    EXPECT_EQ(exits, (std::vector<std::string>{
                         R"("call":"onRequestExit","args":[]})",
                         R"("call":"exitProcessed","args":[false]})",
                         R"("call":"onRequestExit","args":[]})",
                         R"("call":"exitProcessed","args":[true]})",
                     }));
}

TEST_F(QuiboProgram, TheLeaveRoomQuestionIsAnOverlayDialog)
{
    // The same enter key gives both answers: pressed at once it takes the highlighted Cancel,
    // traced as 2 at the end of the arguments, and after right it takes OK, traced as 1.
    const ProcessResult result = run("wait-for scene 3\nwait 10\n"
                                     "key back\nwait 5\nkey enter      # Cancel, highlighted first: the room goes on\n"
                                     "wait 5\nkey back\nwait 5\nkey right\nkey enter      # OK: back to the title\n"
                                     "wait-for scene 0\nquit\n",
                                     {"--room", "0"});
    ASSERT_EQ(result.status, 0) << describe(result);
    const std::vector<std::string> lines = trace();
    std::vector<std::string> dialog;
    for (const std::string& line : eventsOf(lines, "host")) {
        if (line.find("onShowAlertDialog") != std::string::npos)
            dialog.push_back(line);
    }
    // Two dialogs prove that the room took the back key again after Cancel.
    ASSERT_EQ(dialog.size(), 2u);
    EXPECT_EQ(dialog[0], R"({"event":"host","call":"onShowAlertDialog","args":[3,6,"Confirm","Go back title?",null,null]})");
    std::vector<std::string> answers;
    for (const std::string& line : eventsOf(lines, "answer")) {
        if (line.find("responseDialog") != std::string::npos)
            answers.push_back(line);
    }
    EXPECT_EQ(answers, (std::vector<std::string>{
                           R"({"event":"answer","call":"responseDialog","args":[3,6,2]})",
                           R"({"event":"answer","call":"responseDialog","args":[3,6,1]})",
                       }));
    // The change comes straight from scene 3 to scene 0, without passing the room select.
    EXPECT_EQ(eventsOf(lines, "scene").back(), R"({"event":"scene","index":0,"previous":3})");
}

namespace {

// The pixels of the board (design (110, 108) to (610, 708)) in a 540 × 720 screenshot.
std::vector<std::uint8_t> boardPixels(const std::string& file)
{
    engine::DecodedImage image;
    const std::string bytes = desktoptest::readFile(file);
    // The ranges below are fixed for 540 × 720 and would read outside a smaller picture. An
    // undecodable or wrongly sized one gives an empty result, which callers must check, because
    // two empty boards would compare equal.
    if (!engine::decodeImage(std::vector<unsigned char>(bytes.begin(), bytes.end()), image) || image.width != 540 ||
        image.height != 720)
        return {};
    std::vector<std::uint8_t> board;
    // The scale is 540/720 = 0.75. Design y runs against the picture's rows: the board's edge at
    // 708 is row (960-708) × 0.75 = 189 and the one at 108 is row (960-108) × 0.75 = 639. In x,
    // 110 and 610 become 82.5 and 457.5, cut to 82 and 457.
    for (int y = 189; y < 639; ++y) {
        // Four bytes a pixel, rows without padding: row 189 starts at (189 × 540 + 82) × 4 =
        // 408568. Each row adds 375 pixels, 1500 bytes.
        const auto row = image.rgba.begin() + (y * image.width + 82) * 4;
        board.insert(board.end(), row, row + (457 - 82) * 4);
    }
    return board;
}

} // namespace

TEST_F(QuiboProgram, TheSameSeedDealsRoom05TheSameColours)
{
    const std::string script = "wait-for scene 3\nwait 30\nscreenshot room05.png\nquit\n";
    std::vector<std::vector<std::uint8_t>> boards;
    // Seed 11 runs twice to show that a deal repeats, and seed 12 to show that the seed matters at
    // all. Every run writes the same room05.png, so its pixels are taken before the next run
    // starts.
    for (const char* seed : {"11", "11", "12"}) {
        const ProcessResult result = run(script, {"--video", "offscreen", "--room", "5", "--seed", seed});
        ASSERT_EQ(result.status, 0) << describe(result);
        boards.push_back(boardPixels(path("room05.png")));
        ASSERT_FALSE(boards.back().empty());
    }
    // Compared as a bool, so that a failure prints the message and not pixel values.
    EXPECT_TRUE(boards[0] == boards[1]) << "two runs with seed 11 dealt differently";
    EXPECT_FALSE(boards[0] == boards[2]) << "seeds 11 and 12 dealt the same colours";
}

TEST_F(QuiboProgram, ASurfaceTallerThanNineBySixteenShowsTheWholeGameBetweenBars)
{
    // At a width of 1080, nine by sixteen is 1920 high. The remaining 2340 - 1920 = 420 rows are
    // split into two bars of 210: rows 0 to 209 and 2130 to 2339, with the game in 210 to 2129.
    const ProcessResult result = run("wait-for scene 0\nwait 10\nscreenshot tall.png\nquit\n",
                                     {"--video", "offscreen", "--size", "1080x2340"});
    ASSERT_EQ(result.status, 0) << describe(result);
    EXPECT_NE(result.err.find("a frame of 1080 x 1920 inside 1080 x 2340"), std::string::npos) << result.err;

    engine::DecodedImage image;
    const std::string bytes = desktoptest::readFile(path("tall.png"));
    ASSERT_TRUE(engine::decodeImage(std::vector<unsigned char>(bytes.begin(), bytes.end()), image));
    ASSERT_EQ(image.width, 1080);
    ASSERT_EQ(image.height, 2340);
    // Each colour may be up to 4 and still count as black; alpha is not looked at. One brighter
    // pixel anywhere in the row settles it.
    const auto rowIsBlack = [&](int y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* pixel = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            if (pixel[0] > 4 || pixel[1] > 4 || pixel[2] > 4)
                return false;
        }
        return true;
    };
    // The outer and inner edge of both bars. With the game's first, middle and last rows below, a
    // frame shifted or resized by a single row is noticed.
    for (const int y : {0, 209, 2130, 2339})
        EXPECT_TRUE(rowIsBlack(y)) << "row " << y;
    for (const int y : {210, 1170, 2129})
        EXPECT_FALSE(rowIsBlack(y)) << "row " << y;
}

// cmake --install of the game, into a temporary prefix: the program, the menu entry, the metainfo,
// the man page, the icons, the licence and the assets, which the installed program finds beside
// itself; the program holds no path of the build machine.
TEST_F(QuiboProgram, AnInstalledQuiboFindsItsAssetsBesideItself)
{
#if defined(QUIBO_CMAKE_COMMAND) && defined(QUIBO_BUILD_DIR)
    const std::string prefix = path("prefix");
    // Only the desktop component is installed, and --prefix overrides the configured place, so
    // nothing is written outside the test's directory.
    const ProcessResult install = desktoptest::runProcess(
        QUIBO_CMAKE_COMMAND, {"--install", QUIBO_BUILD_DIR, "--component", "desktop", "--prefix", prefix}, dir.path());
    ASSERT_EQ(install.status, 0) << install.out << install.err;
    for (const char* file : {"bin/quibo", "share/applications/org.quibo.quibo.desktop", "share/metainfo/org.quibo.quibo.metainfo.xml",
                             "share/man/man6/quibo.6", "share/doc/quibo/LICENSE",
                             "share/icons/hicolor/256x256/apps/quibo.png", "share/icons/hicolor/16x16/apps/quibo.png",
                             "share/icons/hicolor/48x48/apps/quibo.png", "share/icons/hicolor/scalable/apps/quibo.svg",
                             "share/quibo/android/kestrune.png", "share/quibo/desktop/about.html",
                             "share/quibo/image/title_background.png", "share/quibo/sound/cursor33.ogg"})
        EXPECT_TRUE(std::filesystem::is_regular_file(prefix + "/" + file)) << file;
    EXPECT_FALSE(std::filesystem::exists(prefix + "/bin/quibo-source-assets"));
    const std::string program = desktoptest::readFile(prefix + "/bin/quibo");
    // An empty text would pass the next check without anything having been searched.
    ASSERT_FALSE(program.empty());
    // The program file is searched as raw bytes, so the path is found wherever it is embedded as
    // plain text.
    EXPECT_EQ(program.find(QUIBO_SOURCE_ASSET_DIR), std::string::npos) << "the build's asset path is in the program";

    // The packaging files pass their own validators, where installed.
    const struct {
        const char* tool;
        std::vector<std::string> arguments;
    } validators[] = {
        {"desktop-file-validate", {prefix + "/share/applications/org.quibo.quibo.desktop"}},
        {"appstreamcli", {"validate", "--no-net", prefix + "/share/metainfo/org.quibo.quibo.metainfo.xml"}},
        {"groff", {"-man", "-ww", "-z", prefix + "/share/man/man6/quibo.6"}},
    };
    for (const auto& validator : validators) {
        const std::string tool = desktoptest::findOnPath(validator.tool);
        // A missing tool fails the test, but the loop goes on so that the remaining files are
        // still checked.
        if (tool.empty()) {
            ADD_FAILURE() << validator.tool << " is not installed (./run installs it)";
            continue;
        }
        const ProcessResult checked = desktoptest::runProcess(tool, validator.arguments, dir.path());
        EXPECT_EQ(checked.status, 0) << validator.tool << "\n" << checked.out << checked.err;
        // Status 0 is not enough: groff, with all warnings turned on by -ww, reports them on
        // standard error and can still exit with 0.
        EXPECT_EQ(checked.err, "") << validator.tool;
    }
    const std::string entry = desktoptest::readFile(prefix + "/share/applications/org.quibo.quibo.desktop");
    // The newlines on both sides make this match a whole line, so an Exec with a path or extra
    // arguments fails.
    EXPECT_NE(entry.find("\nExec=quibo\n"), std::string::npos);
    EXPECT_NE(entry.find("\nIcon=quibo\n"), std::string::npos);

    // One picture taken away from the installed assets: the installed program misses exactly that
    // one, at its installed place, so it reads the installed tree and not the source tree.
    std::filesystem::remove(prefix + "/share/quibo/image/title_robot.png");
    desktoptest::writeFile(path("title.txt"), "wait-for scene 0\nquit\n");
    // The fixture's run always starts the built program, so the installed one is started directly.
    // The QUIBO_ASSET_DIR entry replaces any value in the tester's environment, which could
    // otherwise point the program at other assets.
    const ProcessResult run = desktoptest::runProcess(
        prefix + "/bin/quibo", {"--video", "none", "--fixed-step", "--data-dir", path("data"), "--script", "title.txt"},
        dir.path(), {"QUIBO_ASSET_DIR="});
    // A missing picture is reported but does not end the run.
    EXPECT_EQ(run.status, 0) << describe(run);
    EXPECT_NE(run.err.find("missing image " + prefix + "/share/quibo/image/title_robot.png"), std::string::npos)
        << run.err;
    // The search resumes just past the start of the first title_robot.png, so a second report
    // after it fails the test. If the name is absent, npos + 1 is 0 and the whole text is
    // searched.
    EXPECT_EQ(run.err.find("missing image", run.err.find("title_robot.png") + 1), std::string::npos) << run.err;
#else
    GTEST_SKIP() << "built without the install location";
#endif
}
