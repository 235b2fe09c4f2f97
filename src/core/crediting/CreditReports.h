#pragma once

#include "common/Dialogs.h"
#include "common/Money.h"
#include "report/Report.h"
#include "session/Session.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace salvora::data {
class ClsSalvora;
}

namespace salvora::history {
struct ChangeReview;
}

namespace salvora::crediting {

inline constexpr const char* kCreateRptRecordsErrorPrefix =
    "Error in  frmEncrypt-function CreateRptRecords: ";
inline constexpr const char* kCreateCompRecErrorPrefix = "Error Modules-CreateCompRec: ";
inline constexpr const char* kProceedErrorPrefix = "Error frmEncrypt-Click btnProceed: ";

// The kinds of report lines staged in tbl_EncRpt, with their codes "S", "E", "C", "T", "L", "CE", "O".
enum class ReportKind { Salary, Epf, Socso, Tax, Loan, Eis, Other };

// CreateRptRecords: empties tbl_EncRpt (its row numbers restart at 1) and fills it with the staged
// lines of one kind in print order. Returns the number of lines. Throws on a database error.
std::int64_t CreateRptRecords(const data::ClsSalvora& db, ReportKind kind);

// CreateCompRec: the identity row, the data source of the summary and the letter. Throws on a
// database error.
report::RowSet CreateCompRec(const data::ClsSalvora& db);

// Count and amounts of one group of staged lines (a sum that is not positive counts as 0).
struct GroupTotals {
    std::int64_t count = 0;
    Money amount1;
    Money amount2;

    Money total() const { return amount1 + amount2; }
};

// The figures of the summary and the letter. A statutory, loan or other-payment group whose report had
// no lines counts as 0.
struct ReportTotals {
    GroupTotals salaryOwnBank; // types "0" and "2"
    GroupTotals salaryGiro;    // type "1"
    GroupTotals salary;        // types "0", "1" and "2"
    GroupTotals epf;
    GroupTotals socso;
    GroupTotals tax;
    GroupTotals eis;
    GroupTotals loan;
    GroupTotals other;
};

// Every amount of the file: salaries, statutory payments with both shares, loans and other payments.
Money grossTotal(const ReportTotals& totals);
// The gross total less the EPF and SOCSO payments of a first-time registration, which are not paid.
Money nettTotal(const ReportTotals& totals, const session::Session& session);

// The included marks of the letter, "X" or empty, in the order salary, EPF, SOCSO, income tax, EIS,
// loans, other payment.
std::array<std::string, 7> includedMarks(const ReportTotals& totals, const session::Session& session);

// What the screen took in when Proceed was pressed, and what the file writer left.
struct CreditReportInputs {
    std::string epfMonth;   // txtEPFMth
    std::string socsoMonth; // txtSocsoMth
    std::string taxMonth;   // txtTaxMth
    std::string eisMonth;   // txtEISMth
    std::string crDate;     // txtCrDate as it was when Proceed was pressed
    std::int64_t hashTotal = 0;
    std::string printTime;    // "hh:mm AM/PM"
    std::string fileStamp;    // the stamp line of the written file, for the QR code of the summary and letter
    std::string recordCounts; // the file's record counts in the words of its stamp line
};

// The current local time as "hh:mm AM/PM".
std::string reportTime();

// One report ready to be shown: its window title, a file name stem for PDF output, and the report.
struct CreditReport {
    std::string title;
    std::string fileStem;
    report::Report report;
};

struct CreditReportSet {
    std::vector<CreditReport> reports; // in showing order
    ReportTotals totals;
    bool complete = true; // false when an error, already shown, ended the sequence
};

// The encryption reports of the staged lines, each only when it has lines (salary; EPF, SOCSO and
// income tax; EIS; loans; other payments), then the summary. An error is shown through `dialogs` with
// the prefix of the step that failed and ends the sequence.
CreditReportSet encryptionReports(const data::ClsSalvora& db, const session::Session& session,
                                  const CreditReportInputs& inputs, Dialogs& dialogs);

// The letter of payroll instruction; nothing after an error, which is shown through `dialogs`.
std::optional<CreditReport> payrollInstructionLetter(const data::ClsSalvora& db,
                                                     const session::Session& session,
                                                     const CreditReportInputs& inputs,
                                                     const ReportTotals& totals, Dialogs& dialogs);

// The review of what changed since the last registered file, as the report "Changes since the last
// crediting file".
CreditReport changesReport(const history::ChangeReview& review, const session::Session& session,
                           const std::string& printTime);

} // namespace salvora::crediting
