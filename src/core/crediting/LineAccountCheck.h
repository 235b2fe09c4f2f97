#pragma once

#include "rules/PaymentCategory.h"

#include <optional>
#include <string>

namespace salvora::crediting {

struct StagedLine;

// The account checks made on each line while the file is written: the salary account of an employee
// at the issuing bank, and an "8882" loan account. The message of the first failed check, or nothing.
std::optional<std::string> lineAccountFailure(const StagedLine& line, Category category);

// The last check: the account field must be 18 characters.
std::optional<std::string> accountFieldFailure(const StagedLine& line, const std::string& accountField);

} // namespace salvora::crediting
