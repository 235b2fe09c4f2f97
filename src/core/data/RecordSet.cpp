/*
 * Implements RecordSet. load runs a statement and copies the column names and then every row into
 * memory, so the set no longer needs the connection. Navigation and field reads only move an index
 * over that copy, checking the open state and the current row and throwing numbered errors.
 */
#include "data/RecordSet.h"

#include "common/Error.h"
#include "data/Statement.h"

#include <algorithm>
#include <cctype>

namespace salvora::data {

namespace {

Error noCurrentRecord() {
    return Error(
        3021,
        "Either BOF or EOF is True, or the current record has been deleted. Requested operation requires "
        "a current record.",
        "Salvora");
}

// Lengths must match too: std::equal over both ranges returns false for "ab" against "abc".
bool sameName(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

RecordSet RecordSet::load(Database& db, const std::string& sql, const std::vector<Value>& values) {
    Statement statement(db, sql);
    statement.bind(values);
    RecordSet set;
    const int columns = statement.columnCount();
    for (int c = 0; c < columns; ++c)
        set.m_columns.push_back(statement.columnName(c));
    while (statement.step()) {
        std::vector<Value> row;
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c)
            row.push_back(statement.column(c));
        set.m_rows.push_back(std::move(row));
    }
    set.m_open = true;
    return set;
}

void RecordSet::requireOpen() const {
    if (!m_open)
        throw Error(3704, "Operation is not allowed when the object is closed.", "Salvora");
}

// True only for an empty set, at any position, since the position never goes before row 0.
bool RecordSet::bof() const {
    requireOpen();
    return m_rows.empty();
}

bool RecordSet::eof() const {
    requireOpen();
    return m_position >= m_rows.size();
}

void RecordSet::moveFirst() {
    requireOpen();
    if (m_rows.empty())
        throw noCurrentRecord();
    m_position = 0;
}

// Moving off the last row reaches eof; moving again from there throws 3021.
void RecordSet::moveNext() {
    if (eof())
        throw noCurrentRecord();
    ++m_position;
}

std::size_t RecordSet::recordCount() const {
    requireOpen();
    return m_rows.size();
}

std::size_t RecordSet::columnIndex(const std::string& name) const {
    const auto it = std::find_if(m_columns.begin(), m_columns.end(),
                                 [&](const std::string& column) { return sameName(column, name); });
    if (it == m_columns.end())
        throw Error(3265,
                    "Item cannot be found in the collection corresponding to the requested name or ordinal.",
                    "Salvora");
    return static_cast<std::size_t>(it - m_columns.begin());
}

// eof also checks that the set is open, so a closed set throws 3704 here before any name lookup.
const Value& RecordSet::field(const std::string& name) const {
    if (eof())
        throw noCurrentRecord();
    return m_rows[m_position][columnIndex(name)];
}

// After close, every call but isOpen throws 3704 until a new set is assigned from load.
void RecordSet::close() {
    m_columns.clear();
    m_rows.clear();
    m_position = 0;
    m_open = false;
}

} // namespace salvora::data
