#pragma once

#include "common/Error.h"
#include "data/Value.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace salvora::data {

class Connection;

// An open SQLite connection with its prepared statements, closed when the last Database sharing it
// goes. Errors throw salvora::Error with the SQLite result code, the SQLite message and the source
// "SQLite".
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

    // Another handle on the same connection, which stays open while any handle on it is alive.
    Database share() const;

    std::int64_t lastInsertRowId() const;
    // The rows the last INSERT, UPDATE or DELETE changed.
    std::int64_t changes() const;
    sqlite3* handle() const;
    // The connection's last error as the system reports it.
    Error error(int resultCode) const;

    // A prepared statement for the text, reset and unbound; a text prepared before on this connection
    // is not parsed again. Hand it back with release().
    sqlite3_stmt* acquire(const std::string& sql);
    void release(const std::string& sql, sqlite3_stmt* statement) noexcept;

private:
    explicit Database(std::shared_ptr<Connection> connection);
    std::shared_ptr<Connection> m_connection;
};

} // namespace salvora::data
