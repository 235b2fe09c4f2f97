#pragma once

#include "report/RowSet.h"

#include <string>

namespace salvora::report {

// What a bound field shows for a value: empty for a null, text as it is, amounts and whole numbers in
// the field's number format (amounts with two decimals when the field has none).
std::string formatCell(const Value& value, const std::string& format);

} // namespace salvora::report
