#pragma once

// The result store tests start every case with no shared manager and a fresh writable directory.

#include "game/result/MyResultManager.h"

#include "../framework/persistence_fixture.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace result_test {

class ResultStoreTest : public persistence_test::WritableDirTest {
protected:
    ResultStoreTest() { MyResultManager::purgeSharedManager(); }
    ~ResultStoreTest() override { MyResultManager::purgeSharedManager(); }

    std::string resultFile() const { return temp.file("r.dat"); }

    // Writes rows straight into the file, as an earlier run of the game would have left them.
    void insertRows(const std::map<std::int64_t, std::pair<int, int>>& rows) const
    {
        MyResultManager creator("r.dat");
        SQLite::Database db(resultFile(), SQLite::OPEN_READWRITE);
        SQLite::Statement insert(db, "INSERT INTO result VALUES(?, ?, ?)");
        for (const auto& [stageNo, record] : rows) {
            insert.bind(1, stageNo);
            insert.bind(2, record.first);
            insert.bind(3, record.second);
            insert.exec();
            insert.reset();
        }
    }

    // Every row of the file as stage number -> (state, score), read without the manager.
    std::map<int, std::pair<int, int>> rowsInFile() const
    {
        SQLite::Database db(resultFile(), SQLite::OPEN_READONLY);
        SQLite::Statement query(db, "SELECT stage_no, stage_state, stage_score FROM result");
        std::map<int, std::pair<int, int>> rows;
        while (query.executeStep())
            rows[query.getColumn(0).getInt()] = {query.getColumn(1).getInt(), query.getColumn(2).getInt()};
        return rows;
    }
};

inline std::tuple<bool, int, int, int> fieldsOf(const MyResultManager::Result& r)
{
    return {r.isLoaded(), r.getStageNo(), r.getState(), r.getScore()};
}

} // namespace result_test
