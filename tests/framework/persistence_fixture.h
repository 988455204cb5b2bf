#pragma once

// Shared by the persistence tests of the framework and the result store tests of the game: a fresh
// writable directory per test, the log lines written meanwhile, and small file helpers.

#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace persistence_test {

inline std::vector<std::string>& loggedLines()
{
    static std::vector<std::string> lines;
    return lines;
}

inline void captureLine(const std::string& line)
{
    loggedLines().push_back(line);
}

// Points the engine's writable directory at a temporary directory and captures the log.
class WritableDirTest : public ::testing::Test {
protected:
    WritableDirTest()
    {
        loggedLines().clear();
        engine::setLogSink(&captureLine);
        engine::FileUtils::getInstance()->setWritablePath(temp.path());
    }
    ~WritableDirTest() override { engine::setLogSink(nullptr); }

    const std::vector<std::string>& logged() const { return loggedLines(); }
    // Log lines that mention every one of the given texts.
    long countLogged(const std::vector<std::string>& texts) const
    {
        return std::count_if(logged().begin(), logged().end(), [&](const std::string& line) {
            return std::all_of(texts.begin(), texts.end(),
                               [&](const std::string& text) { return line.find(text) != std::string::npos; });
        });
    }

    testsupport::TempDir temp;
};

inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Files in `dir` whose names begin with `prefix`.
inline std::vector<std::string> filesStartingWith(const std::string& dir, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0)
            found.push_back(name);
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The SQL of every object in the file's schema, as SQLite keeps it.
inline std::vector<std::string> schemaOf(const std::string& path)
{
    SQLite::Database db(path, SQLite::OPEN_READONLY);
    SQLite::Statement query(db, "SELECT sql FROM sqlite_master ORDER BY name");
    std::vector<std::string> statements;
    while (query.executeStep())
        statements.push_back(query.getColumn(0).getString());
    return statements;
}

} // namespace persistence_test
