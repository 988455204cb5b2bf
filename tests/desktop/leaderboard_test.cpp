// The local leaderboard and the analytics log, on real files in a temporary data directory.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/shell/trace/AnalyticsLog.h"
#include "platform/shell/Leaderboard.h"
#include "quibo_process.h"
#include "support/ForkedWriters.h"
#include "support/NamedPipe.h"
#include "support/TempDir.h"

using shell::Leaderboard;
using desktoptest::readFile;
using desktoptest::writeFile;

namespace {

// Drops everything but the scores and keeps their order, so one comparison checks both which
// scores a board holds and how they rank.
std::vector<double> scores(const std::vector<Leaderboard::Entry>& entries)
{
    std::vector<double> out;
    for (const Leaderboard::Entry& entry : entries)
        out.push_back(entry.score);
    return out;
}

} // namespace

TEST(Leaderboard, KeepsTheBestScoresOnceEachAndSurvivesARestart)
{
    testsupport::TempDir dir;
    const std::string path = dir.file(Leaderboard::kFileName);
    {
        // This board goes out of scope before the second one is made, so whatever the second one
        // shows was read from the file.
        Leaderboard board(path);
        EXPECT_TRUE(board.top(nullptr).empty());
        EXPECT_TRUE(board.post("total", 559, 1000));
        EXPECT_TRUE(board.post("total", 559, 2000));   // the same total after another attempt
        EXPECT_TRUE(board.post("total", 1823, 3000));
        EXPECT_TRUE(board.post("other", 5, 4000));
    }
    Leaderboard again(path);
    const std::vector<Leaderboard::Entry> total = again.top("total");
    // Highest first, and the 559 posted twice takes one place: three posts to this board leave two
    // entries.
    ASSERT_EQ(scores(total), (std::vector<double>{1823, 559}));
    // The repeated 559 came with time 2000; that post returned true but left the earlier time in
    // place.
    EXPECT_EQ(total[1].time, 1000);   // when the score was first reached
    // A null name asks for all boards ranked together, so the 5 from the other board comes last.
    EXPECT_EQ(scores(again.top(nullptr)), (std::vector<double>{1823, 559, 5}));
    EXPECT_TRUE(again.top("nobody").empty());
}

TEST(Leaderboard, KeepsAtMostTenPerBoard)
{
    testsupport::TempDir dir;
    Leaderboard board(dir.file(Leaderboard::kFileName));
    // Scores rise from 100 to 1500, so each post after the tenth must push out the lowest one
    // kept: 1500 down to 600 stay.
    for (int score = 1; score <= 15; ++score)
        board.post("total", score * 100, score);
    const std::vector<Leaderboard::Entry> top = board.top("total");
    // An assertion that ends the test, since front and back must not be called on an empty vector.
    ASSERT_EQ(top.size(), Leaderboard::kKeptPerBoard);
    EXPECT_EQ(top.front().score, 1500);
    EXPECT_EQ(top.back().score, 600);
}

TEST(Leaderboard, SkipsDamagedLinesAndKeepsBoardNamesOnOneLine)
{
    testsupport::TempDir dir;
    const std::string path = dir.file(Leaderboard::kFileName);
    // A line is score, tab, time, tab, board name. Between the good 700 and 300 stand a line
    // without tabs, one with empty fields, a score too large for a double and a number with a
    // letter behind it; the last bytes are not valid UTF-8 and have no newline.
    writeFile(path, "700\t10\ttotal\nnot a line\n\t\t\n8e999\t1\ttotal\n12x\t1\ttotal\n300\t20\ttotal\n\xff\xfe");
    Leaderboard board(path);
    EXPECT_EQ(scores(board.top("total")), (std::vector<double>{700, 300}));

    // Tabs part the fields and a newline ends the entry, so either one inside a name would break
    // the line; each is stored as a space.
    board.post("two\nlines\tand tabs", 1, 30);
    Leaderboard again(path);
    EXPECT_EQ(scores(again.top("two lines and tabs")), (std::vector<double>{1}));
}

TEST(Leaderboard, DescribesTheBoardForTheRankingDialog)
{
    EXPECT_NE(Leaderboard::describe({}, false).find("No scores yet"), std::string::npos);
    // The flag picks the language: true gives the Japanese text.
    EXPECT_NE(Leaderboard::describe({}, true).find("まだスコア"), std::string::npos);
    const std::string text = Leaderboard::describe({{"total", 1823, 0}, {"total", 559, 0}}, false);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the text begins with the first place.
    EXPECT_EQ(text.rfind("1.  1823", 0), 0u) << text;
    // The newline in the pattern shows that the second place starts a line of its own.
    EXPECT_NE(text.find("\n2.  559"), std::string::npos) << text;
}

TEST(Leaderboard, AFileThatCannotBeWrittenKeepsThePostForTheRun)
{
    testsupport::TempDir dir;
    // Nothing creates missing-dir, so the file cannot be made there.
    Leaderboard board(dir.file("missing-dir/") + Leaderboard::kFileName);
    EXPECT_FALSE(board.post("total", 100, 1));
    EXPECT_EQ(scores(board.top("total")), (std::vector<double>{100}));
}

// Four games post at once to one file, each after reading it at its start: every score of every game
// is on the board afterwards, none written over by another's copy.
TEST(Leaderboard, GamesPostingAtOnceKeepEveryPlayersScores)
{
    testsupport::TempDir dir;
    const std::string file = dir.file(Leaderboard::kFileName);
    constexpr int kGames = 4;
    const bool posted = testsupport::runInChildProcesses(kGames, [&](int game) {
        Leaderboard board(file);
        bool ok = true;
        // Each game posts exactly as many scores as a board keeps, so none is dropped by the limit
        // and a gap can only be a lost write. The post stands before "&& ok", so it is made even
        // after an earlier one failed.
        for (int score = 1; score <= static_cast<int>(Leaderboard::kKeptPerBoard); ++score)
            ok = board.post("player" + std::to_string(game), game * 1000 + score, score) && ok;
        // Handed back as a value because an expectation that fails inside a child process does not
        // reach the parent's test result.
        return ok;
    });
    ASSERT_TRUE(posted);
    const Leaderboard after(file);
    for (int game = 0; game < kGames; ++game) {
        std::vector<double> expected;
        // Counts down because boards list the highest first: game 2 expects 2010 to 2001.
        for (int score = static_cast<int>(Leaderboard::kKeptPerBoard); score >= 1; --score)
            expected.push_back(game * 1000 + score);
        const std::string board = "player" + std::to_string(game);
        EXPECT_EQ(scores(after.top(board.c_str())), expected) << board;
    }
}

// Under another writer's lock for longer than a post waits (a lock of its own on the lock file, as
// another game's would be): the post is kept for the run and the fault says why; once the lock is
// gone the next post writes both.
TEST(Leaderboard, ALockHeldTooLongRefusesThePostAndTheNextPostWritesIt)
{
    testsupport::TempDir dir;
    const std::string file = dir.file(Leaderboard::kFileName);
    Leaderboard board(file);
    // A flock lock belongs to the open file, not to the process, so this separate open shuts out
    // the board although both are in one process.
    const int held = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_FALSE(board.post("total", 100, 1));
    EXPECT_EQ(board.lastFault(), MySaveFault::locked);
    // Without the lock nothing is written, not even a new file.
    EXPECT_FALSE(std::filesystem::exists(file));
    ::close(held);

    EXPECT_TRUE(board.post("total", 50, 2));
    EXPECT_EQ(board.lastFault(), MySaveFault::none);
    // Read by a fresh board from the file: the 100 is the score whose post was refused, written
    // along with the 50.
    EXPECT_EQ(scores(Leaderboard(file).top("total")), (std::vector<double>{100, 50}));
}

TEST(AnalyticsLog, AppendsOneJsonLinePerEvent)
{
    testsupport::TempDir dir;
    shell::AnalyticsLog log(dir.file(shell::AnalyticsLog::kFileName));
    EXPECT_TRUE(log.append("Twitter", "Scene Main", "Click", 0, 0));
    // The quotes in the category must come out escaped, and 86400 seconds after the epoch is the
    // start of 2 January 1970.
    EXPECT_TRUE(log.append("Show \"Option\"", "Scene Title", "Click", 7, 86400));
    // The whole file is compared, so field order, the newline after each event and the first line
    // surviving the second append are all checked.
    EXPECT_EQ(readFile(dir.file(shell::AnalyticsLog::kFileName)),
              "{\"time\":\"1970-01-01T00:00:00Z\",\"category\":\"Twitter\",\"action\":\"Scene Main\","
              "\"label\":\"Click\",\"value\":0}\n"
              "{\"time\":\"1970-01-02T00:00:00Z\",\"category\":\"Show \\\"Option\\\"\",\"action\":\"Scene Title\","
              "\"label\":\"Click\",\"value\":7}\n");

    shell::AnalyticsLog nowhere(dir.file("missing-dir/analytics.log"));
    EXPECT_FALSE(nowhere.append("a", "b", "c", 1, 0));
}

// A named pipe where a data file belongs would hold the game at its open: both leave it alone.
TEST(Leaderboard, ANamedPipeInPlaceOfTheFilesIsLeftAloneWithoutWaiting)
{
    testsupport::TempDir dir;
    const std::string boardPipe = dir.file(Leaderboard::kFileName);
    const std::string logPipe = dir.file(shell::AnalyticsLog::kFileName);
    ASSERT_TRUE(testsupport::makeNamedPipe(boardPipe));
    ASSERT_TRUE(testsupport::makeNamedPipe(logPipe));

    // Starts as true so that the check below fails unless the callback ran and the post was
    // refused.
    bool posted = true;
    std::vector<double> kept;
    EXPECT_TRUE(testsupport::finishesWithoutWaitingOn(boardPipe, [&] {
        Leaderboard board(boardPipe);
        posted = board.post("total", 100, 1);
        kept = scores(board.top("total"));
    }));
    EXPECT_FALSE(posted);
    EXPECT_EQ(kept, (std::vector<double>{100})) << "kept for the run";

    bool appended = true;
    EXPECT_TRUE(testsupport::finishesWithoutWaitingOn(logPipe, [&] {
        appended = shell::AnalyticsLog(logPipe).append("a", "b", "c", 1, 0);
    }));
    EXPECT_FALSE(appended);
    // Still pipes afterwards: a write that renames a finished file over the old name would have
    // replaced them.
    EXPECT_TRUE(std::filesystem::is_fifo(boardPipe));
    EXPECT_TRUE(std::filesystem::is_fifo(logPipe));
}
