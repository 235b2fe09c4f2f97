#pragma once

#include "report/ReportLayout.h"

namespace salvora::crediting {

// The layouts of the reports that go to the bank with a crediting file: what each one shows and
// where. The encryption reports and the summary are landscape, the letter portrait, each as wide as the
// paper allows.

// DataReportSalvoraS: the salary lines.
report::ReportLayout salaryReportLayout();
// DataReportSalvoraD: EPF, SOCSO, income-tax and EIS lines (title, number heading and months set per kind).
report::ReportLayout deductionReportLayout();
// DataReportSalvoraL: the loan repayments.
report::ReportLayout loanReportLayout();
// DataReportSalvoraO: the other EPF payments.
report::ReportLayout otherPaymentReportLayout();
// DataReportSummaryNew: counts and totals of every kind, gross and nett totals.
report::ReportLayout summaryReportLayout();
// DataReportLI: the letter of payroll instruction.
report::ReportLayout letterLayout();
// What changed since the last registered crediting file, and the totals then and now.
report::ReportLayout changesReportLayout();

} // namespace salvora::crediting
