#pragma once

#include "data/AppFiles.h"
#include "data/Database.h"
#include "data/RecordSet.h"
#include "data/Value.h"

#include <filesystem>
#include <string>
#include <vector>

namespace salvora {
class Dialogs;
}

namespace salvora::data {

// The access class: holds no state but the file it works on; each call opens its own connection and
// releases it before returning, so nothing stays open between user actions. SQL text carries "?"
// placeholders, the values come as a list and are bound.
class ClsSalvora {
public:
    // The working database of the application folder.
    explicit ClsSalvora(const AppFiles& files) : m_file(files.working()) {}
    // Any database file (tools and tests).
    explicit ClsSalvora(std::filesystem::path databaseFile) : m_file(std::move(databaseFile)) {}

    // A fresh connection, for callers that need several statements in one transaction.
    Database getConnection() const;
    // A query's rows, loaded in full and detached from the connection.
    RecordSet returnRS(const std::string& sql, const std::vector<Value>& values = {}) const;
    void runSQL(const std::string& sql, const std::vector<Value>& values = {}) const;
    // Empties a table of the schema and restarts its autonumber at 1; true when the table has an
    // autonumber column. Throws on an unknown table or a database error.
    bool deleteAllAndResetAutoNum(const std::string& table) const;
    // The same, reporting an error in the system's form; false after an error.
    bool deleteAllAndResetAutoNum(const std::string& table, Dialogs& dialogs) const;

    const std::filesystem::path& file() const { return m_file; }

private:
    std::filesystem::path m_file;
};

} // namespace salvora::data
