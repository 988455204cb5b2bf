#pragma once

// The files a store may find in its place, each made from a healthy file of that store, and what the
// store must do with it, and the directories no store can be made in. One table for every store: the SQLite open helper, the result store, the
// key-value store and the whole game each run all of it.

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "support/FileModes.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport {

enum class StoreOutcome {
    startedAnew,      // nothing there to keep: a new store, no log line, nothing set aside
    kept,             // used as it is: every row read back, writes land in their rows, no log line
    setAside,         // unreadable: renamed aside untouched, a new store, one line
    setAsideCarried,  // damaged outside the store's table: renamed aside, every row carried over, one line
    refused,          // another program's data: left as it is, the store does not open, one line
};

struct StoreFileCase {
    const char* name;
    // Turns the healthy store file at the path into the case's file.
    void (*make)(const std::string& path);
    StoreOutcome outcome;
};

namespace storefile {

inline std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeAll(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Bytes no program would take for a database: a fixed pseudo-random pattern.
inline std::string garbage(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
    return bytes;
}

// The tables the store made (SQLite's own left out).
inline std::vector<std::string> storeTables(SQLite::Database& db)
{
    SQLite::Statement query(db, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'");
    std::vector<std::string> names;
    while (query.executeStep())
        names.push_back(query.getColumn(0).getString());
    return names;
}

inline void keepBytes(const std::string& path, std::size_t count)
{
    writeAll(path, readAll(path).substr(0, count));
}

inline void addAColumn(const std::string& path)
{
    SQLite::Database db(path, SQLite::OPEN_READWRITE);
    for (const std::string& table : storeTables(db)) {
        db.exec("ALTER TABLE " + table + " ADD COLUMN extra TEXT");
        db.exec("UPDATE " + table + " SET extra='from a later version'");
    }
}

// Every table made again with its columns in the reverse order, rows copied by column name.
inline void reverseTheColumns(const std::string& path)
{
    SQLite::Database db(path, SQLite::OPEN_READWRITE);
    for (const std::string& table : storeTables(db)) {
        SQLite::Statement info(db, "PRAGMA table_info(" + table + ")");
        std::vector<std::string> definitions, names;
        while (info.executeStep()) {
            std::string definition = info.getColumn(1).getString() + " " + info.getColumn(2).getString();
            if (info.getColumn(5).getInt() != 0)
                definition += " PRIMARY KEY";
            if (info.getColumn(3).getInt() != 0)
                definition += " NOT NULL";
            definitions.insert(definitions.begin(), definition);
            names.insert(names.begin(), info.getColumn(1).getString());
        }
        std::string columns, created;
        for (std::size_t i = 0; i < names.size(); ++i) {
            columns += (i ? "," : "") + names[i];
            created += (i ? "," : "") + definitions[i];
        }
        db.exec("CREATE TABLE reordered(" + created + ")");
        db.exec("INSERT INTO reordered(" + columns + ") SELECT " + columns + " FROM " + table);
        db.exec("DROP TABLE " + table);
        db.exec("ALTER TABLE reordered RENAME TO " + table);
    }
}

// Each table of the store replaced by one of the same name that holds something else.
inline void reshapeTheTables(const std::string& path)
{
    SQLite::Database db(path, SQLite::OPEN_READWRITE);
    for (const std::string& table : storeTables(db)) {
        db.exec("DROP TABLE " + table);
        db.exec("CREATE TABLE " + table + "(name TEXT, passed INTEGER)");
        db.exec("INSERT INTO " + table + " VALUES('homework', 1)");
    }
}

inline void replaceWithAnotherProgramsDatabase(const std::string& path)
{
    std::remove(path.c_str());
    SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT)");
    db.exec("INSERT INTO notes(body) VALUES('shopping list')");
}

// A table of another tool added to the file, whose one page is then overwritten: PRAGMA quick_check
// fails, while the store's own table reads whole.
inline void damageAnotherTable(const std::string& path)
{
    int page = 0, pageSize = 0;
    {
        SQLite::Database db(path, SQLite::OPEN_READWRITE);
        db.exec("CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT)");
        db.exec("INSERT INTO notes(body) VALUES('written by a tool of the player')");
        page = db.execAndGet("SELECT rootpage FROM sqlite_master WHERE name='notes'").getInt();
        pageSize = db.execAndGet("PRAGMA page_size").getInt();
    }
    std::string bytes = readAll(path);
    const std::size_t at = static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(pageSize);
    bytes.replace(at, static_cast<std::size_t>(pageSize), garbage(static_cast<std::size_t>(pageSize)));
    writeAll(path, bytes);
}

} // namespace storefile

inline const std::vector<StoreFileCase>& storeFileCases()
{
    using namespace storefile;
    static const std::vector<StoreFileCase> cases = {
        {"EmptiedToZeroBytes", [](const std::string& path) { writeAll(path, ""); }, StoreOutcome::startedAnew},
        {"TruncatedToItsFirstPage", [](const std::string& path) { keepBytes(path, 4096); }, StoreOutcome::setAside},
        {"CutInTheMiddleOfAPage", [](const std::string& path) { keepBytes(path, 5000); }, StoreOutcome::setAside},
        {"OverwrittenWithGarbage", [](const std::string& path) { writeAll(path, garbage(readAll(path).size())); },
         StoreOutcome::setAside},
        {"HeaderKeptRestGarbage",
         [](const std::string& path) {
             const std::string healthy = readAll(path);
             writeAll(path, healthy.substr(0, 100) + garbage(healthy.size() - 100));
         },
         StoreOutcome::setAside},
        {"ATextFile", [](const std::string& path) { writeAll(path, "{\"volume\": 0.8, \"language\": \"en\"}\n"); },
         StoreOutcome::setAside},
        {"AnotherTableDamaged", damageAnotherTable, StoreOutcome::setAsideCarried},
        {"OneMoreColumn", addAColumn, StoreOutcome::kept},
        {"ColumnsInAnotherOrder", reverseTheColumns, StoreOutcome::kept},
        {"AnotherProgramsDatabase", replaceWithAnotherProgramsDatabase, StoreOutcome::refused},
        {"ItsTableOfAnotherShape", reshapeTheTables, StoreOutcome::refused},
    };
    return cases;
}

inline void PrintTo(const StoreFileCase& storeFileCase, std::ostream* out)
{
    *out << storeFileCase.name;
}

inline std::string storeFileCaseName(const ::testing::TestParamInfo<StoreFileCase>& info)
{
    return info.param.name;
}

// The directories no store can be made in, beside the files above: one under a regular file, and one
// that cannot be written (the caller's override of file permissions lowered while the object lives).
// Made under `root`, a directory ending with a separator; each path ends with one.
class UnusableDirectories {
public:
    explicit UnusableDirectories(const std::string& root)
        : dirs{root + "afile/sub/", root + "locked/"}
    {
        std::ofstream(root + "afile", std::ios::binary) << "a regular file where a directory is expected";
        std::filesystem::create_directory(root + "locked");
        EXPECT_TRUE(setMode(root + "locked", 0555));
        EXPECT_FALSE(canCreateFileIn(root + "locked")) << "the locked directory can still be written";
    }

    const std::vector<std::string>& paths() const { return dirs; }

private:
    const WithoutRootOverride asOwner;
    const std::vector<std::string> dirs;
};

} // namespace testsupport
