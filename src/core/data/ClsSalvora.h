#pragma once

#include "data/AppFiles.h"
#include "data/Database.h"
#include "data/RecordSet.h"
#include "data/Value.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace salvora {
class Dialogs;
}

namespace salvora::data {

class SharedConnection;

// The access class. Every ClsSalvora alive for the same file shares one connection, opened at the first
// call and closed when the last of them goes (or by closeSharedConnection), so a command or a screen
// that keeps one for its run parses the schema and each statement once. SQL text carries "?"
// placeholders, the values come as a list and are bound.
class ClsSalvora {
public:
    // The working database of the application folder.
    explicit ClsSalvora(const AppFiles& files);
    // Any database file (tools and tests).
    explicit ClsSalvora(std::filesystem::path databaseFile);

    // The shared connection, for callers that need several statements in one transaction.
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
    std::shared_ptr<SharedConnection> m_shared;
};

// Closes the connection shared for the file, if any, before the file is moved, replaced or compacted;
// the next call of a ClsSalvora still alive opens it again.
void closeSharedConnection(const std::filesystem::path& file);

} // namespace salvora::data
