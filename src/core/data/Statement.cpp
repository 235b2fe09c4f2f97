#include "data/Statement.h"

#include "data/Database.h"

#include <sqlite3.h>

namespace salvora::data {

Statement::Statement(Database& db, const std::string& sql) : m_db(db), m_sql(sql), m_stmt(db.acquire(sql)) {}

Statement::~Statement() {
    m_db.release(m_sql, m_stmt);
}

void Statement::bind(const std::vector<Value>& values) {
    bindAll(values, SQLITE_TRANSIENT);
}

void Statement::execWith(const std::vector<Value>& values) {
    bindAll(values, SQLITE_STATIC);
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
    // A statement is bound afresh for each use: back to its start first.
    sqlite3_reset(m_stmt);
    const int expected = sqlite3_bind_parameter_count(m_stmt);
    if (static_cast<int>(values.size()) != expected)
        throw Error(SQLITE_RANGE,
                    "Wrong number of values: " + std::to_string(values.size()) + " for " +
                        std::to_string(expected) + " placeholders.",
                    "SQLite");
    for (int i = 0; i < expected; ++i) {
        const Value& value = values[static_cast<std::size_t>(i)];
        int rc = SQLITE_OK;
        if (value.isNull())
            rc = sqlite3_bind_null(m_stmt, i + 1);
        else if (value.isInteger())
            rc = sqlite3_bind_int64(m_stmt, i + 1, value.integer());
        else if (value.isText()) {
            const std::string& text = value.textRef();
            rc = sqlite3_bind_text64(m_stmt, i + 1, text.data(), text.size(), keep, SQLITE_UTF8);
        } else
            rc = sqlite3_bind_double(m_stmt, i + 1, value.realNumber());
        if (rc != SQLITE_OK)
            throw m_db.error(rc);
    }
}

bool Statement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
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
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return Value(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column))));
    }
    }
}

std::string placeholders(std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i)
        text += i == 0 ? "?" : ", ?";
    return text;
}

std::string_view Statement::text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    if (!text)
        return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column))};
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

} // namespace salvora::data
