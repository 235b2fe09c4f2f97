#pragma once

#include "common/Dialogs.h"
#include "common/Money.h"
#include "rules/Limits.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace salvora::payroll {

// What the record checks look up: the bank codes (parameter type 3) and country codes (type 4),
// trimmed and upper-cased, and the contribution limits. Read once per upload; they do not change
// while it runs.
struct UploadRules {
    std::set<std::string, std::less<>> banks;
    std::set<std::string, std::less<>> countries;
    ContributionLimits limits;
};

// An amount field of the file: a whole number of sen, blank meaning 0. Nothing when the text is not
// numeric or not a whole number of sen.
std::optional<Money> fileAmount(std::string_view field);

// The checks one record passes before it is stored. On refusal the outcome carries the message that
// the loader shows behind "Error in SVASCII.DAT! ".
Outcome validateTxtFile(std::string_view record);
Outcome validateTxtFileD(std::string_view record, const UploadRules& rules);

} // namespace salvora::payroll
