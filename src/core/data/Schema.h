#pragma once

namespace salvora::data {

// Every table of the delivered database. Codes, flags and dates are TEXT, amounts INTEGER sen,
// autonumbers INTEGER PRIMARY KEY AUTOINCREMENT.
const char* schemaSql();

} // namespace salvora::data
