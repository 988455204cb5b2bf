#pragma once

#include <map>
#include <string>
#include <utility>

// Looks at the result store "r.dat" from outside the game, with a connection of its own, as a tool
// or the next run would.
namespace faults {

using StoredRows = std::map<int, std::pair<int, int>>;   // room -> (state, score)

// Every row of the table, opened read-write so that a journal left by a crash is rolled back first
// (a read-only file opens read-only). Empty when the file cannot be read.
StoredRows storedRows(const std::string& path);
// The answer of PRAGMA integrity_check ("ok" for a sound file), or the error text.
std::string integrityOf(const std::string& path);

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
// Bytes no program would take for a database: a fixed pseudo-random pattern.
std::string garbageBytes(std::size_t size);

} // namespace faults
