// Several real quibo processes on one data directory, playing rooms at once (a player who starts the
// game twice, or --autoplay beside a window): every best any of them made is in r.dat at the end, no
// result screen shows a best lower than the one stored before it, and the leaderboard keeps every
// game's scores.

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "quibo_process.h"
#include "support/TempDir.h"

using desktoptest::ProcessResult;

namespace {

using Best = std::pair<int, int>;       // state, score
using Rows = std::map<int, Best>;        // room -> best

constexpr int kAttempts = 60;

Rows storedRows(const std::string& path)
{
    Rows rows;
    SQLite::Database db(path, SQLite::OPEN_READONLY);
    SQLite::Statement query(db, "SELECT stage_no,stage_state,stage_score FROM result");
    while (query.executeStep())
        rows[query.getColumn(0).getInt()] = {query.getColumn(1).getInt(), query.getColumn(2).getInt()};
    return rows;
}

void raise(Rows& rows, int room, Best made)
{
    Best& best = rows[room];
    best = {std::max(best.first, made.first), std::max(best.second, made.second)};
}

// A writer of its own beside the games, as another tool would be: it stores ever higher scores for
// room 15 by the same rule (read, compare, write under the write lock), and keeps the lock 20 ms
// each time, so the games meet a lock they have to wait for.
class LockHoldingWriter {
public:
    explicit LockHoldingWriter(std::string file) : path(std::move(file)) {}

    void start()
    {
        worker = std::thread([this] { run(); });
    }
    // Stops and answers the best it stored.
    Best stop()
    {
        done = true;
        worker.join();
        return {1, highest};
    }

private:
    void run()
    {
        // The first game makes the file; the writer begins once its table is there.
        while (!done) {
            try {
                SQLite::Database db(path, SQLite::OPEN_READWRITE);
                db.setBusyTimeout(5000);
                for (int score = 1; !done; ++score) {
                    db.exec("BEGIN IMMEDIATE");
                    SQLite::Statement read(db, "SELECT stage_state,stage_score FROM result WHERE stage_no=15");
                    Best stored{0, 0};
                    if (read.executeStep())
                        stored = {read.getColumn(0).getInt(), read.getColumn(1).getInt()};
                    read.reset();
                    SQLite::Statement write(db, "REPLACE INTO result VALUES(15, ?, ?)");
                    write.bind(1, std::max(stored.first, 1));
                    write.bind(2, std::max(stored.second, score));
                    write.exec();
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    db.exec("COMMIT");
                    highest = score;
                    // As another game would: a while between its writes.
                    std::this_thread::sleep_for(std::chrono::milliseconds(30));
                }
            } catch (const SQLite::Exception&) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
    }

    std::string path;
    std::thread worker;
    std::atomic<bool> done{false};
    int highest = 0;
};

struct WriterCase {
    const char* name;
    Rows before;         // stored before the games start
    int games;           // quibo processes autoplaying at once
    bool lockHolder;     // a writer of the test's own holds the write lock again and again
};

Rows everyRoom(Best best)
{
    Rows rows;
    for (int room = 0; room <= 15; ++room)
        rows[room] = best;
    return rows;
}

const WriterCase kWriters[] = {
    {"TwoGamesThatStartTheStoreTogether", {}, 2, false},
    {"ThreeGamesOverLowResults", everyRoom({1, 100}), 3, false},
    {"TwoGamesUnderBetterResults", everyRoom({3, 99999}), 2, false},
    {"TwoGamesBesideAWriterThatHoldsTheLock", {}, 2, true},
};

class QuiboSaves : public ::testing::TestWithParam<WriterCase> {
protected:
    void SetUp() override
    {
        if (desktoptest::quiboExecutable().empty())
            GTEST_SKIP() << "built without the quibo program";
    }

    std::string dataDir() const { return work.path() + "data/"; }

    void store(const Rows& rows) const
    {
        std::filesystem::create_directories(dataDir());
        SQLite::Database db(dataDir() + "r.dat", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE result(stage_no INTEGER PRIMARY KEY,stage_state INTEGER NOT NULL,stage_score REAL)");
        for (const auto& [room, best] : rows)
            db.exec("INSERT INTO result VALUES(" + std::to_string(room) + "," + std::to_string(best.first) + "," +
                    std::to_string(best.second) + ")");
    }

    testsupport::TempDir work;
};

TEST_P(QuiboSaves, NoBestAnyGameMadeIsLostAndNoneShowsALowerBestThanStored)
{
    const WriterCase& c = GetParam();
    if (!c.before.empty())
        store(c.before);
    LockHoldingWriter writer(dataDir() + "r.dat");
    if (c.lockHolder)
        writer.start();

    std::vector<int> games;
    for (int game = 0; game < c.games; ++game) {
        const std::string n = std::to_string(game);
        games.push_back(desktoptest::startProcess(
            desktoptest::quiboExecutable(),
            {"--video", "none", "--fixed-step", "--autoplay", "--attempts", std::to_string(kAttempts), "--mistakes",
             "0.2", "--seed", std::to_string(101 + game), "--data-dir", dataDir(), "--trace", "trace" + n + ".jsonl"},
            work.path(), {}, work.file("out" + n), work.file("err" + n)));
        ASSERT_GT(games.back(), 0);
    }
    Rows made = c.before;
    for (int game = 0; game < c.games; ++game) {
        const std::string n = std::to_string(game);
        const ProcessResult result = desktoptest::waitProcess(games[game], 170, work.file("out" + n), work.file("err" + n));
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err.find("cannot"), std::string::npos) << "a locked store is waited for: " << result.err;

        Rows seen = c.before;   // what this game stored or saw stored, room by room
        int results = 0;
        for (const std::string& line : desktoptest::eventsOf(desktoptest::readLines(work.file("trace" + n + ".jsonl")), "result")) {
            const int room = static_cast<int>(desktoptest::numberField(line, "room"));
            const int best = static_cast<int>(desktoptest::numberField(line, "best"));
            const Best attempt(static_cast<int>(desktoptest::numberField(line, "state")),
                               static_cast<int>(desktoptest::numberField(line, "total")));
            EXPECT_GE(best, seen[room].second) << "game " << n << ", room " << room << ": " << line;
            raise(seen, room, attempt);
            raise(made, room, attempt);
            ++results;
        }
        EXPECT_EQ(results, kAttempts) << "game " << n;
    }
    if (c.lockHolder)
        raise(made, 15, writer.stop());

    EXPECT_EQ(storedRows(dataDir() + "r.dat"), made);
}

INSTANTIATE_TEST_SUITE_P(Writers, QuiboSaves, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<WriterCase>& each) { return std::string(each.param.name); });

} // namespace
