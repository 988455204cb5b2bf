#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SQLite {
class Database;
}

// The one table a store keeps its data in, named with the columns the store reads and writes; the
// first column is the table's primary key. Statements name these columns, so a file whose table has
// them in another order, or has more columns, serves as well as the one the store made.
class ASQLiteTable {
public:
    // How an existing file's table compares with this one.
    enum class Fit {
        fits,        // every column is there, the first is the primary key, others take a null or default
        missing,     // the file has no table of this name
        otherShape,  // a table of this name that the store's statements cannot use
    };

    // One stored value as SQLite typed it.
    struct Value {
        int type = 5;              // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL (5)
        std::int64_t integer = 0;
        double real = 0;
        std::string bytes;         // text or blob
    };
    using Row = std::vector<Value>;   // in the order of columns

    ASQLiteTable(std::string name, std::vector<std::string> columns);

    const std::string& getName() const { return name; }
    const std::vector<std::string>& getColumns() const { return columns; }

    // Throws SQLite::Exception when the schema cannot be read.
    Fit fitIn(SQLite::Database& db) const;

    // Every row that can still be read from a damaged file: the rows before the first unreadable
    // page in key order, and those after the last one read backwards. A row whose columns after the
    // key are all null holds nothing and is left out (a page cut short reads as such rows). Never
    // throws; empty when the table cannot be read at all.
    std::vector<Row> readWhatCanBeRead(SQLite::Database& db) const;

    // Writes the rows in one transaction, each replacing the row of its key; answers how many went in.
    // A row the table refuses (a null where it wants a value) is left out. Throws SQLite::Exception
    // when the transaction itself fails.
    int writeRows(SQLite::Database& db, const std::vector<Row>& rows) const;

private:
    std::string name;
    std::vector<std::string> columns;
};
