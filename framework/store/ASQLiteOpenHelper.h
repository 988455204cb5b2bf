#pragma once

#include "framework/store/ASQLiteTable.h"

#include <memory>
#include <string>
#include <vector>

namespace SQLite {
class Database;
}

// Opens an SQLite file in the engine's writable directory, creating it when missing, and tells the
// subclass whether the file is new (onCreate: make the tables) or was already there (onUpgrade).
//
// An existing file is checked before it is handed to the subclass, and nothing SQLite can read is
// ever lost:
// - a sound file whose table fits the subclass's (ownTable) is used as it is, whatever other columns
//   or tables it has;
// - a sound file of another program (no such table, or one of another shape) is left as it is and
//   the open fails, with one log line;
// - a damaged file is renamed to "<name>.corrupt-YYYYMMDD-HHMMSS" beside itself, a new file is
//   started, and every row of the table that could still be read is carried over into it, with one
//   log line;
// - a readable file without any table (a first run cut short before its tables were made) is taken
//   as new;
// - anything but a regular file in place of the file or of its journal is left alone and the open
//   fails at once, with one log line: opening a named pipe would wait for a writer for ever.
//
// Any number of programs may open the same file: every statement waits up to kBusyTimeoutMs for a
// lock another connection holds, and only then fails with SQLITE_BUSY.
//
// Writes stay safe across crashes because the file is used in SQLite's rollback-journal mode with
// full synchronisation: every transaction is on disk whole or not at all.
class ASQLiteOpenHelper {
public:
    static constexpr int kBusyTimeoutMs = 5000;

    ASQLiteOpenHelper();
    virtual ~ASQLiteOpenHelper();
    ASQLiteOpenHelper(const ASQLiteOpenHelper&) = delete;
    ASQLiteOpenHelper& operator=(const ASQLiteOpenHelper&) = delete;

    // Opens writable path + fileName, closing any database opened before. True when the database is
    // open and onCreate or onUpgrade has run; false for a null or empty name or a file that cannot
    // be opened, created or used. Exceptions thrown by onCreate or onUpgrade pass through.
    bool open(const char* fileName);

    // The open database; throws std::logic_error when none is open.
    SQLite::Database& getDb() const;

    bool isOpen() const { return opened; }

protected:
    // Called once, right after a new file has been created.
    virtual void onCreate(SQLite::Database& db) = 0;
    // Called every time an existing file is opened.
    virtual void onUpgrade(SQLite::Database& db) = 0;
    // The table the subclass keeps its data in. Null (the default): every sound file is taken as
    // the subclass's own, and nothing is carried over from a damaged one.
    virtual const ASQLiteTable* ownTable() const;

private:
    enum class Verdict { usable, noTables, damaged, foreign, unavailable };

    Verdict inspect(SQLite::Database& db);
    std::unique_ptr<SQLite::Database> keepOrReplaceExisting(std::unique_ptr<SQLite::Database> db,
                                                            const std::string& path, bool& isNew);
    std::unique_ptr<SQLite::Database> replaceDamaged(std::unique_ptr<SQLite::Database> db, const std::string& path);
    bool createUnlessMadeMeanwhile();
    void carryOver(SQLite::Database* fresh);
    void close();

    std::unique_ptr<SQLite::Database> database;
    bool opened = false;
    std::vector<ASQLiteTable::Row> rowsToCarry;   // read from a damaged file, written after onCreate
    std::string movedFrom, movedTo;               // the damaged file set aside during this open
};
