#pragma once

#include "import/PayrollCheck.h"
#include "report/Report.h"

#include <string>

namespace salvora::payroll {

// The problem list of a check as a report (landscape A4): the file's name and the date of the check in
// the page header, one problem per detail row, the notes and the counts in the report footer.
report::Report problemReport(const CheckResult& result, const std::string& fileName,
                             const std::string& checkedOn);

} // namespace salvora::payroll
