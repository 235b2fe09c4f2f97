#include "data/ClsSalvora.h"

#include "common/Dialogs.h"
#include "data/Statement.h"
#include "data/Transaction.h"

#include <sqlite3.h>

namespace salvora::data {

namespace {

// The table's name exactly as the schema spells it; an unknown name never reaches SQL text.
std::string schemaTableName(Database& db, const std::string& table) {
    auto set =
        RecordSet::load(db,
                        "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE "
                        "AND name NOT LIKE 'sqlite!_%' ESCAPE '!'",
                        {table});
    if (set.eof())
        throw Error(SQLITE_ERROR, "no such table: " + table, "SQLite");
    return set.field("name").text();
}

std::string quotedIdentifier(const std::string& name) {
    std::string quoted = "\"";
    for (const char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

bool isAutoIncrement(Database& db, const std::string& table, const std::string& column) {
    int autoIncrement = 0;
    const int rc = sqlite3_table_column_metadata(db.handle(), "main", table.c_str(), column.c_str(), nullptr,
                                                 nullptr, nullptr, nullptr, &autoIncrement);
    if (rc != SQLITE_OK)
        throw db.error(rc);
    return autoIncrement != 0;
}

bool hasAutoNumber(Database& db, const std::string& table) {
    auto columns = RecordSet::load(db, "SELECT name FROM pragma_table_info(?)", {table});
    for (; !columns.eof(); columns.moveNext())
        if (isAutoIncrement(db, table, columns.field("name").text()))
            return true;
    return false;
}

} // namespace

Database ClsSalvora::getConnection() const {
    return Database(m_file);
}

RecordSet ClsSalvora::returnRS(const std::string& sql, const std::vector<Value>& values) const {
    auto db = getConnection();
    return RecordSet::load(db, sql, values);
}

void ClsSalvora::runSQL(const std::string& sql, const std::vector<Value>& values) const {
    auto db = getConnection();
    db.execute(sql, values);
}

bool ClsSalvora::deleteAllAndResetAutoNum(const std::string& table) const {
    auto db = getConnection();
    Transaction transaction(db);
    const auto name = schemaTableName(db, table);
    db.execute("DELETE FROM " + quotedIdentifier(name));
    const bool reset = hasAutoNumber(db, name);
    if (reset)
        db.execute("DELETE FROM sqlite_sequence WHERE name = ?", {name});
    transaction.commit();
    return reset;
}

bool ClsSalvora::deleteAllAndResetAutoNum(const std::string& table, Dialogs& dialogs) const {
    try {
        return deleteAllAndResetAutoNum(table);
    } catch (const std::exception& e) {
        dialogs.show(Icon::Critical,
                     errorText("Error Modules SharedUIFunctions-DeleteAllAndResetAutoNum: ", e));
        return false;
    }
}

} // namespace salvora::data
