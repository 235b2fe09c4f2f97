/*
 * Converts a Value's variant into the forms its callers ask for. text() accepts every type, while
 * integer() and realNumber() throw Error 13 for any other type.
 */
#include "data/Value.h"

#include "common/Error.h"

#include <cstdio>
#include <utility>

namespace salvora::data {

namespace {

Error typeMismatch() {
    return Error(13, "Type mismatch", "Salvora");
}

} // namespace

Value Value::real(double number) {
    Value value;
    value.m_value = number;
    return value;
}

std::string Value::text() && {
    // The rvalue form moves a stored string out; other types fall through to the copying form.
    if (auto* s = std::get_if<std::string>(&m_value))
        return std::move(*s);
    return static_cast<const Value&>(*this).text();
}

std::string Value::text() const& {
    if (const auto* s = std::get_if<std::string>(&m_value))
        return *s;
    if (const auto* i = std::get_if<std::int64_t>(&m_value))
        return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&m_value)) {
        char buffer[32];
        // %.15g prints 0.1 as "0.1" and 1e20 as "1e+20". Fifteen significant digits hide binary
        // tails such as 0.10000000000000001.
        std::snprintf(buffer, sizeof buffer, "%.15g", *d);
        return buffer;
    }
    // Only null reaches here, giving "".
    return {};
}

std::int64_t Value::integer() const {
    if (const auto* i = std::get_if<std::int64_t>(&m_value))
        return *i;
    throw typeMismatch();
}

double Value::realNumber() const {
    if (const auto* d = std::get_if<double>(&m_value))
        return *d;
    throw typeMismatch();
}

} // namespace salvora::data
