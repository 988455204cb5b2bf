// The game played from the keyboard alone, by the real quibo program: Enter and Space press what the
// focus ring is on (a new screen's main target: Start, the furthest open room, the speech, the
// breaker, a cell), the arrows move the ring, the dialogs' highlight follows Left and Tab, and the
// help takes the keys while it is open.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quibo_process.h"
#include "support/TempDir.h"

using desktoptest::eventsOf;
using desktoptest::ProcessResult;

namespace {

class KeyboardPlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (desktoptest::quiboExecutable().empty())
            GTEST_SKIP() << "built without the quibo program";
    }

    ProcessResult run(const std::string& script)
    {
        desktoptest::writeFile(dir.file("script.txt"), script);
        return desktoptest::runProcess(desktoptest::quiboExecutable(),
                                       {"--video", "none", "--fixed-step", "--data-dir", dir.file("data"), "--script",
                                        "script.txt", "--trace", "trace.jsonl", "--lang", "en"},
                                       dir.path());
    }

    std::vector<std::string> trace() const { return desktoptest::readLines(dir.file("trace.jsonl")); }

    testsupport::TempDir dir;
};

} // namespace

TEST_F(KeyboardPlay, FromTheTitleToAJewelWithoutTheMouse)
{
    std::string script = "wait-for scene 0\n"
                         "key help\nwait 5\nkey enter      # closes the help: Start is not pressed\nwait 30\n"
                         "key enter      # Start\n"
                         "wait-for scene 1\nwait 20\n"
                         "key space      # room 00, the only open room\n"
                         "wait-for scene 3\nwait 90\n";
    for (int page = 0; page < 5; ++page)
        script += "key space      # the next page of the speech\nwait 60\n";
    script += "key space      # the breaker\n"
              "wait-for mode 3\nwait 30\n"
              "key up         # shows the ring on the cell nearest the breaker: (2, 0)\n"
              "key up\nkey up\nkey left\nkey right\n"
              "key enter      # (2, 2)\n"
              "wait 10\nkey left\nkey enter      # (1, 2)\nwait 10\nquit\n";
    const ProcessResult result = run(script);
    ASSERT_EQ(result.status, 0) << result.err;

    const std::vector<std::string> lines = trace();
    const std::vector<std::string> scenes = eventsOf(lines, "scene");
    ASSERT_EQ(scenes.size(), 4u);
    EXPECT_EQ(scenes[3], R"({"event":"scene","index":3,"previous":1})");
    // Room 00's heart lies on (2, 1): (2, 2) and (1, 2) are misses at those cells' centres.
    EXPECT_EQ(eventsOf(lines, "miss"), (std::vector<std::string>{R"({"event":"miss","x":360,"y":358})",
                                                                  R"({"event":"miss","x":260,"y":358})"}));
}

// The question to quit opens on Cancel, so Escape then Enter keeps the game; Right goes to Quit and
// stays there, Left comes back; Tab reads the row left to right and goes round.
TEST_F(KeyboardPlay, TheQuitQuestionStartsOnCancelAndTheKeysMoveAlongTheRow)
{
    const ProcessResult result = run("wait-for scene 0\n"
                                     "key back\nwait 5\nkey enter     # Cancel\nwait 5\n"
                                     "key back\nwait 5\nkey right\nkey right\nkey left\nkey enter     # Cancel\n"
                                     "wait 5\n"
                                     "key back\nwait 5\nkey tab\nkey tab\nkey tab\nkey enter     # Quit\n"
                                     "wait 600\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(eventsOf(trace(), "answer"), (std::vector<std::string>{
                                               R"({"event":"answer","call":"response","args":[-1,0,1,2,1]})",
                                               R"({"event":"answer","call":"exitProcessed","args":[false]})",
                                               R"({"event":"answer","call":"exitProcessed","args":[false]})",
                                               R"({"event":"answer","call":"exitProcessed","args":[true]})",
                                           }));
}

// Tab reads the title as it is laid out: Start (where the first key lands), then Ranking beside it.
TEST_F(KeyboardPlay, TabGoesOnFromStartToRankingBesideIt)
{
    const ProcessResult result = run("wait-for scene 0\nwait 30\nkey tab\nkey tab\nkey enter\nwait 10\nquit\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = trace();
    bool ranking = false;
    for (const std::string& line : eventsOf(lines, "host"))
        ranking = ranking || line.find("onShowLeaderboard") != std::string::npos;
    EXPECT_TRUE(ranking);
}
