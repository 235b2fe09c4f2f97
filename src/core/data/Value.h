#pragma once

#include "common/Money.h"

#include <cstdint>
#include <string>
#include <variant>

namespace salvora::data {

// One SQL value: a bound parameter or a field of a result row. Amounts travel as INTEGER sen.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(std::string text) : m_value(std::move(text)) {}
    Value(const char* text) : m_value(std::string(text)) {}
    Value(int number) : m_value(static_cast<std::int64_t>(number)) {}
    Value(std::int64_t number) : m_value(number) {}
    Value(Money amount) : m_value(amount.sen()) {}
    // SQLite may compute a REAL (an average, a division by a real); it is kept apart from integers so
    // that it never turns into money by accident.
    static Value real(double number);

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isText() const { return std::holds_alternative<std::string>(m_value); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(m_value); }
    bool isReal() const { return std::holds_alternative<double>(m_value); }

    // Text of the value: null gives "", numbers their decimal text. A value about to go away hands
    // over its text instead of copying it: result rows are read column by column this way.
    std::string text() const&;
    std::string text() &&;
    // The text of a text value, read in place; only for isText().
    const std::string& textRef() const { return std::get<std::string>(m_value); }
    // The integer; anything else is a type mismatch (Error 13).
    std::int64_t integer() const;
    // An amount column read as money (INTEGER sen); a type mismatch as for integer().
    Money money() const { return Money::fromSen(integer()); }
    // The REAL itself; anything else is a type mismatch.
    double realNumber() const;

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, std::string, std::int64_t, double> m_value;
};

} // namespace salvora::data
