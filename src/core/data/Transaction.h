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

} // namespace salvora::data
