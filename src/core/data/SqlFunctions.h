#pragma once

#include <string_view>

struct sqlite3;

namespace salvora::data {

// The numeric test of the system: surrounding blanks removed, an optional sign, digits and at most one
// decimal point, with at least one digit.
bool isNumericText(std::string_view text);

// Functions the system's SQL uses that SQLite lacks: isnumeric(x).
void registerSqlFunctions(sqlite3* db);

} // namespace salvora::data
