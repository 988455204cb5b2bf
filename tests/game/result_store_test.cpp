/*
 * Checks the result store in ordinary use: creating the file, loading, updating, totals and the
 * range of rooms. A test typically takes the shared manager, loads it, changes a room through the
 * record that getValue() returns, and then compares the manager's records with the rows in the
 * file. To prove that a value really reached the file, it is read with getValueFromDb(), with
 * rowsInFile(), or by a second manager. The shared manager outlives a single call, so it has to be
 * purged before a file can be opened afresh within one test.
 */
#include "game/result/MyResultManager.h"
#include "game/room/MyStageCatalogue.h"

#include "result_fixture.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <vector>

namespace {

using namespace result_test;
using persistence_test::schemaOf;

TEST_F(ResultStoreTest, FirstUseCreatesTheFileWithTheResultTableOnly)
{
    MyResultManager* manager = MyResultManager::sharedManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->keepsResults());
    ASSERT_TRUE(std::filesystem::exists(resultFile()));
    // Compared as text, spacing included, and against a list of one, so a reworded statement or a
    // second table fails here. The score column is REAL although scores are handled as integers.
    EXPECT_EQ(schemaOf(resultFile()),
              std::vector<std::string>{"CREATE TABLE result(stage_no INTEGER PRIMARY KEY,stage_state INTEGER NOT NULL,"
                                       "stage_score REAL)"});
    EXPECT_EQ(MyResultManager::sharedManager(), manager);
}

TEST_F(ResultStoreTest, FreshFileLoadsSixteenEmptyRecords)
{
    MyResultManager* manager = MyResultManager::sharedManager();
    // Opening the file does not load it; the manager counts as loaded only after load().
    EXPECT_FALSE(manager->isLoaded());
    ASSERT_TRUE(manager->load());
    EXPECT_TRUE(manager->isLoaded());
    for (int n = 0; n <= 15; ++n) {
        const MyResultManager::Result r = manager->getValue(n);
        // The leading false says that no row stands behind the record. The record still carries
        // its room number and is valid, so a first result can be written through it.
        EXPECT_EQ(fieldsOf(r), std::make_tuple(false, n, 0, 0)) << "room " << n;
        EXPECT_TRUE(r.isValid());
        EXPECT_FALSE(r.isCleard());
    }
    EXPECT_EQ(manager->getTotalScoreAtQuarter1(), 0);
    EXPECT_TRUE(logged().empty());
}

TEST_F(ResultStoreTest, LoadFillsTheRoomsWithoutRowsWithEmptyRecords)
{
    insertRows({{0, {3, 2100}}, {1, {2, 900}}, {5, {1, 300}}});
    MyResultManager* manager = MyResultManager::sharedManager();
    ASSERT_TRUE(manager->load());
    EXPECT_EQ(fieldsOf(manager->getValue(0)), std::make_tuple(true, 0, 3, 2100));
    EXPECT_EQ(fieldsOf(manager->getValue(1)), std::make_tuple(true, 1, 2, 900));
    EXPECT_EQ(fieldsOf(manager->getValue(5)), std::make_tuple(true, 5, 1, 300));
    // The rooms left out of the rows above; together the two lists cover 0 to 15.
    for (int n : {2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})
        EXPECT_EQ(fieldsOf(manager->getValue(n)), std::make_tuple(false, n, 0, 0)) << "room " << n;
}

TEST_F(ResultStoreTest, LoadIgnoresRowsOutsideTheRooms)
{
    // 2^32 + 3 would read as room 3 if the number were cut to 32 bits.
    insertRows({{-1, {3, 100}}, {3, {2, 700}}, {16, {3, 200}}, {99, {3, 300}}, {(std::int64_t{1} << 32) + 3, {3, 400}}});
    MyResultManager* manager = MyResultManager::sharedManager();
    ASSERT_TRUE(manager->load());
    // Had the large number been cut to 32 bits, its row could show up here as state 3 with score
    // 400.
    EXPECT_EQ(fieldsOf(manager->getValue(3)), std::make_tuple(true, 3, 2, 700));
    for (int n = 0; n <= 15; ++n) {
        if (n != 3) {
            EXPECT_EQ(fieldsOf(manager->getValue(n)), std::make_tuple(false, n, 0, 0)) << "room " << n;
        }
    }
}

TEST_F(ResultStoreTest, UpdateWritesTheRowAndTheCache)
{
    MyResultManager* manager = MyResultManager::sharedManager();
    ASSERT_TRUE(manager->load());
    // The record is held by value, so update() has three places to bring into line: this record,
    // the row in the file and the manager's own record.
    MyResultManager::Result r = manager->getValue(3);
    ASSERT_TRUE(r.update(2, 1500));
    EXPECT_EQ(fieldsOf(r), std::make_tuple(true, 3, 2, 1500));
    EXPECT_EQ(rowsInFile(), (std::map<int, std::pair<int, int>>{{3, {2, 1500}}}));

    // Fetched anew, since looking at r again would say nothing about what the manager holds.
    const MyResultManager::Result cached = manager->getValue(3);
    EXPECT_EQ(fieldsOf(cached), std::make_tuple(true, 3, 2, 1500));
    EXPECT_TRUE(cached.isCleard());

    // A separate manager on the same file, sharing no records with the first. It has to give the
    // same answer before load() and after it.
    MyResultManager second("r.dat");
    EXPECT_EQ(fieldsOf(second.getValue(3)), std::make_tuple(true, 3, 2, 1500));  // read from the file
    ASSERT_TRUE(second.load());
    EXPECT_EQ(fieldsOf(second.getValue(3)), std::make_tuple(true, 3, 2, 1500));
}

TEST_F(ResultStoreTest, UpdateStoresExactlyWhatItIsGiven)
{
    MyResultManager* manager = MyResultManager::sharedManager();
    MyResultManager::Result r = manager->getValue(7);
    ASSERT_TRUE(r.update(3, 5000));
    // The second update is worse on both counts and still replaces the first: 3 and 5000 become 1
    // and 200. Keeping the better value is the work of keepBetter(), not of update().
    ASSERT_TRUE(r.update(1, 200));
    EXPECT_EQ(fieldsOf(manager->getValueFromDb(7)), std::make_tuple(true, 7, 1, 200));
}

TEST_F(ResultStoreTest, ScoreComesBackAsTheIntegerWrittenThoughStoredAsReal)
{
    MyResultManager* manager = MyResultManager::sharedManager();
    ASSERT_TRUE(manager->getValue(4).update(2, 1234));
    {
        SQLite::Database db(resultFile(), SQLite::OPEN_READONLY);
        // The column's REAL affinity makes SQLite store the integer 1234 as 1234.0, so the manager
        // has to turn it back when reading.
        EXPECT_EQ(db.execAndGet("SELECT typeof(stage_score) FROM result WHERE stage_no=4").getString(), "real");
    }
    EXPECT_EQ(manager->getValueFromDb(4).getScore(), 1234);
    // Without the purge the next call would return the same manager, and the score could come from
    // its memory instead of the file.
    MyResultManager::purgeSharedManager();
    MyResultManager* reopened = MyResultManager::sharedManager();
    ASSERT_TRUE(reopened->load());
    EXPECT_EQ(reopened->getValue(4).getScore(), 1234);
}

TEST_F(ResultStoreTest, AnyStateAboveNoneCountsAsCleared)
{
    MyResultManager* manager = MyResultManager::sharedManager();
    ASSERT_TRUE(manager->load());
    const struct {
        int state;
        bool cleared;
    } cases[] = {{0, false}, {1, true}, {2, true}, {3, true}};
    for (const auto& c : cases) {
        // Each pass overwrites room 8 with the same score, so the state alone decides. The first
        // pass stores a row with state 0: a stored row is not yet a cleared room.
        ASSERT_TRUE(manager->getValue(8).update(c.state, 10));
        EXPECT_EQ(manager->getValue(8).isCleard(), c.cleared) << "state " << c.state;
        EXPECT_EQ(manager->getValueFromDb(8).isCleard(), c.cleared) << "state " << c.state;
    }
}

TEST_F(ResultStoreTest, InvalidStageNumbersWriteNothing)
{
    MyResultManager* manager = MyResultManager::sharedManager();
    ASSERT_TRUE(manager->load());
    // A record made from the manager alone has no room number, so it is invalid and its update is
    // refused.
    MyResultManager::Result unset(manager);
    EXPECT_FALSE(unset.isValid());
    EXPECT_FALSE(unset.update(3, 100));

    // The nearest numbers outside 0 to 15. getValue() still returns a record with the number asked
    // for, but an invalid one that refuses to be written.
    for (int n : {-1, 16}) {
        MyResultManager::Result r = manager->getValue(n);
        EXPECT_FALSE(r.isValid()) << n;
        EXPECT_FALSE(r.update(3, 100)) << n;
        EXPECT_EQ(fieldsOf(r), std::make_tuple(false, n, 0, 0)) << n;
    }
    EXPECT_TRUE(rowsInFile().empty());
}

TEST_F(ResultStoreTest, TotalsAddTheStoredScoresOfTheRooms)
{
    MyResultManager* manager = MyResultManager::sharedManager();
    ASSERT_TRUE(manager->load());
    ASSERT_TRUE(manager->getValue(0).update(3, 1200));
    ASSERT_TRUE(manager->getValue(1).update(2, 800));
    EXPECT_EQ(manager->getTotalScoreAtQuarter1(), 2000);
    // Both ends of the range count: 0 to 15 gives 1200 + 800 = 2000, 1 to 1 gives room 1's 800,
    // and 2 to 15 holds no stored score.
    EXPECT_EQ(manager->totalScore(0, 15), 2000);
    EXPECT_EQ(manager->totalScore(1, 1), 800);
    EXPECT_EQ(manager->totalScore(2, 15), 0);
}

// The rooms kept are the catalogue's, however many it holds: rows past its end are left in the file
// and out of the records and the total, a room past its end is refused, and a room inside it is
// written and read back by the next manager, as the sixteen are.
TEST_F(ResultStoreTest, TheCatalogueBoundsTheRoomsKept)
{
    // The usual size, a larger catalogue and a smaller one. The room written is the last of each,
    // where a bound that is off by one would show.
    const struct Case {
        int rooms;
        int written;   // a room inside the catalogue, written and read back
    } cases[] = {{16, 15}, {20, 19}, {12, 11}};
    // Each score is twice the one before, so a total tells exactly which rows were added. Rooms
    // 11, 15 and 19 are the last rooms of the three catalogues, 16 is the first past the usual
    // end, and 25 lies outside all of them.
    const std::map<std::int64_t, std::pair<int, int>> earlier = {
        {3, {3, 100}}, {11, {2, 200}}, {15, {3, 400}}, {16, {3, 800}}, {19, {1, 1600}}, {25, {3, 3200}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rooms) + " rooms");
        std::filesystem::remove(resultFile());
        insertRows(earlier);
        // Only the number of entries matters here; the creators return null because the test
        // builds no room. The object has to live until the end of the pass, as the managers opened
        // below depend on that number.
        const MyStageCatalogue::Replacement catalogue(std::vector<MyStageCatalogue::Create>(
            static_cast<std::size_t>(c.rooms), [](const StageFrame&) -> MyAbstractStageLayer* { return nullptr; }));
        EXPECT_EQ(MyResultManager::getLastStageNo(), c.rooms - 1);

        MyResultManager* manager = MyResultManager::sharedManager();
        ASSERT_TRUE(manager->load());
        // Adds the rows inside the catalogue: 100 + 200 + 400 = 700 for 16 rooms, 3100 for 20 and
        // 300 for 12.
        int total = 0;
        for (const auto& [room, row] : earlier)
            total += room < c.rooms ? row.second : 0;
        EXPECT_EQ(manager->getTotalScoreAtQuarter1(), total);
        for (int n = 0; n < c.rooms; ++n) {
            const auto row = earlier.find(std::int64_t{n});
            const bool inFile = row != earlier.end();
            EXPECT_EQ(fieldsOf(manager->getValue(n)),
                      std::make_tuple(inFile, n, inFile ? row->second.first : 0, inFile ? row->second.second : 0))
                << "room " << n;
            EXPECT_TRUE(manager->getValue(n).isValid()) << "room " << n;
        }

        // Past the end: no record to write, and the row stays as it was.
        MyResultManager::Result past = manager->getValue(c.rooms);
        EXPECT_FALSE(past.isValid());
        EXPECT_FALSE(past.update(3, 9999));
        EXPECT_FALSE(manager->keepBetter(c.rooms, 3, 9999));
        // A refused room must not be held for a later write, unlike a result whose write failed on
        // a locked file.
        EXPECT_FALSE(manager->hasUnsaved());

        ASSERT_TRUE(manager->keepBetter(c.written, 3, 5000));
        // Starts from all the earlier rows, those past the catalogue's end included, because the
        // write may change no row but its own.
        std::map<int, std::pair<int, int>> expected;
        for (const auto& [room, row] : earlier)
            expected[static_cast<int>(room)] = row;
        expected[c.written] = {3, 5000};
        EXPECT_EQ(rowsInFile(), expected);

        MyResultManager::purgeSharedManager();
        MyResultManager* reopened = MyResultManager::sharedManager();
        ASSERT_TRUE(reopened->load());
        EXPECT_EQ(fieldsOf(reopened->getValue(c.written)), std::make_tuple(true, c.written, 3, 5000));
        // The new score replaces the old one in the total: for 16 rooms 700 - 400 + 5000 = 5300,
        // for 20 rooms 6500 and for 12 rooms 5100. The room written must therefore be among the
        // earlier rows.
        EXPECT_EQ(reopened->getTotalScoreAtQuarter1(), total - earlier.at(c.written).second + 5000);
        // Lets go of the manager before the next pass removes the file and sets another number of
        // rooms.
        MyResultManager::purgeSharedManager();
    }
}

} // namespace
