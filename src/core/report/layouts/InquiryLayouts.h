#pragma once

#include "report/ReportLayout.h"

namespace salvora::report {

// The salary listing (DataReportSalary): one line per employee of tbl_MasterTxn with the salary and
// the employee and employer parts of each statutory payment; the totals in the report footer.
ReportLayout dataReportSalary();

// The loan listing (DataReportLoan): one line per loan repayment of tbl_RptLoan.
ReportLayout dataReportLoan();

// The other-payment listing (DataReportOth): one line per payment of tbl_RptOth.
ReportLayout dataReportOth();

} // namespace salvora::report
