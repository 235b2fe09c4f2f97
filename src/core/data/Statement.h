#pragma once

#include "data/Value.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3_stmt;

namespace salvora::data {

class Database;

// "?, ?, ?" for n values, for SQL texts whose count of values varies.
std::string placeholders(std::size_t n);

// The first column of the first row of a query, as an integer: a count, a setting. Throws, as Value's
// integer() does, when it is no integer.
std::int64_t firstInteger(Database& db, const std::string& sql, const std::vector<Value>& values = {});

// One prepared statement, borrowed from its connection's statements and handed back when done; values
// are bound to its "?" placeholders, never written into the text.
class Statement {
public:
    Statement(Database& db, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds one value per placeholder, in order; a different count is an error. The statement starts
    // again from the beginning, so one prepared statement serves many rows.
    void bind(const std::vector<Value>& values);
    // Moves to the next row; false when the statement is done.
    bool step();
    // Runs the statement to its end.
    void exec();
    // bind() and exec() in one, without copying the values' texts: they are read in place while the
    // statement runs, and let go of before this returns. For loops that insert many rows.
    void execWith(const std::vector<Value>& values);
    // A value bound where it stands: a number, or a text its caller keeps for the run.
    using InPlace = std::variant<std::int64_t, std::string_view>;
    // The same for values that are not made into Values first: for rows taken from texts already held.
    void execWith(const std::vector<InPlace>& values);

    int columnCount() const;
    std::string columnName(int column) const;
    Value column(int column) const;
    // A column's text read in place, valid until the next step: for loops over many rows that copy it
    // into strings they reuse. NULL reads as empty; a number as its decimal text.
    std::string_view text(int column) const;
    // Whether a column of the current row is NULL; ask before reading it as text.
    bool isNull(int column) const;
    // A column's text read in place as text() reads it, or nothing when it is NULL: one call where a
    // loop over many rows would ask isNull() and text() of every column.
    std::optional<std::string_view> textOrNull(int column) const;

private:
    void bindAll(const std::vector<Value>& values, void (*keep)(void*));
    // Binds each value with bindOne(position, value) after checking their count.
    template <typename Values, typename BindOne> void bindEach(const Values& values, BindOne bindOne);
    // Runs the bound statement to its end and clears its values, whether it ends well or not.
    void execBound();

    Database& m_db;
    std::string m_sql;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace salvora::data
