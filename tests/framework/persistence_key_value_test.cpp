/*
 * Checks AKeyValuePreference against real SQLite files in the fixture's temporary directory: what
 * values read back as, what a missing key or an SQL error gives, and which files the constructor
 * accepts. Collector gathers what iterate passes on. Some tests go round the class with a direct
 * SQLite connection to prepare or break a file. The parameterized cases make a store, let the case
 * alter its file, and check entries and neighbouring files against the outcome the case names.
 */
#include "framework/store/AKeyValuePreference.h"

#include "persistence_fixture.h"
#include "support/StoreFileCases.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using namespace persistence_test;

// Collects the entries it sees; answers true (stop) after `stopAfter` entries.
class Collector : public AKeyValuePreference::Iterator {
public:
    // The count never gets as far as SIZE_MAX here, so a default Collector sees every entry.
    explicit Collector(std::size_t limit = SIZE_MAX) : stopAfter(limit) {}
    bool onIterate(int key, const std::string& value) override
    {
        seen.emplace_back(key, value);
        // The entry is stored before the count is compared, so a limit of 1 keeps one entry and
        // then stops the walk.
        return seen.size() >= stopAfter;
    }
    std::vector<std::pair<int, std::string>> seen;

private:
    std::size_t stopAfter;
};

class KeyValuePreferenceTest : public WritableDirTest {};

TEST_F(KeyValuePreferenceTest, NewFileHoldsTheTableWithItsTwoColumns)
{
    AKeyValuePreference prefs("prefs.db");
    // The SQL is compared as text, so even a change of spacing between the columns fails here. The
    // single element also means that the schema holds no other table or index.
    EXPECT_EQ(schemaOf(temp.file("prefs.db")),
              std::vector<std::string>{"CREATE TABLE kvs_prefs(kvs_prefs_key INTEGER PRIMARY KEY,kvs_prefs_value TEXT)"});
}

TEST_F(KeyValuePreferenceTest, IntegerIsStoredAsItsDecimalText)
{
    AKeyValuePreference prefs("prefs.db");
    ASSERT_TRUE(prefs.setValue(5, 42));
    EXPECT_EQ(prefs.getValue(5, 0), 42);
    EXPECT_EQ(prefs.getValue(5, std::string("default")), "42");
    ASSERT_TRUE(prefs.setValue(8, -17));
    EXPECT_EQ(prefs.getValue(8, 0), -17);
}

TEST_F(KeyValuePreferenceTest, MissingKeyGivesIntDefaultButEmptyText)
{
    AKeyValuePreference prefs("prefs.db");
    EXPECT_EQ(prefs.getValue(6, 7), 7);
    // A missing row is no error for the text overload: it gives empty text and ignores the
    // default, which comes back when the query itself fails, as in
    // SQLiteErrorsGiveDefaultsAndFalse.
    EXPECT_EQ(prefs.getValue(6, std::string("default")), "");
}

TEST_F(KeyValuePreferenceTest, WritingAKeyAgainKeepsOnlyTheLastValue)
{
    AKeyValuePreference prefs("prefs.db");
    ASSERT_TRUE(prefs.setValue(3, std::string("first")));
    ASSERT_TRUE(prefs.setValue(3, std::string("second")));
    Collector all;
    // Iterating shows how many rows there are, which getValue could not: a second row for key 3
    // would add a second pair.
    ASSERT_TRUE(prefs.iterate(all));
    EXPECT_EQ(all.seen, (std::vector<std::pair<int, std::string>>{{3, "second"}}));
}

// Values travel as bound parameters, so text that looks like SQL is kept as it is.
TEST_F(KeyValuePreferenceTest, TextIsStoredVerbatimAndSurvivesReopening)
{
    const std::string tricky = "'); DROP TABLE kvs_prefs; --\nline two \xE3\x81\x82";
    {
        // The first object is destroyed at the end of this block, so the values read below have to
        // come from the file.
        AKeyValuePreference prefs("prefs.db");
        ASSERT_TRUE(prefs.setValue(1, tricky));
        ASSERT_TRUE(prefs.setValue(2, std::string()));
    }
    AKeyValuePreference reopened("prefs.db");
    EXPECT_EQ(reopened.getValue(1, std::string("default")), tricky);
    EXPECT_EQ(reopened.getValue(2, std::string("default")), "");
}

TEST_F(KeyValuePreferenceTest, IterateVisitsEveryEntryUntilTheIteratorStops)
{
    AKeyValuePreference prefs("prefs.db");
    const std::map<int, std::string> entries = {{1, "one"}, {4, "four"}, {9, "nine"}};
    for (const auto& [key, value] : entries)
        ASSERT_TRUE(prefs.setValue(key, value));

    Collector all;
    EXPECT_TRUE(prefs.iterate(all));
    // Comparing as maps leaves the order of the visit open.
    const std::map<int, std::string> seen(all.seen.begin(), all.seen.end());
    EXPECT_EQ(seen, entries);
    // The map would hide a key visited twice, so the number of visits is checked as well.
    EXPECT_EQ(all.seen.size(), entries.size());

    Collector first(1);
    // Stopping early is still a success: iterate answers true here and false only after an SQL
    // error.
    EXPECT_TRUE(prefs.iterate(first));
    ASSERT_EQ(first.seen.size(), 1u);
    EXPECT_EQ(entries.at(first.seen[0].first), first.seen[0].second);
}

TEST_F(KeyValuePreferenceTest, SQLiteErrorsGiveDefaultsAndFalse)
{
    AKeyValuePreference prefs("prefs.db");
    ASSERT_TRUE(prefs.setValue(5, 42));
    {
        // A second connection drops the table while prefs stays open, so that the calls below fail
        // inside SQLite.
        SQLite::Database other(temp.file("prefs.db"), SQLite::OPEN_READWRITE);
        other.exec("DROP TABLE kvs_prefs");
    }
    EXPECT_FALSE(prefs.setValue(5, 43));
    EXPECT_EQ(prefs.getValue(5, 7), 7);
    EXPECT_EQ(prefs.getValue(5, std::string("default")), "default");
    Collector all;
    EXPECT_FALSE(prefs.iterate(all));
    EXPECT_TRUE(all.seen.empty());
}

TEST_F(KeyValuePreferenceTest, UnusableDirectoryFailsConstruction)
{
    const testsupport::UnusableDirectories unusable(temp.path());
    for (const std::string& dir : unusable.paths()) {
        engine::FileUtils::getInstance()->setWritablePath(dir);
        EXPECT_THROW(AKeyValuePreference("prefs.db"), std::runtime_error) << dir;
    }
}

class KeyValueFileCaseTest : public WritableDirTest, public ::testing::WithParamInterface<testsupport::StoreFileCase> {};

TEST_P(KeyValueFileCaseTest, EntriesAreKeptCarriedOverOrTheFileLeftAlone)
{
    using testsupport::StoreOutcome;
    {
        AKeyValuePreference maker("prefs.db");
        ASSERT_TRUE(maker.setValue(1, "one"));
        ASSERT_TRUE(maker.setValue(2, "two"));
    }
    GetParam().make(temp.file("prefs.db"));
    // Taken after make has run, so a refused file is compared with what the case left behind, not
    // with the healthy store.
    const std::string made = readBytes(temp.file("prefs.db"));
    loggedLines().clear();

    const StoreOutcome outcome = GetParam().outcome;
    if (outcome == StoreOutcome::refused) {
        EXPECT_THROW(AKeyValuePreference("prefs.db"), std::runtime_error);
        EXPECT_EQ(readBytes(temp.file("prefs.db")), made);
        EXPECT_TRUE(filesStartingWith(temp.path(), "prefs.db.corrupt-").empty());
        return;
    }
    AKeyValuePreference prefs("prefs.db");
    // The entries survive in two outcomes: the file was kept, or it was set aside and its rows
    // were carried into a new one. Otherwise the store starts empty.
    const bool keepsRows = outcome == StoreOutcome::kept || outcome == StoreOutcome::setAsideCarried;
    Collector all;
    ASSERT_TRUE(prefs.iterate(all));
    using Entries = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(all.seen, keepsRows ? (Entries{{1, "one"}, {2, "two"}}) : Entries{});
    // The store must also take writes after a recovery, and key 1 must not change when key 2 does.
    ASSERT_TRUE(prefs.setValue(2, "TWO"));
    EXPECT_EQ(prefs.getValue(2, std::string()), "TWO");
    EXPECT_EQ(prefs.getValue(1, std::string()), keepsRows ? "one" : "");
    const bool setAside = outcome == StoreOutcome::setAside || outcome == StoreOutcome::setAsideCarried;
    EXPECT_EQ(filesStartingWith(temp.path(), "prefs.db.corrupt-").size(), setAside ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(StoreFiles, KeyValueFileCaseTest, ::testing::ValuesIn(testsupport::storeFileCases()),
                         testsupport::storeFileCaseName);

// The caller names the file, so it may name another store's: that file is not the key-value
// store's to rename or to write into.
TEST_F(KeyValuePreferenceTest, AnotherStoresFileIsLeftAsItIs)
{
    {
        // A healthy database whose only table is not kvs_prefs: the constructor has to throw
        // instead of setting it aside as it does with a damaged file.
        SQLite::Database results(temp.file("r.dat"), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        results.exec("CREATE TABLE result(stage_no INTEGER PRIMARY KEY,stage_state INTEGER NOT NULL,stage_score REAL)");
        results.exec("INSERT INTO result VALUES(3, 2, 1500)");
    }
    const std::string before = readBytes(temp.file("r.dat"));
    EXPECT_THROW(AKeyValuePreference("r.dat"), std::runtime_error);
    EXPECT_EQ(readBytes(temp.file("r.dat")), before);
    EXPECT_TRUE(filesStartingWith(temp.path(), "r.dat.corrupt-").empty());
    EXPECT_EQ(countLogged({temp.file("r.dat"), "another program"}), 1);
}

} // namespace
