#pragma once

#include "common/Money.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace salvora::report {

// One cell of a report's data: empty (a null column), text, an amount or a whole number.
using Value = std::variant<std::monostate, std::string, Money, std::int64_t>;

// The rows a report is bound to: named columns (matched without regard to case, as the database
// does) and rows of values in column order.
class RowSet {
public:
    explicit RowSet(std::vector<std::string> columns);

    void addRow(std::vector<Value> values);

    const std::vector<std::string>& columns() const { return m_columns; }
    std::optional<std::size_t> columnIndex(std::string_view name) const;
    std::size_t rowCount() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }
    const Value& value(std::size_t row, std::size_t column) const { return m_rows.at(row).at(column); }

private:
    std::vector<std::string> m_columns;
    std::vector<std::vector<Value>> m_rows;
};

} // namespace salvora::report
