#pragma once

#include <string>
#include <vector>

// Builds the statement texts the store classes need to create or drop their tables. Nothing here
// touches a database; the caller runs the statement.
class ASQLiteHelper {
public:
    ASQLiteHelper() = delete;

    // "CREATE TABLE name(def1,def2,...)"; an empty string when the name is null or empty or there
    // are no column definitions.
    static std::string createTable(const char* tableName, const std::vector<std::string>& columns);

    // "DROP TABLE name"; an empty string when the name is null or empty.
    static std::string removeTable(const char* tableName);
};
