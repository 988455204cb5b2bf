// Real quibo processes and the results they keep. Several on one data directory, playing rooms at
// once (a player who starts the game twice, or --autoplay beside a window): every best any of them
// made is in r.dat at the end, and no result screen shows a best lower than the one stored before it.
// One on a real full disk (a small tmpfs of its own) or over a read-only r.dat: each result that
// could not be saved is told on screen in the player's language, the game goes on, and what it made
// is written once there is room again.

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <sys/stat.h>
#include <unistd.h>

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

// --- a save that fails is told -------------------------------------------------------------------

enum class Breakage { fullDisk, readOnlyFile };

struct NoticeCase {
    const char* name;
    Breakage breakage;
    const char* language;
    const char* firstLine;   // of the notice the player reads
};

const NoticeCase kNotices[] = {
    {"AFullDiskInEnglish", Breakage::fullDisk, "en", "Not saved: the disk is full."},
    {"AFullDiskInJapanese", Breakage::fullDisk, "ja", "保存できません：ディスクがいっぱいです。"},
    {"AReadOnlyFileInEnglish", Breakage::readOnlyFile, "en", "Not saved: the save file is read-only."},
    {"AReadOnlyFileInJapanese", Breakage::readOnlyFile, "ja", "保存できません：セーブファイルが読み取り専用です。"},
};

constexpr int kNoticeAttempts = 40;

class QuiboSaveNotice : public ::testing::TestWithParam<NoticeCase> {
protected:
    void SetUp() override
    {
        if (desktoptest::quiboExecutable().empty())
            GTEST_SKIP() << "built without the quibo program";
    }

    std::vector<std::string> autoplay(int attempts, const std::string& dir, const std::string& language,
                                      const std::string& trace) const
    {
        return {"--video", "none", "--fixed-step", "--autoplay", "--attempts", std::to_string(attempts), "--seed", "5",
                "--lang", language, "--data-dir", dir, "--trace", trace};
    }

    static std::string quoted(const std::vector<std::string>& words)
    {
        std::string line;
        for (const std::string& word : words)
            line += " '" + word + "'";
        return line;
    }

    testsupport::TempDir work;
};

// Rows of every result the trace shows, the best of each room.
Rows madeIn(const std::vector<std::string>& trace, Rows rows = {})
{
    for (const std::string& line : desktoptest::eventsOf(trace, "result"))
        raise(rows, static_cast<int>(desktoptest::numberField(line, "room")),
              {static_cast<int>(desktoptest::numberField(line, "state")),
               static_cast<int>(desktoptest::numberField(line, "total"))});
    return rows;
}

TEST_P(QuiboSaveNotice, EveryResultThatCannotBeSavedIsToldOnScreenAndTheGameGoesOn)
{
    const NoticeCase& c = GetParam();
    const std::string data = work.file("data/");
    std::filesystem::create_directories(data);
    const std::string quibo = desktoptest::quiboExecutable();
    std::vector<std::string> trace;
    Rows stored;

    if (c.breakage == Breakage::fullDisk) {
        // In a mount namespace of its own, on a tmpfs of 512 KiB: a first run starts the store, a filler
        // takes the rest of the space, the game plays; once it has said the disk is full the filler
        // goes, and the results after it find room.
        const std::string script =
            "set -e\n"
            "mount -t tmpfs -o size=512k quibo-full \"$DATA\"\n" +
            quoted({quibo, "--video", "none", "--fixed-step", "--autoplay", "--attempts", "1", "--seed", "5",
                    "--data-dir", "$DATA"}) +
            " 2>/dev/null\n"
            "dd if=/dev/zero of=\"$DATA/filler\" bs=4k 2>/dev/null || true\n" +
            quoted({quibo}) + quoted(autoplay(kNoticeAttempts, "$DATA", c.language, work.file("trace.jsonl"))) +
            " 2>\"$WORK/err\" & game=$!\n"
            "while kill -0 $game 2>/dev/null && ! grep -q '\"notice\"' \"$WORK/trace.jsonl\" 2>/dev/null; do sleep 0.01; done\n"
            "rm \"$DATA/filler\"\n"
            "wait $game\n"
            "cp \"$DATA/r.dat\" \"$WORK/r.dat\"\n";
        std::string text = script;
        for (const auto& [name, value] : {std::pair<std::string, std::string>{"$DATA", data}, {"$WORK", work.path()}})
            for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
                text.replace(at, name.size(), value);
        desktoptest::writeFile(work.file("full.sh"), text);
        const std::string unshare = desktoptest::findOnPath("unshare");
        const ProcessResult mounted = desktoptest::runProcess(unshare, {"-rm", "sh", "-c", "mount -t tmpfs none /mnt"},
                                                              work.path());
        if (unshare.empty() || mounted.status != 0)
            GTEST_SKIP() << "no mount namespace to make a full disk in (the fault tests inject ENOSPC instead)";
        const ProcessResult run = desktoptest::runProcess(unshare, {"-rm", "sh", work.file("full.sh")}, work.path());
        ASSERT_EQ(run.status, 0) << run.err << desktoptest::readFile(work.file("err")) << text;
        trace = desktoptest::readLines(work.file("trace.jsonl"));
        stored = storedRows(work.file("r.dat"));
        // Every result made is in the file: those refused while the disk was full went with the first
        // one written after.
        EXPECT_EQ(stored, madeIn(trace, stored)) << "nothing the player made is lost";
    } else {
        ASSERT_EQ(desktoptest::runProcess(quibo, autoplay(1, data, c.language, "first.jsonl"), work.path()).status, 0);
        const std::string before = desktoptest::readFile(data + "r.dat");
        ASSERT_EQ(::chmod((data + "r.dat").c_str(), 0444), 0);
        // Root writes through any mode: the game then runs without the capabilities that allow it.
        std::string program = quibo;
        std::vector<std::string> arguments = autoplay(kNoticeAttempts, data, c.language, "trace.jsonl");
        if (::geteuid() == 0) {
            program = desktoptest::findOnPath("setpriv");
            if (program.empty())
                GTEST_SKIP() << "running as root without setpriv: a read-only mode would not bind";
            arguments.insert(arguments.begin(), {"--bounding-set", "-dac_override,-dac_read_search,-fowner",
                                                 "--inh-caps", "-all", quibo});
        }
        const ProcessResult run = desktoptest::runProcess(program, arguments, work.path());
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(desktoptest::readFile(data + "r.dat"), before) << "a read-only file stays as it was";
        trace = desktoptest::readLines(work.file("trace.jsonl"));
    }

    // What the player read over the game: the reason in their language and that the game goes on.
    const std::vector<std::string> notices = desktoptest::eventsOf(trace, "notice");
    ASSERT_FALSE(notices.empty()) << "nothing was told on screen";
    const std::string told = "\"text\":\"" + std::string(c.firstLine) + "\\n";
    for (const std::string& notice : notices)
        EXPECT_NE(notice.find(told), std::string::npos) << notice;
    EXPECT_EQ(desktoptest::eventsOf(trace, "result").size(), static_cast<std::size_t>(kNoticeAttempts))
        << "the game plays on";
    if (c.breakage == Breakage::readOnlyFile) {
        EXPECT_EQ(notices.size(), static_cast<std::size_t>(kNoticeAttempts)) << "told at every result it refused";
    }
}

INSTANTIATE_TEST_SUITE_P(Breakages, QuiboSaveNotice, ::testing::ValuesIn(kNotices),
                         [](const ::testing::TestParamInfo<NoticeCase>& each) { return std::string(each.param.name); });

} // namespace
