/*
 * Reads the result store over a new SQLite connection for each call, and reads, writes and makes
 * up whole files as raw bytes.
 */
#include "faults/StoreFile.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <fstream>
#include <iterator>

namespace faults {

StoredRows storedRows(const std::string& path)
{
    StoredRows rows;
    try {
        // Without OPEN_CREATE a missing file throws and is not created.
        SQLite::Database db(path, SQLite::OPEN_READWRITE);
        SQLite::Statement query(db, "SELECT stage_no, stage_state, stage_score FROM result");
        while (query.executeStep())
            rows[query.getColumn(0).getInt()] = {query.getColumn(1).getInt(), query.getColumn(2).getInt()};
    } catch (const SQLite::Exception&) {
        // An error part way drops the rows already read, so a partial table is not taken for the
        // whole.
        rows.clear();
    }
    return rows;
}

std::string integrityOf(const std::string& path)
{
    try {
        SQLite::Database db(path, SQLite::OPEN_READWRITE);
        return db.execAndGet("PRAGMA integrity_check").getString();
    } catch (const SQLite::Exception& e) {
        return e.what();
    }
}

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string garbageBytes(std::size_t size)
{
    std::string bytes(size, '\0');
    // Must not be 0, as the shifts and XORs would then give only zero bytes. Being fixed, it gives
    // the same bytes on every run.
    unsigned value = 2463534242u;
    for (char& byte : bytes) {
        value ^= value << 13;
        value ^= value >> 17;
        value ^= value << 5;
        byte = static_cast<char>(value & 0xff);
    }
    return bytes;
}

} // namespace faults
