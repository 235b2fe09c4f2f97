#pragma once

#include <string>
#include <vector>

namespace salvora {

// One line of comma-separated values: a field holding a comma, a quote or a line break is quoted,
// its quotes doubled. A field a spreadsheet would run as a formula (beginning with =, +, -, @, a tab
// or a carriage return) is written behind an apostrophe, so that it is shown as the text it is; a
// plain number such as -12.50 stays a number.
std::string csvLine(const std::vector<std::string>& fields);

} // namespace salvora
