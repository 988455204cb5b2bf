/*
 * Keeps integer keys with text values in one SQLite table. The constructor opens the file through
 * the helper, which creates the table when needed; after that each read or write prepares its own
 * statement on the helper's database. SQLite errors in these calls are caught, logged and turned
 * into a default or false, so callers see no exception from them.
 */
#include "framework/store/AKeyValuePreference.h"

#include "framework/store/ASQLiteHelper.h"

#include "engine/core/Log.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <stdexcept>

namespace {

// The statements below spell out this table name and its columns, so a renaming has to touch them
// as well.
const char* const tableName = "kvs_prefs";
// Columns by name: a file whose table has them in another order, or has more, is written right.
const char* const writeStatement = "REPLACE INTO kvs_prefs(kvs_prefs_key,kvs_prefs_value) VALUES(?, ?)";
const char* const readStatement = "SELECT kvs_prefs_value FROM kvs_prefs WHERE kvs_prefs_key=?";
const char* const walkStatement = "SELECT kvs_prefs_key,kvs_prefs_value FROM kvs_prefs";

// Turns an SQL NULL into an empty string, so callers need not tell the two apart.
std::string textOf(const SQLite::Column& column)
{
    return column.isNull() ? std::string() : column.getString();
}

} // namespace

void AKeyValuePreference::OpenHelper::onCreate(SQLite::Database& db)
{
    // The primary key allows one row per key, which is what makes REPLACE overwrite an earlier
    // value instead of adding a second row.
    db.exec(ASQLiteHelper::createTable(tableName, {"kvs_prefs_key INTEGER PRIMARY KEY", "kvs_prefs_value TEXT"}));
}

void AKeyValuePreference::OpenHelper::onUpgrade(SQLite::Database&)
{
}

// Opened on the file of another store (the caller chooses the name), the table does not fit: the
// file is left as it is and construction fails.
const ASQLiteTable* AKeyValuePreference::OpenHelper::ownTable() const
{
    // Static, so the returned pointer stays valid after the call.
    static const ASQLiteTable table(tableName, {"kvs_prefs_key", "kvs_prefs_value"});
    return &table;
}

AKeyValuePreference::AKeyValuePreference(const std::string& path) : fileName(path)
{
    // Throwing here means no store object exists without an open database, so the other methods
    // need not check for one.
    if (!openHelper.open(fileName.c_str()))
        throw std::runtime_error("cannot open or create the key-value store " + fileName);
}

AKeyValuePreference::~AKeyValuePreference() = default;

bool AKeyValuePreference::setValue(int key, int value)
{
    // Integers are stored as decimal text and so go through the same write path as strings.
    return write(key, std::to_string(value));
}

bool AKeyValuePreference::setValue(int key, const std::string& value)
{
    return write(key, value);
}

bool AKeyValuePreference::write(int key, const std::string& text)
{
    try {
        SQLite::Database& db = openHelper.getDb();
        // Rolls back when destroyed without a commit: if a later step throws, the old value
        // remains.
        SQLite::Transaction transaction(db);
        SQLite::Statement replace(db, writeStatement);
        replace.bind(1, key);
        replace.bind(2, text);
        const int changed = replace.exec();
        transaction.commit();
        return changed > 0;
    } catch (const SQLite::Exception& e) {
        // The tag includes the file name, which keeps the messages of different stores apart.
        engine::logOnce("kvs-write:" + fileName, "cannot write to %s: %s", fileName.c_str(), e.what());
        return false;
    }
}

std::string AKeyValuePreference::getValue(int key, const std::string& defaultValue) const
{
    try {
        SQLite::Statement read(openHelper.getDb(), readStatement);
        read.bind(1, key);
        if (read.executeStep() && read.getColumnCount() > 0)
            return textOf(read.getColumn(0));
        return std::string();
    } catch (const SQLite::Exception& e) {
        engine::logOnce("kvs-read:" + fileName, "cannot read %s: %s", fileName.c_str(), e.what());
        return defaultValue;
    }
}

int AKeyValuePreference::getValue(int key, int defaultValue) const
{
    try {
        SQLite::Statement read(openHelper.getDb(), readStatement);
        read.bind(1, key);
        if (read.executeStep() && read.getColumnCount() > 0)
            return read.getColumn(0).getInt();
        return defaultValue;
    } catch (const SQLite::Exception& e) {
        engine::logOnce("kvs-read:" + fileName, "cannot read %s: %s", fileName.c_str(), e.what());
        return defaultValue;
    }
}

bool AKeyValuePreference::iterate(Iterator& iterator) const
{
    try {
        SQLite::Statement walk(openHelper.getDb(), walkStatement);
        while (walk.executeStep()) {
            if (iterator.onIterate(walk.getColumn(0).getInt(), textOf(walk.getColumn(1))))
                break;
        }
        return true;
    } catch (const SQLite::Exception& e) {
        engine::logOnce("kvs-read:" + fileName, "cannot read %s: %s", fileName.c_str(), e.what());
        return false;
    }
}
