#pragma once

#include <string>
#include <vector>

namespace salvora::cli {

// One CSV field, quoted when it holds a comma, a quote or a line break.
std::string csvField(const std::string& text);
// Fields joined by commas (no line end).
std::string csvLine(const std::vector<std::string>& fields);

} // namespace salvora::cli
