#include "framework/store/AWriteTransaction.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace {

// A failed statement may already have ended the transaction (SQLite rolls back on a full disk).
void rollBackIfOpen(SQLite::Database& db) noexcept
{
    if (sqlite3_get_autocommit(db.getHandle()) == 0)
        sqlite3_exec(db.getHandle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace

AWriteTransaction::AWriteTransaction(SQLite::Database& db) : database(db)
{
    database.exec("BEGIN IMMEDIATE");
}

AWriteTransaction::~AWriteTransaction()
{
    if (!done)
        rollBackIfOpen(database);
}

void AWriteTransaction::commit()
{
    try {
        database.exec("COMMIT");
        done = true;
    } catch (const SQLite::Exception&) {
        done = true;
        rollBackIfOpen(database);
        throw;
    }
}
