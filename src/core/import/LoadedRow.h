#pragma once

#include "common/Money.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace salvora::payroll {

// One record of the payroll file as it becomes a row of tbl_Transaction, with its place in the file.
// The month is read, checked and completed in memory and written once, when it has passed. The
// payment description and reference are the load's own, the same on every row, and kept once.
struct LoadedRow {
    std::string acType;
    std::string acBank;
    std::string oriAcNo;
    std::string acNo;
    std::string crDate;
    std::string txnAcNo;
    std::string empNo;
    std::string empName;
    std::string icInd;
    std::string idNo;
    std::string countryCode;
    std::string wifeCode;
    std::string mStatus;
    Money amount1;
    std::optional<Money> amount2; // none for a salary row of the earlier layout

    std::size_t line = 0;     // the file's line
    std::size_t position = 0; // the record's place in its line (earlier layout), else 0
};

using LoadedRows = std::vector<LoadedRow>;

} // namespace salvora::payroll
