#include "data/Database.h"

#include "data/SqlFunctions.h"
#include "data/Statement.h"
#include "platform/PathText.h"

#include <sqlite3.h>

#include <cstring>
#include <unordered_map>
#include <utility>

namespace salvora::data {

namespace {

constexpr int kBusyTimeoutMs = 5000;

bool blank(const char* text) {
    return std::strspn(text, " \t\r\n;") == std::strlen(text);
}

Error errorOf(sqlite3* db, int resultCode) {
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode);
    return Error(resultCode, message, "SQLite");
}

} // namespace

// The handle and the statements it has prepared; idle statements wait, reset, for their text to come
// again. A text in use twice at once (a query inside a loop over the same query) gets a second one.
class Connection {
public:
    Connection(const std::filesystem::path& file, Database::OpenMode mode) {
        // A connection serves the one thread that runs a command or the screens: SQLite need not lock
        // it at every call.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX |
                          (mode == Database::OpenMode::Create ? SQLITE_OPEN_CREATE : 0);
        const int rc = sqlite3_open_v2(utf8Path(file).c_str(), &m_db, flags, nullptr);
        if (rc != SQLITE_OK) {
            const Error failure = errorOf(m_db, rc);
            sqlite3_close_v2(m_db);
            throw failure;
        }
        // Another connection (of this process or a batch command's) is waited for instead of failing as
        // locked.
        sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
        try {
            registerSqlFunctions(m_db);
            // A command reads the month several times over: reads map the file (up to 1 GiB of it) rather
            // than copy its pages into a cache of SQLite's own, so they stay in memory at no cost of ours.
            sqlite3_exec(m_db, "PRAGMA mmap_size = 1073741824", nullptr, nullptr, nullptr);
            // A month's staging and its register entry (some 20 MB for the largest month) stay in memory
            // until their commit: a smaller cache would write them out early, under an exclusive lock
            // and with an extra sync of the journal.
            sqlite3_exec(m_db, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
        } catch (...) {
            sqlite3_close_v2(m_db);
            throw;
        }
    }
    ~Connection() {
        for (const auto& [sql, statement] : m_idle)
            sqlite3_finalize(statement);
        sqlite3_close_v2(m_db);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return m_db; }

    sqlite3_stmt* acquire(const std::string& sql) {
        if (const auto idle = m_idle.find(sql); idle != m_idle.end()) {
            sqlite3_stmt* statement = idle->second;
            m_idle.erase(idle);
            return statement;
        }
        return prepare(sql);
    }

    void release(const std::string& sql, sqlite3_stmt* statement) noexcept {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        m_idle.emplace(sql, statement);
    }

private:
    sqlite3_stmt* prepare(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        const int rc =
            sqlite3_prepare_v2(m_db, sql.c_str(), static_cast<int>(sql.size() + 1), &statement, &tail);
        if (rc != SQLITE_OK)
            throw errorOf(m_db, rc);
        // One command is one statement: anything after it would run unseen or not at all.
        if (!statement || (tail && !blank(tail))) {
            sqlite3_finalize(statement);
            throw Error(SQLITE_ERROR,
                        statement ? "Characters found after end of SQL statement." : "Empty SQL statement.",
                        "SQLite");
        }
        return statement;
    }

    sqlite3* m_db = nullptr;
    std::unordered_multimap<std::string, sqlite3_stmt*> m_idle;
};

Database::Database(const std::filesystem::path& file, OpenMode mode)
    : m_connection(std::make_shared<Connection>(file, mode)) {}

Database::Database(std::shared_ptr<Connection> connection) : m_connection(std::move(connection)) {}

Database::~Database() = default;

Database::Database(Database&& other) noexcept = default;

Database& Database::operator=(Database&& other) noexcept = default;

Database Database::share() const {
    return Database(m_connection);
}

sqlite3* Database::handle() const {
    return m_connection ? m_connection->handle() : nullptr;
}

void Database::executeScript(const std::string& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(handle(), sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const std::string text = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        throw Error(rc, text, "SQLite");
    }
}

void Database::execute(const std::string& sql, const std::vector<Value>& values) {
    Statement statement(*this, sql);
    statement.execWith(values);
}

std::int64_t Database::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(handle());
}

std::int64_t Database::changes() const {
    return sqlite3_changes64(handle());
}

Error Database::error(int resultCode) const {
    return errorOf(handle(), resultCode);
}

sqlite3_stmt* Database::acquire(const std::string& sql) {
    return m_connection->acquire(sql);
}

void Database::release(const std::string& sql, sqlite3_stmt* statement) noexcept {
    m_connection->release(sql, statement);
}

} // namespace salvora::data
