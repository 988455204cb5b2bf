#include "framework/store/ASQLiteOpenHelper.h"

#include "engine/core/Log.h"
#include "framework/store/AWriteTransaction.h"
#include "engine/resources/FileUtils.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace {

// An existing file opens read-only. SQLite reads nothing yet, so any file passes; what it holds is
// checked later by inspect().
bool fileExists(const std::string& path)
{
    try {
        SQLite::Database probe(path, SQLite::OPEN_READONLY);
        return true;
    } catch (const SQLite::Exception&) {
        return false;
    }
}

// Another game on the same file holds its lock for the few milliseconds of a write: every statement
// of this connection waits for it, up to the busy timeout, rather than failing at once.
std::unique_ptr<SQLite::Database> openReadWrite(const std::string& path)
{
    try {
        auto db = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db->setBusyTimeout(ASQLiteOpenHelper::kBusyTimeoutMs);
        return db;
    } catch (const SQLite::Exception&) {
        return nullptr;
    }
}

// Full synchronisation with the rollback journal makes every commit durable and every crash fall
// before or after a transaction. It is SQLite's usual default, set here so that a build of SQLite
// with other defaults cannot weaken it. Needs a readable file: run it after inspect().
bool synchroniseFully(SQLite::Database& db)
{
    try {
        db.exec("PRAGMA synchronous=FULL");
        return true;
    } catch (const SQLite::Exception& e) {
        engine::log("cannot set up the database %s: %s", db.getFilename().c_str(), e.what());
        return false;
    }
}

std::string timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A free name beside `path` that says the file was set aside as unreadable, and when.
std::string asideName(const std::string& path)
{
    const std::string base = path + ".corrupt-" + timestamp();
    std::string name = base;
    std::error_code ignored;
    for (int n = 2; std::filesystem::exists(name, ignored); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// Renames the file (and a journal left beside it, which belongs to it) out of the way. Answers the
// new name, or an empty string when the file could not be moved.
std::string moveAside(const std::string& path)
{
    const std::string target = asideName(path);
    std::error_code error;
    std::filesystem::rename(path, target, error);
    if (error) {
        engine::log("cannot move the unreadable database %s aside to %s: %s", path.c_str(), target.c_str(),
                    error.message().c_str());
        return std::string();
    }
    const std::string journal = path + "-journal";
    if (std::filesystem::exists(journal, error))
        std::filesystem::rename(journal, target + "-journal", error);
    return target;
}

// SQLite opens the file and, when one lies beside it, its journal with a plain blocking open(): a named
// pipe there would wait for a writer for ever. Answers the first such path, or an empty string.
std::string somethingNotAFile(const std::string& path)
{
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        const std::string candidate = path + suffix;
        if (engine::FileUtils::isNonRegularFile(candidate))
            return candidate;
    }
    return std::string();
}

bool hasNoTables(SQLite::Database& db)
{
    return db.execAndGet("SELECT count(*) FROM sqlite_master").getInt() == 0;
}

} // namespace

ASQLiteOpenHelper::ASQLiteOpenHelper() = default;

ASQLiteOpenHelper::~ASQLiteOpenHelper() = default;

bool ASQLiteOpenHelper::open(const char* fileName)
{
    if (fileName == nullptr || *fileName == '\0')
        return false;

    engine::FileUtils* const files = engine::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + fileName;
    close();
    if (const std::string blocked = somethingNotAFile(path); !blocked.empty()) {
        engine::log("%s is not a regular file; left it as it is", blocked.c_str());
        return false;
    }
    bool isNew = !fileExists(path);

    // When the directory cannot be made, opening below fails and says so.
    files->ensureWritablePath();
    std::unique_ptr<SQLite::Database> db = openReadWrite(path);
    if (db && !isNew)
        db = keepOrReplaceExisting(std::move(db), path, isNew);
    if (!db || !synchroniseFully(*db)) {
        carryOver(nullptr);
        return false;
    }

    database = std::move(db);
    opened = true;
    if (isNew && !createUnlessMadeMeanwhile()) {
        onUpgrade(*database);
        return true;
    }
    if (!isNew)
        onUpgrade(*database);
    return true;
}

// Two programs that start at once may both find no file: the tables are made under the write
// lock, by the first to take it; the other finds them made and goes on as with an existing file.
// Answers whether the tables were made here.
bool ASQLiteOpenHelper::createUnlessMadeMeanwhile()
{
    bool made = false;
    try {
        AWriteTransaction lock(*database);
        made = hasNoTables(*database);
        if (made)
            onCreate(*database);
        lock.commit();
    } catch (...) {
        carryOver(nullptr);   // still says where the damaged file went
        throw;
    }
    carryOver(made ? database.get() : nullptr);
    return made;
}

// Hands back the existing file's database when it can serve, or a new file's in place of a damaged
// one (isNew turns true), or null when neither can be had or the file belongs to another program.
std::unique_ptr<SQLite::Database> ASQLiteOpenHelper::keepOrReplaceExisting(std::unique_ptr<SQLite::Database> db,
                                                                           const std::string& path, bool& isNew)
{
    switch (inspect(*db)) {
    case Verdict::usable:
        return db;
    case Verdict::noTables:
        isNew = true;
        return db;
    case Verdict::foreign:
        engine::log("%s holds another program's data; left it as it is", path.c_str());
        return nullptr;
    case Verdict::unavailable:
        return nullptr;
    case Verdict::damaged:
        break;
    }
    isNew = true;
    return replaceDamaged(std::move(db), path);
}

// Reads what can still be read of the subclass's table, then sets the file aside and starts anew.
std::unique_ptr<SQLite::Database> ASQLiteOpenHelper::replaceDamaged(std::unique_ptr<SQLite::Database> db,
                                                                    const std::string& path)
{
    rowsToCarry.clear();
    if (const ASQLiteTable* table = ownTable())
        rowsToCarry = table->readWhatCanBeRead(*db);
    db.reset();
    const std::string aside = moveAside(path);
    if (aside.empty()) {
        rowsToCarry.clear();
        return nullptr;
    }
    movedFrom = path;
    movedTo = aside;
    return openReadWrite(path);
}

// Writes the rows read from the damaged file into the fresh one (null: none could be made), and
// says in one line where the damaged file went and what came over.
void ASQLiteOpenHelper::carryOver(SQLite::Database* fresh)
{
    const std::vector<ASQLiteTable::Row> rows = std::move(rowsToCarry);
    rowsToCarry.clear();
    if (movedTo.empty())
        return;
    std::string outcome;
    if (!fresh) {
        outcome = "could not start a new one";
    } else if (rows.empty() || !ownTable()) {
        outcome = "started a new one";
    } else {
        try {
            const int carried = ownTable()->writeRows(*fresh, rows);
            outcome = "started a new one with the " + std::to_string(carried) + " rows that could be read";
        } catch (const SQLite::Exception& e) {
            // The rows are still in the file set aside.
            outcome = std::string("started a new one, but could not carry its rows over: ") + e.what();
        }
    }
    engine::log("%s %s; moved it to %s and %s", movedFrom.c_str(),
                rows.empty() ? "is not a readable database" : "is damaged", movedTo.c_str(), outcome.c_str());
    movedFrom.clear();
    movedTo.clear();
}

SQLite::Database& ASQLiteOpenHelper::getDb() const
{
    if (!opened || !database)
        throw std::logic_error("no SQLite database is open");
    return *database;
}

const ASQLiteTable* ASQLiteOpenHelper::ownTable() const
{
    return nullptr;
}

// Reads the whole file once. This runs on the read-write connection on purpose: a journal left by a
// crash is rolled back on the first read, and only a writable connection can do that.
ASQLiteOpenHelper::Verdict ASQLiteOpenHelper::inspect(SQLite::Database& db)
{
    try {
        SQLite::Statement check(db, "PRAGMA quick_check");
        if (!check.executeStep() || check.getColumn(0).getString() != "ok")
            return Verdict::damaged;
        check.reset();
        const ASQLiteTable* const table = ownTable();
        if (table == nullptr || table->fitIn(db) == ASQLiteTable::Fit::fits)
            return Verdict::usable;
        return hasNoTables(db) ? Verdict::noTables : Verdict::foreign;
    } catch (const SQLite::Exception& e) {
        const int code = e.getErrorCode() & 0xff;
        if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
            return Verdict::damaged;
        // Busy, I/O or permission trouble says nothing about the contents: leave the file alone.
        engine::log("cannot read the database %s: %s", db.getFilename().c_str(), e.what());
        return Verdict::unavailable;
    }
}

void ASQLiteOpenHelper::close()
{
    database.reset();
    opened = false;
}
