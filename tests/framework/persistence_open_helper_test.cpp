#include "framework/ASQLiteOpenHelper.h"

#include "persistence_fixture.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <regex>
#include <stdexcept>
#include <sys/stat.h>

namespace {

using namespace persistence_test;

// Makes one table on creation and counts how often each callback runs.
class CountingHelper : public ASQLiteOpenHelper {
public:
    int creates = 0;
    int upgrades = 0;

protected:
    void onCreate(SQLite::Database& db) override
    {
        ++creates;
        db.exec("CREATE TABLE t(a INTEGER)");
    }
    void onUpgrade(SQLite::Database&) override { ++upgrades; }
    bool recognizes(SQLite::Database& db) override { return db.tableExists("t"); }
};

// Open file descriptors of this process that refer to `path`.
int descriptorsOn(const std::string& path)
{
    int count = 0;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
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
    EXPECT_THROW(helper.getDb(), std::logic_error);
}

TEST_F(OpenHelperTest, MissingDirectoryIsCreated)
{
    engine::FileUtils::getInstance()->setWritablePath(temp.file("not/yet/there/"));
    CountingHelper helper;
    ASSERT_TRUE(helper.open("t.db"));
    EXPECT_EQ(helper.creates, 1);
    EXPECT_TRUE(std::filesystem::exists(temp.file("not/yet/there/t.db")));
}

TEST_F(OpenHelperTest, DirectoryWhereNothingCanBeCreatedFailsTheOpen)
{
    writeBytes(temp.file("afile"), "a regular file where a directory is expected");
    std::vector<std::string> unusable = {temp.file("afile/sub/")};
    if (!runsAsRoot()) {  // root writes through a read-only mode
        std::filesystem::create_directory(temp.file("locked"));
        chmod(temp.file("locked").c_str(), 0555);
        unusable.push_back(temp.file("locked/"));
    }
    for (const std::string& dir : unusable) {
        engine::FileUtils::getInstance()->setWritablePath(dir);
        CountingHelper helper;
        EXPECT_FALSE(helper.open("t.db")) << dir;
        EXPECT_FALSE(helper.isOpen()) << dir;
        EXPECT_EQ(helper.creates + helper.upgrades, 0) << dir;
    }
}

// A file left empty by a first run cut short holds nothing to keep: it is simply made anew.
TEST_F(OpenHelperTest, EmptyFileIsTakenAsNew)
{
    writeBytes(temp.file("t.db"), "");
    CountingHelper helper;
    ASSERT_TRUE(helper.open("t.db"));
    EXPECT_EQ(helper.creates, 1);
    EXPECT_EQ(helper.upgrades, 0);
    EXPECT_EQ(filesStartingWith(temp.path(), "t.db.corrupt-").size(), 0u);
    EXPECT_TRUE(logged().empty());
}

class OpenHelperDamagedFileTest : public WritableDirTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(OpenHelperDamagedFileTest, FileIsMovedAsideAndANewOneStarted)
{
    const std::string path = temp.file("t.db");
    {
        CountingHelper maker;
        ASSERT_TRUE(maker.open("t.db"));
        maker.getDb().exec("INSERT INTO t VALUES(1)");
    }
    const std::string healthy = readBytes(path);
    std::filesystem::remove(path);
    writeDamaged(GetParam(), path, healthy);
    const std::string damaged = readBytes(path);

    CountingHelper helper;
    ASSERT_TRUE(helper.open("t.db"));
    EXPECT_EQ(helper.creates, 1);
    EXPECT_EQ(helper.upgrades, 0);
    EXPECT_TRUE(helper.getDb().tableExists("t"));

    const std::vector<std::string> aside = filesStartingWith(temp.path(), "t.db.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(std::regex_match(aside[0], std::regex(R"(t\.db\.corrupt-\d{8}-\d{6})"))) << aside[0];
    EXPECT_EQ(readBytes(temp.file(aside[0])), damaged);
    EXPECT_EQ(logged().size(), 1u);
    EXPECT_EQ(countLogged({path, temp.file(aside[0])}), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, OpenHelperDamagedFileTest,
                         ::testing::Values(Damage::truncated, Damage::garbage, Damage::text, Damage::foreignDatabase),
                         damageName);

TEST_F(OpenHelperTest, DamagedFilesNeverShareAName)
{
    for (int round = 0; round < 3; ++round) {
        writeBytes(temp.file("t.db"), "not a database at all, round " + std::to_string(round));
        CountingHelper helper;
        ASSERT_TRUE(helper.open("t.db"));
    }
    EXPECT_EQ(filesStartingWith(temp.path(), "t.db.corrupt-").size(), 3u);
}

TEST_F(OpenHelperTest, DamagedFileThatCannotBeMovedIsLeftAlone)
{
    if (runsAsRoot())
        GTEST_SKIP() << "root renames inside read-only directories";
    const std::string dir = temp.file("locked/");
    std::filesystem::create_directory(dir);
    writeBytes(dir + "t.db", "garbage garbage garbage garbage garbage garbage garbage garbage garbage garbage");
    chmod(dir.c_str(), 0555);
    engine::FileUtils::getInstance()->setWritablePath(dir);

    CountingHelper helper;
    EXPECT_FALSE(helper.open("t.db"));
    EXPECT_FALSE(helper.isOpen());
    EXPECT_EQ(readBytes(dir + "t.db").substr(0, 7), "garbage");
    EXPECT_EQ(countLogged({dir + "t.db"}), 1);
}

} // namespace
