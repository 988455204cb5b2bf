/*
 * Starts the result store on files that were changed, damaged, made read-only or cannot be
 * created, and checks which results survive. The file is brought into its state first, and the
 * manager is opened after that, because opening is the step that sets a file aside or turns saving
 * off. The outcome is then read from several sides: the record in hand, the manager's own record,
 * the file through a separate connection, and the captured log. The failing write runs in a forked
 * child, which reports back through its exit status.
 */
#include "game/result/MyResultManager.h"

#include "result_fixture.h"
#include "support/FileModes.h"
#include "support/NamedPipe.h"
#include "support/StoreFileCases.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <csignal>
#include <filesystem>
#include <regex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace result_test;
using namespace persistence_test;

using testsupport::StoreFileCase;
using testsupport::StoreOutcome;
using Rows = std::map<int, std::pair<int, int>>;

// Joins the store fixture, which purges the shared manager around each test, with a case that
// carries both the change to make to the file and the outcome to expect.
class ResultFileCaseTest : public ResultStoreTest, public ::testing::WithParamInterface<StoreFileCase> {};

// Rooms 3 and 14 are stored; the file is then changed as the case says and the game starts again.
TEST_P(ResultFileCaseTest, ResultsAreKeptCarriedOverOrLeftAlone)
{
    const Rows stored = {{3, {2, 1500}}, {14, {3, 4200}}};
    insertRows({{3, {2, 1500}}, {14, {3, 4200}}});
    GetParam().make(resultFile());
    // Taken after the change and before the manager opens the file, so it can later be compared
    // with the file left in place or with the copy set aside.
    const std::string made = readBytes(resultFile());
    // Preparing the file runs a manager too, through insertRows(); clearing here makes the counts
    // below cover the start under test alone.
    loggedLines().clear();

    MyResultManager* manager = MyResultManager::sharedManager();
    const std::vector<std::string> aside = filesStartingWith(temp.path(), "r.dat.corrupt-");
    const StoreOutcome outcome = GetParam().outcome;
    // A refused file leaves the manager usable but without saving. The test returns here because
    // the file need not hold a result table that rowsInFile() could query.
    if (outcome == StoreOutcome::refused) {
        EXPECT_FALSE(manager->keepsResults());
        EXPECT_EQ(readBytes(resultFile()), made) << "another program's file is left as it is";
        EXPECT_TRUE(aside.empty());
        EXPECT_EQ(countLogged({resultFile(), "another program"}), 1);
        EXPECT_EQ(countLogged({"results will not be kept"}), 1);
        EXPECT_FALSE(manager->getValue(5).update(1, 10));
        return;
    }
    ASSERT_TRUE(manager->keepsResults());
    ASSERT_TRUE(manager->load());
    // With the rows kept or carried over, the total is 1500 + 4200 = 5700; with the other outcomes
    // both rooms read as empty records and the total is 0.
    const bool keepsRows = outcome == StoreOutcome::kept || outcome == StoreOutcome::setAsideCarried;
    EXPECT_EQ(fieldsOf(manager->getValue(3)), keepsRows ? std::make_tuple(true, 3, 2, 1500) : std::make_tuple(false, 3, 0, 0));
    EXPECT_EQ(fieldsOf(manager->getValue(14)), keepsRows ? std::make_tuple(true, 14, 3, 4200) : std::make_tuple(false, 14, 0, 0));
    EXPECT_EQ(manager->getTotalScoreAtQuarter1(), keepsRows ? 5700 : 0);

    // A new result lands in its own room's row, whatever the order of the columns.
    ASSERT_TRUE(manager->getValue(0).update(3, 900));
    // Room 0 is not among the stored rooms, so the write must add a row: rooms 0, 3 and 14 when
    // the rows were kept, room 0 alone otherwise.
    Rows expected = keepsRows ? stored : Rows{};
    expected[0] = {3, 900};
    EXPECT_EQ(rowsInFile(), expected);
    MyResultManager::purgeSharedManager();
    // The purge dropped the old manager and its records, so this value can come from nowhere but
    // the file.
    EXPECT_EQ(fieldsOf(MyResultManager::sharedManager()->getValueFromDb(0)), std::make_tuple(true, 0, 3, 900));

    // Neither of these outcomes leaves a copy behind or tells anything in the log.
    if (outcome == StoreOutcome::kept || outcome == StoreOutcome::startedAnew) {
        EXPECT_TRUE(aside.empty());
        EXPECT_TRUE(logged().empty());
        return;
    }
    // What remains are the outcomes that set the old file aside: exactly one copy, with the bytes
    // the file had before the start.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(std::regex_match(aside[0], std::regex(R"(r\.dat\.corrupt-\d{8}-\d{6})"))) << aside[0];
    EXPECT_EQ(readBytes(temp.file(aside[0])), made);
    EXPECT_EQ(logged().size(), 1u) << ::testing::PrintToString(logged());
    // Together with the size of 1 above, this means that one single line names both the file and
    // its copy.
    EXPECT_EQ(countLogged({resultFile(), temp.file(aside[0])}), 1);
}

INSTANTIATE_TEST_SUITE_P(StoreFiles, ResultFileCaseTest, ::testing::ValuesIn(testsupport::storeFileCases()),
                         testsupport::storeFileCaseName);

// Damage inside the result table itself: the rows on either side of the damaged page are kept.
TEST_F(ResultStoreTest, RowsAroundADamagedPageOfTheTableAreCarriedOver)
{
    // No rows are given, but the call still creates the file and its table, because insertRows()
    // constructs a manager first.
    insertRows({});
    int page = 0;
    {
        SQLite::Database db(resultFile(), SQLite::OPEN_READWRITE);
        // One transaction around the 2000 inserts; without it SQLite would commit each of them
        // separately.
        SQLite::Transaction transaction(db);
        for (int n = 0; n < 2000; ++n)
            db.exec("INSERT INTO result VALUES(" + std::to_string(n) + ", 1, " + std::to_string(n) + ")");
        transaction.commit();
        // A leaf page of the table in the middle of its key range.
        page = db.execAndGet("SELECT pageno FROM dbstat WHERE name='result' AND pagetype='leaf' "
                             "ORDER BY pageno LIMIT 1 OFFSET 2").getInt();
    }
    std::string bytes = readBytes(resultFile());
    // SQLite numbers pages from 1, so page p starts at byte (p - 1) * 4096; page 5, for example,
    // covers bytes 16384 to 20479. The replacement has the same length, so the pages after it keep
    // their offsets.
    bytes.replace(static_cast<std::size_t>(page - 1) * 4096, 4096, std::string(4096, '\x5a'));
    writeBytes(resultFile(), bytes);

    MyResultManager* manager = MyResultManager::sharedManager();
    ASSERT_TRUE(manager->keepsResults());
    ASSERT_TRUE(manager->load());
    EXPECT_EQ(filesStartingWith(temp.path(), "r.dat.corrupt-").size(), 1u);
    EXPECT_TRUE(manager->getValue(0).isLoaded()) << "rows before the damage";
    const auto rows = rowsInFile();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.rbegin()->first, 1999) << "rows after it, read from the other end";
    // The damaged page must cost some rows, hence fewer than 2000, but more than half of them have
    // to come through.
    EXPECT_GT(rows.size(), 1000u);
    EXPECT_LT(rows.size(), 2000u);
}

TEST_F(ResultStoreTest, UnusableDirectoryRunsWithoutSaving)
{
    const testsupport::UnusableDirectories unusable(temp.path());
    for (const std::string& dir : unusable.paths()) {
        SCOPED_TRACE(dir);
        // The shared manager stays the same object until it is purged, so the one from the
        // previous directory has to go before the path changes.
        MyResultManager::purgeSharedManager();
        loggedLines().clear();
        engine::FileUtils::getInstance()->setWritablePath(dir);

        // Constructing a manager directly throws, while sharedManager() turns the same failure
        // into a manager that keeps nothing. The log was cleared before both, so the single line
        // counted below covers the two attempts together.
        EXPECT_THROW(MyResultManager("r.dat"), std::runtime_error);
        MyResultManager* manager = MyResultManager::sharedManager();
        ASSERT_NE(manager, nullptr);
        EXPECT_FALSE(manager->keepsResults());
        EXPECT_EQ(countLogged({"results will not be kept"}), 1);
        EXPECT_EQ(countLogged({dir + "r.dat", "results will not be kept"}), 1);
        const std::size_t linesAfterOpening = logged().size();

        EXPECT_FALSE(manager->load());
        for (int n = 0; n <= 15; ++n)
            EXPECT_EQ(fieldsOf(manager->getValue(n)), std::make_tuple(false, n, 0, 0));
        MyResultManager::Result r = manager->getValue(3);
        // A failed update must leave the record in hand as it was, not holding a result that was
        // never stored.
        EXPECT_FALSE(r.update(2, 1500));
        EXPECT_EQ(fieldsOf(r), std::make_tuple(false, 3, 0, 0));
        EXPECT_FALSE(manager->setValue(3, 2, 1500));
        EXPECT_EQ(fieldsOf(manager->getValue(3)), std::make_tuple(false, 3, 0, 0));
        EXPECT_EQ(manager->getTotalScoreAtQuarter1(), 0);
        EXPECT_FALSE(std::filesystem::exists(dir + "r.dat"));
        EXPECT_EQ(logged().size(), linesAfterOpening);  // reads and writes do not repeat it
    }
}

// A read-only file keeps serving what it holds; writes fail without touching the cache.
TEST_F(ResultStoreTest, ReadOnlyFileKeepsWhatWasStored)
{
    insertRows({{3, {2, 1500}}});
    // Mode bits do not hold root back, so this has to stand before the check that the file cannot
    // be written.
    const testsupport::WithoutRootOverride asOwner;
    ASSERT_TRUE(testsupport::setMode(resultFile(), 0444));
    ASSERT_FALSE(testsupport::canWrite(resultFile())) << "the read-only mode must bind";

    MyResultManager* manager = MyResultManager::sharedManager();
    ASSERT_TRUE(manager->load());
    MyResultManager::Result r = manager->getValue(3);
    EXPECT_FALSE(r.update(3, 4000));
    EXPECT_EQ(fieldsOf(r), std::make_tuple(true, 3, 2, 1500));
    EXPECT_EQ(fieldsOf(manager->getValue(3)), std::make_tuple(true, 3, 2, 1500));
    EXPECT_EQ(fieldsOf(manager->getValueFromDb(3)), std::make_tuple(true, 3, 2, 1500));
    EXPECT_FALSE(manager->getValue(4).update(1, 10));
    // Two updates failed, for rooms 3 and 4, yet the file is named in one line only.
    EXPECT_EQ(countLogged({resultFile()}), 1);
}

// What a full disk does, also when running as root: a file size limit makes every write of the
// journal fail. Runs in a child process so the limit does not reach the test runner.
TEST_F(ResultStoreTest, FailedWriteKeepsWhatWasStored)
{
    insertRows({{3, {2, 1500}}});
    // One bit per failure lets the exit status report several at once: wrote and cacheChanged give
    // 4 + 16 = 20. All of them together make 63, which fits the eight bits a parent receives.
    enum Failure { none = 0, noManager = 1, noLoad = 2, wrote = 4, recordChanged = 8, cacheChanged = 16, fileChanged = 32 };

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        int failures = none;
        try {
            // Opened and loaded before the limit is set, so that the limit strikes the update and
            // not the opening.
            MyResultManager manager("r.dat");
            failures |= manager.load() ? none : noLoad;
            // By default SIGXFSZ ends the process; once it is ignored, the write returns an error
            // that the store has to handle.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{1024, 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
            MyResultManager::Result r = manager.getValue(3);
            failures |= r.update(3, 4000) ? wrote : none;
            failures |= fieldsOf(r) == std::make_tuple(true, 3, 2, 1500) ? none : recordChanged;
            failures |= fieldsOf(manager.getValue(3)) == std::make_tuple(true, 3, 2, 1500) ? none : cacheChanged;
            failures |= fieldsOf(manager.getValueFromDb(3)) == std::make_tuple(true, 3, 2, 1500) ? none : fileChanged;
        } catch (...) {
            // Catches a throw from any step of the block, so that no exception carries the child
            // back into the test runner's code.
            failures |= noManager;
        }
        // _exit() skips the exit handlers and the flushing of stdio buffers, which the child
        // merely inherited from the parent.
        _exit(failures);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // False when a signal ended the child; its exit status would then mean nothing.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), none);

    EXPECT_EQ(rowsInFile(), (std::map<int, std::pair<int, int>>{{3, {2, 1500}}}));
    SQLite::Database db(resultFile(), SQLite::OPEN_READWRITE);
    // SQLite answers with the single row "ok" when it finds no damage, so this also covers pages
    // that the row query does not read.
    EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
}

} // namespace
