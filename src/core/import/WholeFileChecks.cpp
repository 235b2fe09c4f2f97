#include "import/WholeFileChecks.h"

#include "data/Database.h"
#include "data/Statement.h"
#include "rules/Statutory.h"

#include <map>
#include <optional>

namespace salvora::payroll {

namespace {

constexpr const char* kSalaryRows = "fld_AcType IN ('0', '1', '2')";
constexpr long long kMaxEmployees = 9999;

Outcome warn(std::string text) {
    return Outcome::fail(std::move(text), Icon::Exclamation);
}

// Every salary row after the first of its account.
bool checkDuplicateSalary(data::Database& db, const RowProblem& problem) {
    data::Statement rows(db, std::string("SELECT rowid, trim(fld_AcBank) || trim(fld_OriAcNo) FROM "
                                         "tbl_Transaction WHERE ") +
                                 kSalaryRows + " ORDER BY fld_AcBank, fld_OriAcNo, rowid");
    rows.bind({});
    std::optional<std::string> previous;
    while (rows.step()) {
        std::string key = rows.column(1).text();
        if (key == previous &&
            !problem(warn("Duplicate Salary Account No.: " + key), rows.column(0).integer()))
            return false;
        previous = std::move(key);
    }
    return true;
}

// Dates given for some salary rows only: every row that differs from the file's first salary row.
bool checkCreditingDatesGiven(data::Database& db, const RowProblem& problem) {
    data::Statement rows(db, std::string("SELECT rowid, trim(fld_CrDate) = '' FROM tbl_Transaction WHERE ") +
                                 kSalaryRows + " ORDER BY rowid");
    rows.bind({});
    std::optional<std::int64_t> firstBlank;
    while (rows.step()) {
        const std::int64_t blank = rows.column(1).integer();
        if (!firstBlank)
            firstBlank = blank;
        else if (blank != *firstBlank &&
                 !problem(warn("Inconsistent Crediting Date!"), rows.column(0).integer()))
            return false;
    }
    return true;
}

// The earliest and the latest date are compared by month, the year is not; when they differ, every
// row outside the month of the earliest date is named.
bool checkSameMonth(data::Database& db, const RowProblem& problem) {
    const std::string salaryMonths =
        std::string("SELECT rowid, substr(fld_CrDate, 4, 2) AS m, "
                    "substr(fld_CrDate, 7, 4) || substr(fld_CrDate, 4, 2) || "
                    "substr(fld_CrDate, 1, 2) AS d FROM tbl_Transaction WHERE ") +
        kSalaryRows;
    data::Statement range(db,
                          "SELECT substr(min(d), 5, 2), substr(max(d), 5, 2) FROM (" + salaryMonths + ")");
    range.bind({});
    range.step();
    const std::string earliest = range.column(0).text();
    if (earliest == range.column(1).text())
        return true;
    data::Statement rows(db, "SELECT rowid FROM (" + salaryMonths + ") WHERE m <> ? ORDER BY rowid");
    rows.bind({earliest});
    while (rows.step())
        if (!problem(warn("Crediting Date must be within same month!"), rows.column(0).integer()))
            return false;
    return true;
}

bool isStatutory(const std::string& type) {
    return type == "3" || type == "4" || type == "5" || type == "A";
}

// One payment row with the particulars of its employee's salary row (empty when there is none).
struct PaymentRow {
    std::int64_t rowid = 0;
    std::string type;
    std::string bank;
    std::string account;
    std::string payee;
    bool hasSalary = false;
    std::string staffId;
    std::string idType;
    std::string idNo;
    std::string country;
    std::string spouseCode;
};

PaymentRow paymentRow(const data::Statement& rows) {
    return {rows.column(10).integer(), rows.column(0).text(), rows.column(1).text(),
            rows.column(2).text(),     rows.column(3).text(), rows.column(4).integer() != 0,
            rows.column(5).text(),     rows.column(6).text(), rows.column(7).text(),
            rows.column(8).text(),     rows.column(9).text()};
}

// The payment rows in the order of the checks. The loan account number is part of the order, so that
// two rows of the same loan account always meet.
constexpr const char* kPaymentRowsSql =
    "SELECT p.fld_AcType, upper(trim(p.fld_AcBank)), trim(p.fld_OriAcNo), trim(p.fld_TxnAcNo), "
    "s.fld_AcType IS NOT NULL, trim(s.fld_EmpNo), trim(s.fld_ICInd), trim(s.fld_IDNo), "
    "trim(s.fld_CountryCode), "
    "trim(s.fld_WifeCode), p.rowid "
    "FROM tbl_Transaction AS p LEFT JOIN tbl_Transaction AS s ON s.fld_AcType IN ('0', '1', '2') "
    "AND s.fld_AcBank = p.fld_AcBank AND s.fld_OriAcNo = p.fld_OriAcNo "
    "WHERE p.fld_AcType IN ('3', '4', 'A', '5', '7', '8', '9') "
    "ORDER BY p.fld_AcBank, p.fld_OriAcNo, p.fld_AcType, p.fld_TxnAcNo, p.rowid";

Outcome checkStatutoryParticulars(const PaymentRow& row) {
    for (const std::string* value : {&row.staffId, &row.idType, &row.idNo, &row.country, &row.spouseCode})
        if (value->empty())
            return warn("Mandatory fields are required in Statutory Record. Refer to User Guide!");
    if (row.type == "A" && row.idType == "2")
        return warn("EIS contribution is NOT APPLICABLE for foreign employees :" + row.bank + " " +
                    row.account);
    return Outcome::pass();
}

// The SOCSO or EIS number of a completed row against its identification type.
Outcome statutoryNumberCheck(const std::string& type, const std::string& idType, const std::string& payee,
                             const std::string& employee) {
    if (type == "4") {
        if (checkSocsoNo(payee, idType, NumberForm::PayrollFile) == NumberCheck::Invalid)
            return Outcome::fail("Invalid SOCSO No/Column cannot be left blank : " + employee);
        return Outcome::pass();
    }
    switch (checkEisNo(payee, idType, "", NumberForm::PayrollFile)) {
    case NumberCheck::Invalid:
        return Outcome::fail("Invalid EIS No/Column cannot be left blank : " + employee);
    case NumberCheck::NotApplicable:
        return Outcome::fail("EIS contribution is NOT APPLICABLE for foreign employees : " + employee);
    default:
        return Outcome::pass();
    }
}

} // namespace

bool checkSalaryRows(data::Database& db, const RowProblem& problem) {
    if (!checkDuplicateSalary(db, problem))
        return false;
    bool consistent = true;
    const RowProblem counted = [&](const Outcome& found, std::int64_t rowid) {
        consistent = false;
        return problem(found, rowid);
    };
    if (!checkCreditingDatesGiven(db, counted))
        return false;
    // With dates missing on some rows the months cannot be compared.
    return !consistent || checkSameMonth(db, problem);
}

bool checkPaymentRows(data::Database& db, const RowProblem& problem) {
    data::Statement rows(db, kPaymentRowsSql);
    rows.bind({});
    std::string previousStatutory;
    std::map<std::string, std::string> previousLoan;
    while (rows.step()) {
        const PaymentRow row = paymentRow(rows);
        const auto found = [&](const Outcome& outcome) { return problem(outcome, row.rowid); };
        const std::string employee = row.bank + row.account;
        if (isStatutory(row.type)) {
            std::string key = employee + "|" + row.type;
            if (key == previousStatutory && !found(warn("Duplicate Statutory Account No. for " + employee)))
                return false;
            previousStatutory = std::move(key);
        } else {
            std::string key = employee + "|" + row.payee;
            if (previousLoan[row.type] == key &&
                !found(warn("Duplicate Loan Account No.: " + employee + " - " + row.payee)))
                return false;
            previousLoan[row.type] = std::move(key);
        }
        if (!row.hasSalary) {
            if (!found(warn("Salary record is required!")))
                return false;
            continue;
        }
        if (isStatutory(row.type))
            if (const Outcome outcome = checkStatutoryParticulars(row); !outcome && !found(outcome))
                return false;
    }
    return true;
}

bool checkEmployeeCount(data::Database& db, const RowProblem& problem) {
    data::Statement count(db, std::string("SELECT count(*) FROM tbl_Transaction WHERE ") + kSalaryRows);
    count.bind({});
    count.step();
    if (count.column(0).integer() > kMaxEmployees)
        return problem(Outcome::fail("You have exceed maximum records of 9999!", Icon::Critical), 0);
    return true;
}

// One pass over all rows. The checks have made sure that every row has its employee's salary row and
// that an employee has at most one tax row, whose spouse code as loaded is kept. The particulars are
// gathered once per employee and the month is then walked in its own order; probing the month from each
// salary row instead took twice as long.
void completeRows(data::Database& db) {
    db.execute(
        "WITH s AS MATERIALIZED (SELECT salary.fld_AcBank AS bank, salary.fld_OriAcNo AS account, "
        "salary.fld_EmpName AS name, "
        "iif(trim(salary.fld_EmpNo) = '', '0000000000', trim(salary.fld_EmpNo)) AS staffId, "
        "iif(trim(salary.fld_ICInd) = '', '0', trim(salary.fld_ICInd)) AS idType, "
        "iif(trim(salary.fld_IDNo) = '', '000000000000', trim(salary.fld_IDNo)) AS idNo, "
        "iif(trim(salary.fld_MStatus) = '', '0', trim(salary.fld_MStatus)) AS mStatus, "
        "iif(trim(salary.fld_CountryCode) = '', 'MY', trim(salary.fld_CountryCode)) AS country, "
        "upper(trim(salary.fld_PayDesc)) AS payDesc, upper(trim(salary.fld_PayRef)) AS payRef, "
        "salary.fld_CrDate AS crDate, ifnull(tax.fld_WifeCode, '0') AS spouseCode "
        "FROM tbl_Transaction AS salary LEFT JOIN tbl_Transaction AS tax ON tax.fld_AcType = '5' "
        "AND tax.fld_AcBank = salary.fld_AcBank AND tax.fld_OriAcNo = salary.fld_OriAcNo "
        "WHERE salary.fld_AcType IN ('0', '1', '2')) "
        "UPDATE tbl_Transaction AS t SET fld_EmpName = s.name, fld_EmpNo = s.staffId, fld_ICInd = s.idType, "
        "fld_IDNo = s.idNo, fld_MStatus = s.mStatus, fld_CountryCode = s.country, fld_PayDesc = s.payDesc, "
        "fld_PayRef = s.payRef, fld_CrDate = s.crDate, fld_WifeCode = s.spouseCode "
        "FROM s WHERE t.fld_AcBank = s.bank AND t.fld_OriAcNo = s.account");
}

bool ChkSOCSO(data::Database& db, const RowProblem& problem) {
    data::Statement rows(db, "SELECT upper(trim(fld_AcType)), upper(trim(fld_ICInd)), trim(fld_TxnAcNo), "
                             "trim(fld_AcBank) || ' ' || trim(fld_OriAcNo), rowid FROM tbl_Transaction "
                             "WHERE fld_AcType IN ('4', 'A') ORDER BY rowid");
    rows.bind({});
    while (rows.step()) {
        const Outcome outcome = statutoryNumberCheck(rows.column(0).text(), rows.column(1).text(),
                                                     rows.column(2).text(), rows.column(3).text());
        if (!outcome && !problem(outcome, rows.column(4).integer()))
            return false;
    }
    return true;
}

} // namespace salvora::payroll
