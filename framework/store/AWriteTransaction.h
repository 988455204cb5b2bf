#pragma once

namespace SQLite {
class Database;
}

// A transaction that takes the database's write lock as it begins (BEGIN IMMEDIATE), so that what
// it reads cannot change under it before it writes: another connection that writes waits for the
// commit, under the connection's busy timeout. Rolled back when it goes without a commit.
// Throws SQLite::Exception when the lock cannot be had within the busy timeout.
class AWriteTransaction {
public:
    explicit AWriteTransaction(SQLite::Database& db);
    ~AWriteTransaction();
    AWriteTransaction(const AWriteTransaction&) = delete;
    AWriteTransaction& operator=(const AWriteTransaction&) = delete;

    // Throws SQLite::Exception when the commit fails; the transaction is then rolled back.
    void commit();

private:
    SQLite::Database& database;
    bool done = false;
};
