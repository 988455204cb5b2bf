/*
 * Joins table names and column definitions into SQL text exactly as given, without quoting, so
 * each must already be valid SQL.
 */
#include "framework/store/ASQLiteHelper.h"

namespace {

bool isMissing(const char* name)
{
    return name == nullptr || *name == '\0';
}

} // namespace

std::string ASQLiteHelper::createTable(const char* tableName, const std::vector<std::string>& columns)
{
    if (isMissing(tableName) || columns.empty())
        return std::string();

    std::string statement = "CREATE TABLE ";
    statement += tableName;
    statement += '(';
    // The comma precedes every definition but the first: "a INT" and "b TEXT" give (a INT,b TEXT).
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0)
            statement += ',';
        statement += columns[i];
    }
    statement += ')';
    return statement;
}

std::string ASQLiteHelper::removeTable(const char* tableName)
{
    if (isMissing(tableName))
        return std::string();
    return std::string("DROP TABLE ") + tableName;
}
