/*
 * Runs the table description against real in-memory SQLite databases. One test creates tables of
 * various shapes and compares the verdict of fitIn, the other writes rows and reads them back with
 * a plain query. Both go through the one constant description below, which holds names but no
 * types, so the created tables decide types and constraints.
 */
#include "framework/store/ASQLiteTable.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The order of these names is also the order of the values in a Row. The cases below accept a
// table only when stage_no alone is its primary key.
const ASQLiteTable kTable("result", {"stage_no", "stage_state", "stage_score"});

// Whether the store's statements can serve a table made by someone else: every column they name is
// there, their key is the whole primary key, and any other column takes a value of its own.
TEST(SQLiteTable, ATableFitsWhenTheStoresStatementsCanServeIt)
{
    struct Case {
        const char* table;   // the CREATE TABLE statement, or empty for none
        ASQLiteTable::Fit fit;
    };
    // An extra column matters only if an insert that doesn't name it would fail: note may be null
    // and added defaults to 0, so both fit, while needed is NOT NULL without a default and does
    // not.
    const Case cases[] = {
        {"CREATE TABLE result(stage_no INTEGER PRIMARY KEY,stage_state INTEGER NOT NULL,stage_score REAL)",
         ASQLiteTable::Fit::fits},
        {"CREATE TABLE result(stage_score REAL,stage_state INTEGER NOT NULL,stage_no INTEGER PRIMARY KEY)",
         ASQLiteTable::Fit::fits},
        {"CREATE TABLE result(stage_no INTEGER PRIMARY KEY,stage_state INTEGER,stage_score REAL,note TEXT)",
         ASQLiteTable::Fit::fits},
        {"CREATE TABLE result(stage_no INTEGER PRIMARY KEY,stage_state INTEGER,stage_score REAL,"
         "added INTEGER NOT NULL DEFAULT 0)",
         ASQLiteTable::Fit::fits},
        {"CREATE TABLE result(stage_no INTEGER PRIMARY KEY,stage_state INTEGER,stage_score REAL,"
         "needed INTEGER NOT NULL)",
         ASQLiteTable::Fit::otherShape},
        {"CREATE TABLE result(stage_no INTEGER,stage_state INTEGER,stage_score REAL)", ASQLiteTable::Fit::otherShape},
        {"CREATE TABLE result(stage_no INTEGER,stage_state INTEGER,stage_score REAL,PRIMARY KEY(stage_no,stage_state))",
         ASQLiteTable::Fit::otherShape},
        {"CREATE TABLE result(stage_no INTEGER PRIMARY KEY,stage_state INTEGER)", ASQLiteTable::Fit::otherShape},
        {"CREATE TABLE other(stage_no INTEGER PRIMARY KEY,stage_state INTEGER,stage_score REAL)",
         ASQLiteTable::Fit::missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // A new database for each case, since nearly all of them create a table with the same
        // name.
        SQLite::Database db(":memory:", SQLite::OPEN_READWRITE);
        db.exec(c.table);
        EXPECT_EQ(kTable.fitIn(db), c.fit);
    }
}

TEST(SQLiteTable, RowsAreWrittenByColumnNameAndARefusedRowIsLeftOut)
{
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE);
    // The columns stand in another order than in kTable, with one more between them, so values
    // matched by position would land in the wrong columns.
    db.exec("CREATE TABLE result(stage_score REAL,extra TEXT,stage_state INTEGER NOT NULL,stage_no INTEGER PRIMARY KEY)");
    // Type and number are both set, because a Value left at its defaults counts as null.
    const auto integer = [](std::int64_t n) {
        ASQLiteTable::Value value;
        value.type = SQLITE_INTEGER;
        value.integer = n;
        return value;
    };
    const std::vector<ASQLiteTable::Row> rows = {
        {integer(3), integer(2), integer(1500)},
        {integer(4), ASQLiteTable::Value{}, integer(10)},   // a null state: refused
        {integer(14), integer(3), integer(4200)},
    };
    // The result counts stored rows only. The refused row is the middle one, so the 2 also shows
    // that writing goes on after a refusal.
    EXPECT_EQ(kTable.writeRows(db, rows), 2);
    SQLite::Statement query(db, "SELECT stage_no, stage_state, stage_score FROM result ORDER BY stage_no");
    std::vector<std::string> stored;
    // The score is read as an integer because the REAL column stores 1500 as 1500.0, which would
    // show up in its text form.
    while (query.executeStep())
        stored.push_back(query.getColumn(0).getString() + "," + query.getColumn(1).getString() + "," +
                         std::to_string(query.getColumn(2).getInt()));
    EXPECT_EQ(stored, (std::vector<std::string>{"3,2,1500", "14,3,4200"}));
}

} // namespace
