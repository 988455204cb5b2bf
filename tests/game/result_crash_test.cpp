#include "game/result/MyResultManager.h"

#include "result_fixture.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace result_test;
using persistence_test::filesStartingWith;

// The child's life: open the store as the game does, tell the parent it is about to write, then
// raise results room after room until it is killed. Every write only ever raises state or score.
[[noreturn]] void writeResultsUntilKilled(int readyPipe)
{
    try {
        MyResultManager manager("r.dat");
        manager.load();
        const char ready = 'r';
        if (write(readyPipe, &ready, 1) != 1)
            _exit(3);
        for (int i = 0; i < 1000000; ++i) {
            MyResultManager::Result r = manager.getValue(i % 16);
            r.update(std::min(3, r.getState() + 1), r.getScore() + 1 + i % 7);
        }
    } catch (...) {
        _exit(2);
    }
    _exit(0);
}

// Starts a writing child and kills it a random moment later: after it began writing, or, when
// `duringOpen`, counted from its start, so that the kill may fall while the file is being made.
// Answers whether the child died of the kill (and not of something else first).
bool killAWritingChild(std::mt19937& random, bool duringOpen = false)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        writeResultsUntilKilled(pipeEnds[1]);
    }
    close(pipeEnds[1]);
    char ready = 0;
    const bool started = child > 0 && (duringOpen || read(pipeEnds[0], &ready, 1) == 1);
    if (child <= 0) {
        close(pipeEnds[0]);
        return false;
    }
    if (started)
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
    kill(child, SIGKILL);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return started && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

class ResultCrashTest : public ResultStoreTest {};

TEST_F(ResultCrashTest, KillDuringWritesNeverDamagesOrLowersAResult)
{
    const int kills = 40;
    std::mt19937 random(20261223);
    std::map<int, std::pair<int, int>> best;
    int killsWithJournal = 0;

    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        ASSERT_TRUE(killAWritingChild(random));
        killsWithJournal += std::filesystem::exists(resultFile() + "-journal") ? 1 : 0;

        // Reopened as the game would do it: a crash must not look like a damaged file.
        {
            MyResultManager reopened("r.dat");
            ASSERT_TRUE(reopened.keepsResults());
            ASSERT_TRUE(reopened.load());
        }
        ASSERT_TRUE(filesStartingWith(temp.path(), "r.dat.corrupt-").empty());
        {
            SQLite::Database db(resultFile(), SQLite::OPEN_READONLY);
            ASSERT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
        }
        for (const auto& [stageNo, record] : rowsInFile()) {
            const auto before = best.find(stageNo);
            if (before != best.end()) {
                ASSERT_GE(record.first, before->second.first) << "state of room " << stageNo;
                ASSERT_GE(record.second, before->second.second) << "score of room " << stageNo;
            }
            best[stageNo] = record;
        }
    }

    // The children got results written and were caught inside transactions, so the checks above
    // compared real crash states.
    int total = 0;
    for (const auto& entry : best)
        total += entry.second.second;
    EXPECT_GT(total, 0);
    EXPECT_GT(killsWithJournal, 0);
    RecordProperty("kills_with_journal_left", killsWithJournal);
    EXPECT_TRUE(logged().empty());
}

// A first run cut short while "r.dat" is being made leaves a file that is simply made anew.
TEST_F(ResultCrashTest, KillWhileTheFileIsMadeLeavesAUsableStore)
{
    std::mt19937 random(1223);
    for (int round = 0; round < 15; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        std::filesystem::remove(resultFile());
        std::filesystem::remove(resultFile() + "-journal");
        ASSERT_TRUE(killAWritingChild(random, true));

        MyResultManager reopened("r.dat");
        ASSERT_TRUE(reopened.load());
        EXPECT_TRUE(reopened.getValue(0).update(1, 1));
        EXPECT_EQ(persistence_test::schemaOf(resultFile()).size(), 1u);
    }
    EXPECT_TRUE(filesStartingWith(temp.path(), "r.dat.corrupt-").empty());
    EXPECT_TRUE(logged().empty());
}

} // namespace
