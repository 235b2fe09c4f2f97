/*
 * Wraps one prepared SQLite statement, borrowed from a Database for the object's lifetime and
 * returned in its destructor. Each binding passes through bindEach, which resets the statement and
 * checks the value count. bind() leaves values bound for a step() loop, while execWith() runs to
 * the end and clears them before returning. Rows are read after step() returns true, either as
 * owned Values or as views into SQLite's buffer that last until the next step.
 */
#include "data/Statement.h"

#include "data/Database.h"

#include <sqlite3.h>

namespace salvora::data {

// The SQL text is kept because release() is handed the same text that acquire() was given.
Statement::Statement(Database& db, const std::string& sql) : m_db(db), m_sql(sql), m_stmt(db.acquire(sql)) {}

Statement::~Statement() {
    m_db.release(m_sql, m_stmt);
}

template <typename Values, typename BindOne> void Statement::bindEach(const Values& values, BindOne bindOne) {
    // A statement is bound afresh for each use: back to its start first.
    sqlite3_reset(m_stmt);
    const int expected = sqlite3_bind_parameter_count(m_stmt);
    // Two values for "VALUES (?, ?, ?)" throw SQLITE_RANGE before anything is bound, so no
    // statement runs half-bound.
    if (static_cast<int>(values.size()) != expected)
        throw Error(SQLITE_RANGE,
                    "Wrong number of values: " + std::to_string(values.size()) + " for " +
                        std::to_string(expected) + " placeholders.",
                    "SQLite");
    // SQLite numbers placeholders from 1 while the vector counts from 0, so value i goes to
    // position i + 1.
    for (int i = 0; i < expected; ++i)
        if (const int rc = bindOne(i + 1, values[static_cast<std::size_t>(i)]); rc != SQLITE_OK)
            throw m_db.error(rc);
}

void Statement::bind(const std::vector<Value>& values) {
    // SQLITE_TRANSIENT makes SQLite copy each text, because the statement may be stepped after the
    // caller's vector is gone.
    bindAll(values, SQLITE_TRANSIENT);
}

void Statement::execWith(const std::vector<Value>& values) {
    // SQLITE_STATIC works here because execBound runs the statement and clears its bindings before
    // this returns, while the caller's values still live.
    bindAll(values, SQLITE_STATIC);
    execBound();
}

void Statement::execWith(const std::vector<InPlace>& values) {
    bindEach(values, [this](int position, const InPlace& value) {
        // An InPlace that is not an integer is a string_view, so std::get cannot fail on the next
        // line.
        if (const auto* number = std::get_if<std::int64_t>(&value))
            return sqlite3_bind_int64(m_stmt, position, *number);
        const auto text = std::get<std::string_view>(value);
        return sqlite3_bind_text64(m_stmt, position, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    });
    execBound();
}

void Statement::execBound() {
    // Bindings are cleared on both paths, so no pointer to the caller's texts stays in the
    // statement once this returns or throws.
    try {
        exec();
    } catch (...) {
        sqlite3_clear_bindings(m_stmt);
        throw;
    }
    sqlite3_clear_bindings(m_stmt);
}

// keep tells SQLite whether to copy bound texts (SQLITE_TRANSIENT) or read them in place (SQLITE_STATIC).
void Statement::bindAll(const std::vector<Value>& values, void (*keep)(void*)) {
    bindEach(values, [this, keep](int position, const Value& value) {
        // Tested in the order null, integer, text; whatever remains is a REAL.
        if (value.isNull())
            return sqlite3_bind_null(m_stmt, position);
        if (value.isInteger())
            return sqlite3_bind_int64(m_stmt, position, value.integer());
        if (value.isText()) {
            const std::string& text = value.textRef();
            return sqlite3_bind_text64(m_stmt, position, text.data(), text.size(), keep, SQLITE_UTF8);
        }
        return sqlite3_bind_double(m_stmt, position, value.realNumber());
    });
}

bool Statement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Any code other than ROW or DONE, such as a busy or constraint failure, becomes the
    // connection's error.
    throw m_db.error(rc);
}

void Statement::exec() {
    while (step()) {
    }
}

int Statement::columnCount() const {
    return sqlite3_column_count(m_stmt);
}

std::string Statement::columnName(int column) const {
    return sqlite3_column_name(m_stmt, column);
}

Value Statement::column(int column) const {
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return Value(static_cast<std::int64_t>(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return Value::real(sqlite3_column_double(m_stmt, column));
    case SQLITE_NULL:
        return Value();
    // TEXT lands here, and so does BLOB, whose bytes become the Value's string.
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        // The length comes from sqlite3_column_bytes, so zero bytes inside the text are kept.
        return Value(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column))));
    }
    }
}

// placeholders(3) gives "?, ?, ?" and placeholders(0) gives "".
std::string placeholders(std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i)
        text += i == 0 ? "?" : ", ?";
    return text;
}

std::int64_t firstInteger(Database& db, const std::string& sql, const std::vector<Value>& values) {
    Statement statement(db, sql);
    statement.bind(values);
    statement.step();
    // integer() throws a type mismatch if the first column is NULL, text or REAL.
    return statement.column(0).integer();
}

std::string_view Statement::text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // A NULL column yields a null pointer, which reads as an empty view.
    if (!text)
        return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column))};
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

std::optional<std::string_view> Statement::textOrNull(int column) const {
    // SQLite gives no text for a NULL, nor when it runs out of memory making one.
    if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)))
        return std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column)));
    if (isNull(column))
        return std::nullopt;
    throw m_db.error(SQLITE_NOMEM);
}

} // namespace salvora::data
