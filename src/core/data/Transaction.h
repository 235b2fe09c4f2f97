#pragma once

namespace salvora::data {

class Database;

// All or nothing: rolls back in its destructor unless commit() was called. Never throws from the
// destructor. Opened while the connection is already in a transaction, it is a savepoint of that one:
// it undoes its own part alone, and its part stays only when the outer transaction commits.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& m_db;
    bool m_nested;
    bool m_open = true;
};

// A read transaction that holds its lock from the start: the connection reads the file as it stood
// then, and a write on another connection cannot take its exclusive lock, to commit or to spill its
// cache, before this ends. Ends (never throwing) in its destructor or at end().
class ReadTransaction {
public:
    explicit ReadTransaction(Database& db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

    void end() noexcept;

private:
    Database& m_db;
    bool m_open = true;
};

} // namespace salvora::data
