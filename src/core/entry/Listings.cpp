/*
 * Builds two printed listings. The salary listing reads `tbl_MasterTxn` and puts a record count
 * and per-column totals in the footer. The loan listing reads `tbl_RptLoan`, which
 * `stageLoanLines` rebuilds from the loan rows of `tbl_Transaction`, so staging has to run before
 * `loanListing`, as `printListings` does. Each builder returns no report when its table has no
 * rows, and each shown listing is handed to the caller's callback.
 */
#include "entry/Listings.h"

#include "data/Transaction.h"
#include "entry/RecordKey.h"
#include "report/layouts/InquiryLayouts.h"
#include "report/layouts/ReportRows.h"
#include "rules/Format.h"
#include "rules/PaymentCategory.h"

namespace salvora::entry {

namespace {

using report::ColumnKind;

// The report section that holds the count and total captions.
constexpr const char* kFooter = "Section5";
constexpr const char* kCountFormat = "#,###,##0";
constexpr const char* kTotalFormat = "#,###,###,##0.00";
constexpr const char* kSmallTotalFormat = "##,##0.00";

// The salary listing's columns; the row number is whole and the pay and deduction columns are
// amounts.
const std::vector<report::ReportColumn> kSalaryColumns = {
    {"fld_RowNo", ColumnKind::Whole},
    {"fld_EmpName"},
    {"fld_EmpNo"},
    {"fld_OriAcNo"},
    {"fld_AcBank"},
    {"fld_TotSal", ColumnKind::Amount},
    {"fld_EPF1", ColumnKind::Amount},
    {"fld_Socso1", ColumnKind::Amount},
    {"fld_EIS1", ColumnKind::Amount},
    {"fld_EPF2", ColumnKind::Amount},
    {"fld_Socso2", ColumnKind::Amount},
    {"fld_EIS2", ColumnKind::Amount},
    {"fld_Tax1", ColumnKind::Amount},
    {"fld_Tax2", ColumnKind::Amount},
};

// The loan listing's columns, matching the fields `stageLoanLines` fills.
const std::vector<report::ReportColumn> kLoanColumns = {
    {"fld_RowNo", ColumnKind::Whole},    {"fld_EmpName"}, {"fld_EmpNo"}, {"fld_TxnAcNo"}, {"fld_LoanDesc"},
    {"fld_TotLoan", ColumnKind::Amount},
};

// A footer total of the salary listing: the sum it shows and its format.
struct SalaryTotal {
    const char* label;
    const char* sum;
    const char* format;
};

// SOCSO and EIS totals use the shorter format pattern; salary, EPF and tax use the wider one.
constexpr SalaryTotal kSalaryTotals[] = {
    {"lblSalaryTot", "sumSal", kTotalFormat},         {"lblEPF1Tot", "sumEPF1", kTotalFormat},
    {"lblEPF2Tot", "sumEPF2", kTotalFormat},          {"lblTax1Tot", "sumTax1", kTotalFormat},
    {"lblTax2Tot", "sumTax2", kTotalFormat},          {"lblSocso1Tot", "sumSocso1", kSmallTotalFormat},
    {"lblSocso2Tot", "sumSocso2", kSmallTotalFormat}, {"lblEIS1Tot", "sumEIS1", kSmallTotalFormat},
    {"lblEIS2Tot", "sumEIS2", kSmallTotalFormat},
};

} // namespace

void printListings(RecordBrowser& list, const data::ClsSalvora& db, const session::Session& session,
                   const report::PrintStamp& stamp, const ShowListing& showSalary,
                   const ShowListing& showLoans) {
    // The browser is sorted by name before both listings are built.
    list.orderAllByName();
    showSalary(salaryListing(db, session, stamp));
    // Refills the loan table so the loan listing reflects the current transaction rows.
    stageLoanLines(db);
    showLoans(loanListing(db, session, stamp));
}

std::optional<report::Report> salaryListing(const data::ClsSalvora& db, const session::Session& session,
                                            const report::PrintStamp& stamp) {
    // All the sums come from one aggregate query over the whole table, run before the rows are
    // read.
    const auto sums =
        db.returnRS("SELECT count(*) AS reccntSal, sum(fld_TotSal) AS sumSal, sum(fld_EPF1) AS sumEPF1, "
                    "sum(fld_EPF2) AS sumEPF2, sum(fld_Socso1) AS sumSocso1, sum(fld_Socso2) AS sumSocso2, "
                    "sum(fld_EIS1) AS sumEIS1, sum(fld_EIS2) AS sumEIS2, sum(fld_Tax1) AS sumTax1, "
                    "sum(fld_Tax2) AS sumTax2 FROM tbl_MasterTxn");
    report::RowSet rows =
        report::rowSetOf(db.returnRS("SELECT * FROM tbl_MasterTxn ORDER BY fld_RowNo"), kSalaryColumns);
    if (rows.empty())
        return std::nullopt;
    report::Report listing(report::dataReportSalary());
    // Taken before `bind` moves `rows`; the footer count here is the bound line count, not
    // `reccntSal`.
    const auto lines = static_cast<long long>(rows.rowCount());
    listing.bind(std::move(rows));
    report::fillInquiryHeader(listing, session::inquiryCompany(session), stamp);
    listing.setCaption(kFooter, "lblRecCnt", formatWhole(lines, kCountFormat));
    for (const SalaryTotal& total : kSalaryTotals)
        listing.setCaption(kFooter, total.label,
                           formatAmount(moneyOrZero(sums.field(total.sum)), total.format));
    return listing;
}

void stageLoanLines(const data::ClsSalvora& db) {
    // The table is emptied before the transaction opens, so the delete is not undone if the refill
    // fails.
    db.deleteAllAndResetAutoNum("tbl_RptLoan");
    auto connection = db.getConnection();
    data::Transaction transaction(connection);
    // The insert is ordered by name, type and account, and `fld_TxnAcNo` is trimmed on the way in.
    connection.execute(
        "INSERT INTO tbl_RptLoan (fld_AcType, fld_TxnAcNo, fld_EmpNo, fld_EmpName, fld_TotLoan) "
        "SELECT fld_AcType, trim(fld_TxnAcNo), fld_EmpNo, fld_EmpName, fld_Amount1 "
        "FROM tbl_Transaction WHERE " +
        typeCodeCondition({Category::Loan}) + " ORDER BY fld_EmpName, fld_AcType, fld_TxnAcNo");
    // Type '7' and type '8' each get their own description; any other loan type gets the third
    // one.
    connection.execute("UPDATE tbl_RptLoan SET fld_LoanDesc = CASE fld_AcType "
                       "WHEN '7' THEN 'Loans Repayment-KTR' WHEN '8' THEN 'Loans Repayment-QV' "
                       "ELSE 'Loans Repayment-ZEM' END");
    transaction.commit();
}

std::optional<report::Report> loanListing(const data::ClsSalvora& db, const session::Session& session,
                                          const report::PrintStamp& stamp) {
    const auto sums =
        db.returnRS("SELECT count(*) AS reccntLoan, sum(fld_TotLoan) AS sumLoan FROM tbl_RptLoan");
    report::RowSet rows =
        report::rowSetOf(db.returnRS("SELECT * FROM tbl_RptLoan ORDER BY fld_RowNo"), kLoanColumns);
    if (rows.empty())
        return std::nullopt;
    report::Report listing(report::dataReportLoan());
    listing.bind(std::move(rows));
    report::fillInquiryHeader(listing, session::inquiryCompany(session), stamp);
    // Unlike the salary listing, this count comes from the aggregate query.
    listing.setCaption(kFooter, "lblRecCnt", formatWhole(sums.field("reccntLoan").integer(), kCountFormat));
    listing.setCaption(kFooter, "lblLoanTot", formatAmount(moneyOrZero(sums.field("sumLoan")), kTotalFormat));
    return listing;
}

} // namespace salvora::entry
