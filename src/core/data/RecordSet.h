#pragma once

#include "data/Value.h"

#include <cstddef>
#include <string>
#include <vector>

namespace salvora::data {

class Database;

// A detached, fully loaded, read-only result set. It starts on its first row; an empty set is at
// both its beginning and its end. Reading a field needs a current row.
class RecordSet {
public:
    RecordSet() = default;
    // Runs a query with its bound values and loads every row.
    static RecordSet load(Database& db, const std::string& sql, const std::vector<Value>& values = {});

    bool bof() const;
    bool eof() const;
    void moveFirst();
    void moveNext();
    std::size_t recordCount() const;
    // The current row's field by column name (case-insensitive, the first column of that name).
    const Value& field(const std::string& name) const;
    void close();
    bool isOpen() const { return m_open; }

private:
    void requireOpen() const;
    std::size_t columnIndex(const std::string& name) const;

    std::vector<std::string> m_columns;
    std::vector<std::vector<Value>> m_rows;
    std::size_t m_position = 0;
    bool m_open = false;
};

} // namespace salvora::data
