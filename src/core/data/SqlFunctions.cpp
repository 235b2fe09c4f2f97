/*
 * Gives the system's SQL an isnumeric(x) function that SQLite lacks, along with the text test
 * behind it. registerSqlFunctions adds the function to one connection only, so each connection
 * whose SQL uses isnumeric must be passed to it. For TEXT values the function defers to
 * isNumericText.
 */
#include "data/SqlFunctions.h"

#include "common/Error.h"
#include "rules/Text.h"

#include <sqlite3.h>

#include <cctype>

namespace salvora::data {

namespace {

// isnumeric(x): 1 for a number or a numeric text, 0 for anything else (null included).
void isNumericFunction(sqlite3_context* context, int, sqlite3_value** args) {
    // The storage type decides first. A REAL such as 1.5 gives 1 without any text being read,
    // while BLOB and NULL fall to default and give 0.
    switch (sqlite3_value_type(args[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        sqlite3_result_int(context, 1);
        return;
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
        // The byte count is read after sqlite3_value_text, so it measures the UTF-8 text just
        // fetched; the view is built from that length, not from a terminator.
        const auto size = static_cast<std::size_t>(sqlite3_value_bytes(args[0]));
        sqlite3_result_int(context, isNumericText({text, size}) ? 1 : 0);
        return;
    }
    default:
        sqlite3_result_int(context, 0);
    }
}

} // namespace

// Examples: " -12.5 " trims to "-12.5" and loses its sign, leaving 3 digits and 1 point, so it is
// true. "." has no digit, "1.2.3" has two points, "1e5" has a letter and "+" is left empty, so all
// four are false.
bool isNumericText(std::string_view text) {
    text = trimmedView(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    int digits = 0;
    int points = 0;
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            ++digits;
        else if (c == '.')
            ++points;
        else
            return false;
    }
    return digits > 0 && points <= 1;
}

void registerSqlFunctions(sqlite3* db) {
    // Registered for one argument of UTF-8 text, and as deterministic, so SQLite may treat equal
    // arguments as giving equal results. A failure throws with the connection's own message.
    const int rc = sqlite3_create_function_v2(db, "isnumeric", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                              isNumericFunction, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw Error(rc, sqlite3_errmsg(db), "SQLite");
}

} // namespace salvora::data
