// The result store beside other writers of its file: a result is kept by the better of what is
// stored at the moment of the write (not what this game read at its start), a lock another game
// holds is waited for and, when it is held too long, neither empties what was read nor loses the
// result, which goes with the next write.
#include "game/result/MyResultManager.h"

#include "result_fixture.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace {

using namespace result_test;
using Best = std::pair<int, int>;
using Rows = std::map<int, Best>;

class ResultManyWritersTest : public ResultStoreTest {
protected:
    // Another game's write, through a connection of its own.
    void storeElsewhere(int room, Best best) const
    {
        SQLite::Database db(resultFile(), SQLite::OPEN_READWRITE);
        SQLite::Statement replace(db, "REPLACE INTO result VALUES(?, ?, ?)");
        replace.bind(1, room);
        replace.bind(2, best.first);
        replace.bind(3, best.second);
        replace.exec();
    }
};

struct BetterCase {
    const char* name;
    bool storedElsewhere;   // another game stored `stored` after this one loaded
    Best stored;
    Best attempt;
    Best kept;
};

const BetterCase kCases[] = {
    {"NothingStored", false, {0, 0}, {2, 1500}, {2, 1500}},
    {"AHigherStateWithALowerScore", true, {1, 5000}, {3, 4000}, {3, 5000}},
    {"AHigherScoreWithALowerState", true, {3, 1000}, {1, 1200}, {3, 1200}},
    {"WorseOnBothCounts", true, {2, 2000}, {0, 100}, {2, 2000}},
    {"BetterOnBothCounts", true, {1, 300}, {3, 900}, {3, 900}},
};

TEST_F(ResultManyWritersTest, EachCountIsKeptByTheBetterOfTheStoredRowAndTheAttempt)
{
    for (const BetterCase& c : kCases) {
        SCOPED_TRACE(c.name);
        MyResultManager::purgeSharedManager();
        std::remove(resultFile().c_str());
        MyResultManager* const manager = MyResultManager::sharedManager();
        ASSERT_TRUE(manager->load());
        if (c.storedElsewhere)
            storeElsewhere(4, c.stored);

        EXPECT_TRUE(manager->keepBetter(4, c.attempt.first, c.attempt.second));
        EXPECT_EQ(manager->takeSaveFault(), MySaveFault::none);
        EXPECT_EQ(rowsInFile(), (Rows{{4, c.kept}}));
        const MyResultManager::Result cached = manager->getValue(4);
        EXPECT_EQ(Best(cached.getState(), cached.getScore()), c.kept) << "the cache holds the row as stored";
    }
}

// Another program holds the file's exclusive lock for longer than the busy timeout: the read fails
// and leaves what was read before, the write fails as locked and keeps the result in memory, and the
// next write once the lock is gone stores it with its own.
TEST_F(ResultManyWritersTest, ALockHeldTooLongKeepsWhatWasReadAndTheResultForTheNextWrite)
{
    insertRows({{0, {2, 2000}}});
    MyResultManager* const manager = MyResultManager::sharedManager();
    ASSERT_TRUE(manager->load());
    {
        SQLite::Database holder(resultFile(), SQLite::OPEN_READWRITE);
        holder.exec("BEGIN EXCLUSIVE");

        EXPECT_FALSE(manager->reload());
        EXPECT_EQ(fieldsOf(manager->getValue(0)), std::make_tuple(true, 0, 2, 2000)) << "not taken for empty";
        EXPECT_FALSE(manager->keepBetter(0, 3, 2500));
        EXPECT_EQ(manager->takeSaveFault(), MySaveFault::locked);
        EXPECT_EQ(manager->takeSaveFault(), MySaveFault::none) << "told once";
        EXPECT_EQ(fieldsOf(manager->getValue(0)), std::make_tuple(true, 0, 3, 2500)) << "kept for the run";
        EXPECT_TRUE(manager->hasUnsaved());
        holder.exec("ROLLBACK");
    }
    EXPECT_TRUE(manager->keepBetter(1, 1, 10));
    EXPECT_FALSE(manager->hasUnsaved());
    EXPECT_EQ(rowsInFile(), (Rows{{0, {3, 2500}}, {1, {1, 10}}}));
}

} // namespace
