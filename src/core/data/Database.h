#pragma once

#include "common/Error.h"
#include "data/Value.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;

namespace salvora::data {

// One open SQLite connection, closed with the object. Errors throw salvora::Error with the SQLite
// result code, the SQLite message and the source "SQLite".
class Database {
public:
    // ReadWrite opens an existing file only: a missing database is an error, never a new empty file.
    enum class OpenMode { ReadWrite, Create };

    explicit Database(const std::filesystem::path& file, OpenMode mode = OpenMode::ReadWrite);
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // A script of statements without values (the schema).
    void executeScript(const std::string& sql);
    // One statement with its bound values.
    void execute(const std::string& sql, const std::vector<Value>& values = {});

    std::int64_t lastInsertRowId() const;
    // The rows the last INSERT, UPDATE or DELETE changed.
    std::int64_t changes() const;
    sqlite3* handle() const { return m_db; }
    // The connection's last error as the system reports it.
    Error error(int resultCode) const;

private:
    void close() noexcept;
    sqlite3* m_db = nullptr;
};

} // namespace salvora::data
