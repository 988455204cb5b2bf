#include "framework/store/ASQLiteTable.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>

namespace {

std::string quoted(const std::string& identifier)
{
    std::string text = "\"";
    for (const char c : identifier) {
        text += c;
        if (c == '"')
            text += '"';
    }
    return text + "\"";
}

std::string columnList(const std::vector<std::string>& columns)
{
    std::string list;
    for (const std::string& column : columns)
        list += (list.empty() ? "" : ",") + quoted(column);
    return list;
}

struct ColumnInfo {
    bool notNull = false;
    bool hasDefault = false;
    int primaryKeyPart = 0;   // 0: not part of the primary key
};

ASQLiteTable::Value valueOf(const SQLite::Column& column)
{
    ASQLiteTable::Value value;
    value.type = column.getType();
    switch (value.type) {
    case SQLITE_INTEGER: value.integer = column.getInt64(); break;
    case SQLITE_FLOAT: value.real = column.getDouble(); break;
    case SQLITE_TEXT: value.bytes = column.getString(); break;
    case SQLITE_BLOB:
        value.bytes.assign(static_cast<const char*>(column.getBlob()), static_cast<std::size_t>(column.getBytes()));
        break;
    default: value.type = SQLITE_NULL; break;
    }
    return value;
}

void bindValue(SQLite::Statement& statement, int index, const ASQLiteTable::Value& value)
{
    switch (value.type) {
    case SQLITE_INTEGER: statement.bind(index, static_cast<int64_t>(value.integer)); break;
    case SQLITE_FLOAT: statement.bind(index, value.real); break;
    case SQLITE_TEXT: statement.bind(index, value.bytes); break;
    case SQLITE_BLOB: statement.bind(index, value.bytes.data(), static_cast<int>(value.bytes.size())); break;
    default: statement.bind(index); break;
    }
}

} // namespace

ASQLiteTable::ASQLiteTable(std::string name_, std::vector<std::string> columns_)
    : name(std::move(name_)), columns(std::move(columns_))
{
}

ASQLiteTable::Fit ASQLiteTable::fitIn(SQLite::Database& db) const
{
    SQLite::Statement info(db, "PRAGMA table_info(" + quoted(name) + ")");
    std::map<std::string, ColumnInfo> found;
    while (info.executeStep()) {
        ColumnInfo column;
        column.notNull = info.getColumn(3).getInt() != 0;
        column.hasDefault = !info.getColumn(4).isNull();
        column.primaryKeyPart = info.getColumn(5).getInt();
        found[info.getColumn(1).getString()] = column;
    }
    if (found.empty())
        return Fit::missing;

    for (const std::string& column : columns) {
        if (found.count(column) == 0)
            return Fit::otherShape;
    }
    // Writes replace the row of the same key, so the key must be the whole primary key.
    for (const auto& [column, shape] : found) {
        const bool isKey = column == columns.front();
        if ((shape.primaryKeyPart != 0) != isKey)
            return Fit::otherShape;
    }
    // A column the store does not know must take a value of its own, or every write would fail.
    for (const auto& [column, shape] : found) {
        const bool known = std::find(columns.begin(), columns.end(), column) != columns.end();
        if (!known && shape.notNull && !shape.hasDefault)
            return Fit::otherShape;
    }
    return Fit::fits;
}

std::vector<ASQLiteTable::Row> ASQLiteTable::readWhatCanBeRead(SQLite::Database& db) const
{
    std::map<std::int64_t, Row> byRowid;
    for (const char* order : {"ASC", "DESC"}) {
        try {
            SQLite::Statement query(db, "SELECT rowid," + columnList(columns) + " FROM " + quoted(name) +
                                            " ORDER BY rowid " + order);
            while (query.executeStep()) {
                Row row;
                bool holdsData = false;
                for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
                    row.push_back(valueOf(query.getColumn(i + 1)));
                    holdsData = holdsData || (i > 0 && row.back().type != SQLITE_NULL);
                }
                // A page cut short reads as cells of zeros: a key with nothing but nulls is no data.
                if (holdsData)
                    byRowid.emplace(query.getColumn(0).getInt64(), std::move(row));
            }
        } catch (const SQLite::Exception&) {
            // The damage begins here; the other direction reads what lies beyond it.
        }
    }
    std::vector<Row> rows;
    for (auto& [rowid, row] : byRowid)
        rows.push_back(std::move(row));
    return rows;
}

int ASQLiteTable::writeRows(SQLite::Database& db, const std::vector<Row>& rows) const
{
    std::string placeholders;
    for (std::size_t i = 0; i < columns.size(); ++i)
        placeholders += i == 0 ? "?" : ",?";
    SQLite::Transaction transaction(db);
    SQLite::Statement insert(db, "REPLACE INTO " + quoted(name) + "(" + columnList(columns) + ") VALUES(" +
                                     placeholders + ")");
    int written = 0;
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < row.size() && i < columns.size(); ++i)
            bindValue(insert, static_cast<int>(i) + 1, row[i]);
        try {
            written += insert.exec();
        } catch (const SQLite::Exception&) {
            // A row the fresh table refuses (a null where it wants a value) is left behind alone.
        }
        insert.tryReset();   // answers the refused row's error again; it was caught above
        insert.clearBindings();
    }
    transaction.commit();
    return written;
}
