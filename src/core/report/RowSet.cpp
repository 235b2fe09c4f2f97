/*
 * Holds the column names and rows a report is bound to. The constructor rejects names that differ
 * only by case, addRow keeps each row exactly as wide as the column list, and columnIndex finds a
 * column by the same case-blind comparison.
 */
#include "report/RowSet.h"

#include "report/ReportError.h"

#include <algorithm>
#include <cctype>

namespace salvora::report {

namespace {

bool sameName(std::string_view a, std::string_view b) {
    // Casting to unsigned char keeps tolower defined for bytes above 127; names of different
    // lengths never match.
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

RowSet::RowSet(std::vector<std::string> columns) : m_columns(std::move(columns)) {
    // Each name is compared with those before it only, so a pair is found once, when its second
    // member is reached.
    for (auto it = m_columns.begin(); it != m_columns.end(); ++it)
        if (std::any_of(m_columns.begin(), it, [&](const std::string& c) { return sameName(c, *it); }))
            throw reportError("Report column " + *it + " is given twice");
}

void RowSet::addRow(std::vector<Value> values) {
    if (values.size() != m_columns.size())
        throw reportError("A report row has " + std::to_string(values.size()) + " values for " +
                          std::to_string(m_columns.size()) + " columns");
    m_rows.push_back(std::move(values));
}

std::optional<std::size_t> RowSet::columnIndex(std::string_view name) const {
    // Because duplicates are refused, at most one column matches: "FLD_TOTSAL" finds "fld_TotSal".
    const auto it = std::ranges::find_if(m_columns, [&](const std::string& c) { return sameName(c, name); });
    if (it == m_columns.end())
        return std::nullopt;
    return static_cast<std::size_t>(it - m_columns.begin());
}

} // namespace salvora::report
