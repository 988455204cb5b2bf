/*
 * Runs ASQLiteOpenHelper on real files and checks when an open creates, upgrades, sets aside or
 * refuses a database. CountingHelper supplies the callbacks and the table the helper takes as its
 * own, and its counters tell which way an open went: creates for a new file, upgrades for an
 * existing one that is kept. The file cases and the pipe test clear the captured log after
 * preparing the file, so that only lines from the open under test are counted.
 */
#include "framework/store/ASQLiteOpenHelper.h"

#include "persistence_fixture.h"
#include "support/FileModes.h"
#include "support/NamedPipe.h"
#include "support/StoreFileCases.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <map>
#include <regex>
#include <stdexcept>
#include <sys/stat.h>

namespace {

using namespace persistence_test;
using testsupport::TempDir;

using testsupport::StoreFileCase;
using testsupport::StoreOutcome;

// Makes one table on creation and counts how often each callback runs.
class CountingHelper : public ASQLiteOpenHelper {
public:
    int creates = 0;
    int upgrades = 0;

protected:
    void onCreate(SQLite::Database& db) override
    {
        ++creates;
        db.exec("CREATE TABLE t(id INTEGER PRIMARY KEY, body TEXT)");
    }
    void onUpgrade(SQLite::Database&) override { ++upgrades; }
    const ASQLiteTable* ownTable() const override
    {
        // Static, so the pointer handed out stays valid after the helper that gave it is gone.
        static const ASQLiteTable table("t", {"id", "body"});
        return &table;
    }
};

using Rows = std::map<int, std::string>;

// The query has no ORDER BY; the map keyed by id makes the comparison independent of the order of
// the rows.
Rows rowsOf(SQLite::Database& db)
{
    SQLite::Statement query(db, "SELECT id, body FROM t");
    Rows rows;
    while (query.executeStep())
        rows[query.getColumn(0).getInt()] = query.getColumn(1).getString();
    return rows;
}

// Open file descriptors of this process that refer to `path`.
int descriptorsOn(const std::string& path)
{
    int count = 0;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // With an error code this returns an empty path instead of throwing, so a descriptor that
        // cannot be read is just not counted.
        if (std::filesystem::read_symlink(entry.path(), ignored) == path)
            ++count;
    }
    return count;
}

class OpenHelperTest : public WritableDirTest {};

TEST_F(OpenHelperTest, NewFileIsCreatedOnceAndUpgradedOnEveryLaterOpen)
{
    {
        CountingHelper first;
        ASSERT_TRUE(first.open("t.db"));
        EXPECT_TRUE(first.isOpen());
        EXPECT_EQ(first.creates, 1);
        EXPECT_EQ(first.upgrades, 0);
    }
    EXPECT_TRUE(std::filesystem::exists(temp.file("t.db")));
    for (int run = 0; run < 3; ++run) {
        // A fresh helper starts its counters at 0, so each of the three runs expects one upgrade,
        // not a growing number.
        CountingHelper later;
        ASSERT_TRUE(later.open("t.db"));
        EXPECT_EQ(later.creates, 0);
        EXPECT_EQ(later.upgrades, 1);
    }
    EXPECT_TRUE(logged().empty());
}

TEST_F(OpenHelperTest, OpeningTwiceKeepsOneDatabase)
{
    CountingHelper helper;
    ASSERT_TRUE(helper.open("t.db"));
    ASSERT_TRUE(helper.open("t.db"));
    EXPECT_EQ(helper.creates, 1);
    EXPECT_EQ(helper.upgrades, 1);
    // The second open took the way of an existing file, and a single descriptor shows that the
    // first connection does not stay open beside it.
    EXPECT_EQ(descriptorsOn(temp.file("t.db")), 1);
    EXPECT_TRUE(helper.getDb().tableExists("t"));
}

TEST_F(OpenHelperTest, MissingNameLeavesTheHelperClosed)
{
    CountingHelper helper;
    EXPECT_FALSE(helper.open(nullptr));
    EXPECT_FALSE(helper.open(""));
    EXPECT_FALSE(helper.isOpen());
    EXPECT_EQ(helper.creates + helper.upgrades, 0);
    // With no database open there is nothing to refer to, so getDb throws.
    EXPECT_THROW(helper.getDb(), std::logic_error);
}

TEST_F(OpenHelperTest, MissingDirectoryIsCreated)
{
    // Three levels are missing, so creating only the last one would not be enough.
    engine::FileUtils::getInstance()->setWritablePath(temp.file("not/yet/there/"));
    CountingHelper helper;
    ASSERT_TRUE(helper.open("t.db"));
    EXPECT_EQ(helper.creates, 1);
    EXPECT_TRUE(std::filesystem::exists(temp.file("not/yet/there/t.db")));
}

TEST_F(OpenHelperTest, DirectoryWhereNothingCanBeCreatedFailsTheOpen)
{
    const testsupport::UnusableDirectories unusable(temp.path());
    for (const std::string& dir : unusable.paths()) {
        engine::FileUtils::getInstance()->setWritablePath(dir);
        CountingHelper helper;
        EXPECT_FALSE(helper.open("t.db")) << dir;
        EXPECT_FALSE(helper.isOpen()) << dir;
        EXPECT_EQ(helper.creates + helper.upgrades, 0) << dir;
    }
}

class OpenHelperFileCaseTest : public WritableDirTest, public ::testing::WithParamInterface<StoreFileCase> {};

TEST_P(OpenHelperFileCaseTest, TheFileIsKeptSetAsideWithItsRowsOrLeftAlone)
{
    const std::string path = temp.file("t.db");
    const Rows healthy = {{1, "one"}, {2, "two"}};
    {
        // The maker closes its connection at the end of this block, before the case alters the
        // file.
        CountingHelper maker;
        ASSERT_TRUE(maker.open("t.db"));
        maker.getDb().exec("INSERT INTO t(id, body) VALUES(1, 'one'), (2, 'two')");
    }
    GetParam().make(path);
    const std::string made = readBytes(path);
    loggedLines().clear();

    CountingHelper helper;
    const bool opened = helper.open("t.db");
    const std::vector<std::string> aside = filesStartingWith(temp.path(), "t.db.corrupt-");
    const StoreOutcome outcome = GetParam().outcome;
    if (outcome == StoreOutcome::refused) {
        EXPECT_FALSE(opened);
        EXPECT_EQ(helper.creates + helper.upgrades, 0);
        EXPECT_EQ(readBytes(path), made) << "left as it is";
        EXPECT_TRUE(aside.empty());
        EXPECT_EQ(logged().size(), 1u);
        EXPECT_EQ(countLogged({path, "another program"}), 1);
        return;
    }
    ASSERT_TRUE(opened);
    // Past the refused case, every outcome but kept ends in a new file. That holds for carried
    // rows too, so onCreate runs there and onUpgrade does not.
    const bool isNew = outcome != StoreOutcome::kept;
    EXPECT_EQ(helper.creates, isNew ? 1 : 0);
    EXPECT_EQ(helper.upgrades, isNew ? 0 : 1);
    const bool keepsRows = outcome == StoreOutcome::kept || outcome == StoreOutcome::setAsideCarried;
    EXPECT_EQ(rowsOf(helper.getDb()), keepsRows ? healthy : Rows{});

    // A file started anew leaves no copy and no log line, unlike one that is set aside.
    if (outcome == StoreOutcome::startedAnew || outcome == StoreOutcome::kept) {
        EXPECT_TRUE(aside.empty());
        EXPECT_TRUE(logged().empty());
        return;
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(std::regex_match(aside[0], std::regex(R"(t\.db\.corrupt-\d{8}-\d{6})"))) << aside[0];
    // The copy must match the altered file byte for byte, even when its rows were carried over.
    EXPECT_EQ(readBytes(temp.file(aside[0])), made) << "set aside untouched";
    EXPECT_EQ(logged().size(), 1u);
    EXPECT_EQ(countLogged({path, temp.file(aside[0])}), 1);
}

INSTANTIATE_TEST_SUITE_P(StoreFiles, OpenHelperFileCaseTest, ::testing::ValuesIn(testsupport::storeFileCases()),
                         testsupport::storeFileCaseName);

// A pipe would hold the open for ever: the file and its journal are refused at once, and left there.
TEST_F(OpenHelperTest, NamedPipeInPlaceOfTheFileOrItsJournalIsRefusedWithoutWaiting)
{
    for (const std::string suffix : {"", "-journal"}) {
        SCOPED_TRACE(suffix);
        // A directory for each round, so that the pipe named t.db from the first is not in the way
        // when the second makes its database.
        TempDir dir;
        engine::FileUtils::getInstance()->setWritablePath(dir.path());
        // The journal round needs a sound database, so that the pipe beside it is the only reason
        // to refuse. In the first round the pipe itself stands in for the file.
        if (!suffix.empty()) {
            CountingHelper maker;
            ASSERT_TRUE(maker.open("t.db"));
        }
        const std::string pipe = dir.file("t.db" + suffix);
        ASSERT_TRUE(testsupport::makeNamedPipe(pipe));
        loggedLines().clear();

        CountingHelper helper;
        // Starts as true, so the check below fails if the open never gets to set it.
        bool opened = true;
        EXPECT_TRUE(testsupport::finishesWithoutWaitingOn(pipe, [&] { opened = helper.open("t.db"); }));
        EXPECT_FALSE(opened);
        EXPECT_TRUE(std::filesystem::is_fifo(pipe));
        EXPECT_EQ(countLogged({pipe, "not a regular file"}), 1);
        EXPECT_EQ(logged().size(), 1u);
    }
}

TEST_F(OpenHelperTest, DamagedFilesNeverShareAName)
{
    for (int round = 0; round < 3; ++round) {
        // Overwrites the new database that the round before left under this name; its helper is
        // already gone.
        writeBytes(temp.file("t.db"), "not a database at all, round " + std::to_string(round));
        CountingHelper helper;
        ASSERT_TRUE(helper.open("t.db"));
    }
    // The rounds follow at once, so a name made from the time alone could repeat. Three names show
    // that no copy replaced another.
    EXPECT_EQ(filesStartingWith(temp.path(), "t.db.corrupt-").size(), 3u);
}

// Root too: its override of the directory's mode is lowered for the test.
TEST_F(OpenHelperTest, DamagedFileThatCannotBeMovedIsLeftAlone)
{
    const std::string dir = temp.file("locked/");
    std::filesystem::create_directory(dir);
    writeBytes(dir + "t.db", "garbage garbage garbage garbage garbage garbage garbage garbage garbage garbage");
    engine::FileUtils::getInstance()->setWritablePath(dir);
    const testsupport::WithoutRootOverride asOwner;
    // Mode 0555 lets the owner list and enter the directory but not add, rename or remove names in
    // it. The damaged file had to be written before this.
    ASSERT_TRUE(testsupport::setMode(dir, 0555));
    ASSERT_FALSE(testsupport::canCreateFileIn(dir)) << "the read-only mode must bind";

    CountingHelper helper;
    EXPECT_FALSE(helper.open("t.db"));
    EXPECT_FALSE(helper.isOpen());
    // Enough to tell the old content from a new database, which would begin with SQLite's own
    // header.
    EXPECT_EQ(readBytes(dir + "t.db").substr(0, 7), "garbage");
    EXPECT_EQ(countLogged({dir + "t.db"}), 1);
}

} // namespace
