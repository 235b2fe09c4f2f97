#pragma once

#include "common/Dialogs.h"
#include "common/Money.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace salvora::payroll {

// The parameter codes a record check looks up: banks (type 3) and countries (type 4), trimmed and
// upper-cased. They are read once per upload; the lists do not change while it runs.
struct ReferenceCodes {
    std::set<std::string, std::less<>> banks;
    std::set<std::string, std::less<>> countries;
};

// An amount field of the file: a whole number of sen, blank meaning 0. Nothing when the text is not
// numeric or not a whole number of sen.
std::optional<Money> fileAmount(std::string_view field);

// The checks one record passes before it is stored. On refusal the outcome carries the message that
// the loader shows behind "Error in SVASCII.DAT! ".
Outcome validateTxtFile(std::string_view record);
Outcome validateTxtFileD(std::string_view record, const ReferenceCodes& codes);

} // namespace salvora::payroll
