#pragma once

#include <string>
#include <vector>

namespace salvora {

// One line of comma-separated values: a field holding a comma, a quote or a line break is quoted,
// its quotes doubled.
std::string csvLine(const std::vector<std::string>& fields);

} // namespace salvora
