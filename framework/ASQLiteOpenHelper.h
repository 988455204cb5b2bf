#pragma once

#include <memory>
#include <string>

namespace SQLite {
class Database;
}

// Opens an SQLite file in the engine's writable directory, creating it when missing, and tells the
// subclass whether the file is new (onCreate: make the tables) or was already there (onUpgrade).
//
// An existing file is checked before it is handed to the subclass. A file that SQLite cannot read as
// a sound database, or that the subclass does not recognise as its own, is never written over: it is
// renamed to "<name>.corrupt-YYYYMMDD-HHMMSS" beside itself, one line is logged, and a new file is
// started as on a first run. A readable file without any table (a first run cut short before its
// tables were made) is also taken as new when the subclass does not recognise it.
//
// Writes stay safe across crashes because the file is used in SQLite's rollback-journal mode with
// full synchronisation: every transaction is on disk whole or not at all.
class ASQLiteOpenHelper {
public:
    ASQLiteOpenHelper();
    virtual ~ASQLiteOpenHelper();
    ASQLiteOpenHelper(const ASQLiteOpenHelper&) = delete;
    ASQLiteOpenHelper& operator=(const ASQLiteOpenHelper&) = delete;

    // Opens writable path + fileName, closing any database opened before. True when the database is
    // open and onCreate or onUpgrade has run; false for a null or empty name or a file that cannot
    // be opened or created. Exceptions thrown by onCreate or onUpgrade pass through.
    bool open(const char* fileName);

    // The open database; throws std::logic_error when none is open.
    SQLite::Database& getDb() const;

    bool isOpen() const { return opened; }

protected:
    // Called once, right after a new file has been created.
    virtual void onCreate(SQLite::Database& db) = 0;
    // Called every time an existing file is opened.
    virtual void onUpgrade(SQLite::Database& db) = 0;
    // Whether an existing, readable file holds this helper's data. The default accepts every file.
    virtual bool recognizes(SQLite::Database& db);

private:
    enum class Verdict { usable, noTables, damaged, foreign, unavailable };

    Verdict inspect(SQLite::Database& db);
    std::unique_ptr<SQLite::Database> keepOrReplaceExisting(std::unique_ptr<SQLite::Database> db,
                                                            const std::string& path, bool& isNew);
    void close();

    std::unique_ptr<SQLite::Database> database;
    bool opened = false;
};
