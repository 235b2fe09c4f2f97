/*
 * Implements the write and read transaction guards. Transaction begins immediately, or opens a
 * savepoint when the connection is already outside autocommit, and rolls back in its destructor
 * unless commit() ran. ReadTransaction begins deferred and forces its read lock at once.
 */
#include "data/Transaction.h"

#include "data/Database.h"

#include <sqlite3.h>

namespace salvora::data {

// sqlite3_get_autocommit returns 0 inside an open transaction. Every nested level uses the name
// "nested", and SQLite's ROLLBACK TO and RELEASE act on the most recent savepoint of that name.
Transaction::Transaction(Database& db) : m_db(db), m_nested(sqlite3_get_autocommit(db.handle()) == 0) {
    m_db.execute(m_nested ? "SAVEPOINT nested" : "BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    // ROLLBACK TO keeps the savepoint open, so RELEASE must follow to remove it. The result is
    // ignored so the destructor never throws.
    if (m_open)
        sqlite3_exec(m_db.handle(), m_nested ? "ROLLBACK TO nested; RELEASE nested" : "ROLLBACK", nullptr,
                     nullptr, nullptr);
}

void Transaction::commit() {
    m_db.execute(m_nested ? "RELEASE nested" : "COMMIT");
    // If the commit throws, m_open stays true and the destructor rolls back.
    m_open = false;
}

ReadTransaction::ReadTransaction(Database& db) : m_db(db) {
    m_db.execute("BEGIN");
    try {
        // A deferred transaction takes its lock at its first read.
        m_db.execute("SELECT count(*) FROM sqlite_schema");
    } catch (...) {
        end();
        throw;
    }
}

ReadTransaction::~ReadTransaction() {
    end();
}

void ReadTransaction::end() noexcept {
    if (m_open)
        sqlite3_exec(m_db.handle(), "COMMIT", nullptr, nullptr, nullptr);
    m_open = false;
}

} // namespace salvora::data
