#include "data/Database.h"

#include "data/SqlFunctions.h"
#include "data/Statement.h"

#include <sqlite3.h>

#include <utility>

namespace salvora::data {

namespace {

constexpr int kBusyTimeoutMs = 5000;

std::string utf8Path(const std::filesystem::path& file) {
    const auto text = file.u8string();
    return {text.begin(), text.end()};
}

} // namespace

Database::Database(const std::filesystem::path& file, OpenMode mode) {
    const int flags = SQLITE_OPEN_READWRITE | (mode == OpenMode::Create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(utf8Path(file).c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const Error failure = error(rc);
        close();
        throw failure;
    }
    // A short-lived connection of this process waits for another one instead of failing as locked.
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    try {
        registerSqlFunctions(m_db);
    } catch (...) {
        close();
        throw;
    }
}

Database::~Database() {
    close();
}

Database::Database(Database&& other) noexcept : m_db(std::exchange(other.m_db, nullptr)) {}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        close();
        m_db = std::exchange(other.m_db, nullptr);
    }
    return *this;
}

void Database::close() noexcept {
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void Database::executeScript(const std::string& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const std::string text = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        throw Error(rc, text, "SQLite");
    }
}

void Database::execute(const std::string& sql, const std::vector<Value>& values) {
    Statement statement(*this, sql);
    statement.bind(values);
    statement.exec();
}

std::int64_t Database::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(m_db);
}

Error Database::error(int resultCode) const {
    const char* message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(resultCode);
    return Error(resultCode, message, "SQLite");
}

} // namespace salvora::data
