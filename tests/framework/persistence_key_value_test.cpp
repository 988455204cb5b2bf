#include "framework/AKeyValuePreference.h"

#include "persistence_fixture.h"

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
    explicit Collector(std::size_t stopAfter = SIZE_MAX) : stopAfter(stopAfter) {}
    bool onIterate(int key, const std::string& value) override
    {
        seen.emplace_back(key, value);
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
    EXPECT_EQ(prefs.getValue(6, std::string("default")), "");
}

TEST_F(KeyValuePreferenceTest, WritingAKeyAgainKeepsOnlyTheLastValue)
{
    AKeyValuePreference prefs("prefs.db");
    ASSERT_TRUE(prefs.setValue(3, std::string("first")));
    ASSERT_TRUE(prefs.setValue(3, std::string("second")));
    Collector all;
    ASSERT_TRUE(prefs.iterate(all));
    EXPECT_EQ(all.seen, (std::vector<std::pair<int, std::string>>{{3, "second"}}));
}

// Values travel as bound parameters, so text that looks like SQL is kept as it is.
TEST_F(KeyValuePreferenceTest, TextIsStoredVerbatimAndSurvivesReopening)
{
    const std::string tricky = "'); DROP TABLE kvs_prefs; --\nline two \xE3\x81\x82";
    {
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
    const std::map<int, std::string> seen(all.seen.begin(), all.seen.end());
    EXPECT_EQ(seen, entries);
    EXPECT_EQ(all.seen.size(), entries.size());

    Collector first(1);
    EXPECT_TRUE(prefs.iterate(first));
    ASSERT_EQ(first.seen.size(), 1u);
    EXPECT_EQ(entries.at(first.seen[0].first), first.seen[0].second);
}

TEST_F(KeyValuePreferenceTest, SQLiteErrorsGiveDefaultsAndFalse)
{
    AKeyValuePreference prefs("prefs.db");
    ASSERT_TRUE(prefs.setValue(5, 42));
    {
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
    writeBytes(temp.file("afile"), "a regular file where a directory is expected");
    engine::FileUtils::getInstance()->setWritablePath(temp.file("afile/sub/"));
    EXPECT_THROW(AKeyValuePreference("prefs.db"), std::runtime_error);
}

TEST_F(KeyValuePreferenceTest, FileOfAnotherProgramIsMovedAside)
{
    writeForeignDatabase(temp.file("prefs.db"));
    AKeyValuePreference prefs("prefs.db");
    EXPECT_TRUE(prefs.setValue(1, 1));
    EXPECT_EQ(filesStartingWith(temp.path(), "prefs.db.corrupt-").size(), 1u);
}

} // namespace
