/*
 * Checks the SQL text that the two static builders return, with no database opened. Names and
 * column definitions appear in the statement exactly as passed, and a missing name or an empty
 * column list gives an empty string.
 */
#include "framework/store/ASQLiteHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> resultColumns = {"stage_no INTEGER PRIMARY KEY", "stage_state INTEGER NOT NULL",
                                                "stage_score REAL"};

TEST(ASQLiteHelperTest, CreateTableJoinsTheDefinitionsWithBareCommas)
{
    EXPECT_EQ(ASQLiteHelper::createTable("result", resultColumns),
              "CREATE TABLE result(stage_no INTEGER PRIMARY KEY,stage_state INTEGER NOT NULL,stage_score REAL)");
    EXPECT_EQ(ASQLiteHelper::createTable("kvs_prefs", {"kvs_prefs_key INTEGER PRIMARY KEY"}),
              "CREATE TABLE kvs_prefs(kvs_prefs_key INTEGER PRIMARY KEY)");
}

TEST(ASQLiteHelperTest, CreateTableWithoutNameOrColumnsIsEmpty)
{
    struct Case {
        const char* name;
        std::vector<std::string> columns;
    };
    // Each way of missing input stands alone first, then a null name together with no columns, so
    // no single check can hide another.
    const Case cases[] = {{nullptr, resultColumns}, {"", resultColumns}, {"result", {}}, {nullptr, {}}};
    for (const Case& c : cases)
        EXPECT_EQ(ASQLiteHelper::createTable(c.name, c.columns), "") << (c.name ? c.name : "(null)");
}

TEST(ASQLiteHelperTest, RemoveTable)
{
    // The text has no IF EXISTS, so running it against a database without the table is an SQL
    // error.
    EXPECT_EQ(ASQLiteHelper::removeTable("result"), "DROP TABLE result");
    EXPECT_EQ(ASQLiteHelper::removeTable(nullptr), "");
    EXPECT_EQ(ASQLiteHelper::removeTable(""), "");
}

} // namespace
