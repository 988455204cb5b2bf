#include "game/scene/MyResultManager.h"

#include "result_fixture.h"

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

class ResultDamagedFileTest : public ResultStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(ResultDamagedFileTest, FileIsMovedAsideAndANewStoreStarts)
{
    {
        MyResultManager maker("r.dat");
    }
    const std::string healthy = readBytes(resultFile());
    std::filesystem::remove(resultFile());
    writeDamaged(GetParam(), resultFile(), healthy);
    const std::string damaged = readBytes(resultFile());

    MyResultManager* manager = MyResultManager::sharedManager();
    ASSERT_TRUE(manager->keepsResults());
    const std::vector<std::string> aside = filesStartingWith(temp.path(), "r.dat.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(std::regex_match(aside[0], std::regex(R"(r\.dat\.corrupt-\d{8}-\d{6})"))) << aside[0];
    EXPECT_EQ(readBytes(temp.file(aside[0])), damaged);
    EXPECT_EQ(logged().size(), 1u);
    EXPECT_EQ(countLogged({resultFile(), temp.file(aside[0])}), 1);

    ASSERT_TRUE(manager->load());
    EXPECT_FALSE(manager->getValue(0).isLoaded());
    ASSERT_TRUE(manager->getValue(0).update(3, 900));
    EXPECT_EQ(rowsInFile(), (std::map<int, std::pair<int, int>>{{0, {3, 900}}}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ResultDamagedFileTest,
                         ::testing::Values(Damage::truncated, Damage::garbage, Damage::text, Damage::foreignDatabase),
                         damageName);

// A table named "result" that is not ours (other columns) is another program's file too.
TEST_F(ResultStoreTest, ResultTableOfAnotherShapeIsMovedAside)
{
    {
        SQLite::Database db(resultFile(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE result(name TEXT, passed INTEGER)");
    }
    MyResultManager* manager = MyResultManager::sharedManager();
    EXPECT_EQ(filesStartingWith(temp.path(), "r.dat.corrupt-").size(), 1u);
    EXPECT_TRUE(manager->getValue(2).update(1, 50));
}

TEST_F(ResultStoreTest, UnusableDirectoryRunsWithoutSaving)
{
    writeBytes(temp.file("afile"), "a regular file where a directory is expected");
    std::vector<std::string> unusable = {temp.file("afile/sub/")};
    if (!runsAsRoot()) {  // root writes through a read-only mode
        std::filesystem::create_directory(temp.file("locked"));
        chmod(temp.file("locked").c_str(), 0555);
        unusable.push_back(temp.file("locked/"));
    }
    for (const std::string& dir : unusable) {
        SCOPED_TRACE(dir);
        MyResultManager::purgeSharedManager();
        loggedLines().clear();
        engine::FileUtils::getInstance()->setWritablePath(dir);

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
    if (runsAsRoot())
        GTEST_SKIP() << "root writes through a read-only mode";
    insertRows({{3, {2, 1500}}});
    chmod(resultFile().c_str(), 0444);

    MyResultManager* manager = MyResultManager::sharedManager();
    ASSERT_TRUE(manager->load());
    MyResultManager::Result r = manager->getValue(3);
    EXPECT_FALSE(r.update(3, 4000));
    EXPECT_EQ(fieldsOf(r), std::make_tuple(true, 3, 2, 1500));
    EXPECT_EQ(fieldsOf(manager->getValue(3)), std::make_tuple(true, 3, 2, 1500));
    EXPECT_EQ(fieldsOf(manager->getValueFromDb(3)), std::make_tuple(true, 3, 2, 1500));
    EXPECT_FALSE(manager->getValue(4).update(1, 10));
    EXPECT_EQ(countLogged({resultFile()}), 1);
}

// What a full disk does, also when running as root: a file size limit makes every write of the
// journal fail. Runs in a child process so the limit does not reach the test runner.
TEST_F(ResultStoreTest, FailedWriteKeepsWhatWasStored)
{
    insertRows({{3, {2, 1500}}});
    enum Failure { none = 0, noManager = 1, noLoad = 2, wrote = 4, recordChanged = 8, cacheChanged = 16, fileChanged = 32 };

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        int failures = none;
        try {
            MyResultManager manager("r.dat");
            failures |= manager.load() ? none : noLoad;
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{1024, 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
            MyResultManager::Result r = manager.getValue(3);
            failures |= r.update(3, 4000) ? wrote : none;
            failures |= fieldsOf(r) == std::make_tuple(true, 3, 2, 1500) ? none : recordChanged;
            failures |= fieldsOf(manager.getValue(3)) == std::make_tuple(true, 3, 2, 1500) ? none : cacheChanged;
            failures |= fieldsOf(manager.getValueFromDb(3)) == std::make_tuple(true, 3, 2, 1500) ? none : fileChanged;
        } catch (...) {
            failures |= noManager;
        }
        _exit(failures);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), none);

    EXPECT_EQ(rowsInFile(), (std::map<int, std::pair<int, int>>{{3, {2, 1500}}}));
    SQLite::Database db(resultFile(), SQLite::OPEN_READWRITE);
    EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
}

} // namespace
