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

Outcome checkDuplicateSalary(data::Database& db) {
    data::Statement rows(
        db, std::string("SELECT trim(fld_AcBank) || trim(fld_OriAcNo) FROM tbl_Transaction WHERE ") +
                kSalaryRows + " ORDER BY fld_AcBank, fld_OriAcNo");
    rows.bind({});
    std::optional<std::string> previous;
    while (rows.step()) {
        std::string key = rows.column(0).text();
        if (key == previous)
            return warn("Duplicate Salary Account No.: " + key);
        previous = std::move(key);
    }
    return Outcome::pass();
}

Outcome checkCreditingDatesGiven(data::Database& db) {
    data::Statement kinds(db, std::string("SELECT count(DISTINCT trim(fld_CrDate) = '') FROM tbl_Transaction "
                                          "WHERE ") +
                                  kSalaryRows);
    kinds.bind({});
    kinds.step();
    if (kinds.column(0).integer() > 1)
        return warn("Inconsistent Crediting Date!");
    return Outcome::pass();
}

Outcome checkSameMonth(data::Database& db) {
    // The earliest and the latest date as YYYYMMDD; the month is compared, the year is not.
    data::Statement range(
        db, std::string(
                "SELECT substr(min(d), 5, 2), substr(max(d), 5, 2) FROM (SELECT substr(fld_CrDate, 7, 4) "
                "|| substr(fld_CrDate, 4, 2) || substr(fld_CrDate, 1, 2) AS d FROM tbl_Transaction WHERE ") +
                kSalaryRows + ")");
    range.bind({});
    range.step();
    if (range.column(0).text() != range.column(1).text())
        return warn("Crediting Date must be within same month!");
    return Outcome::pass();
}

bool isStatutory(const std::string& type) {
    return type == "3" || type == "4" || type == "5" || type == "A";
}

// One payment row with the particulars of its employee's salary row (empty when there is none).
struct PaymentRow {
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
    return {rows.column(0).text(), rows.column(1).text(),         rows.column(2).text(),
            rows.column(3).text(), rows.column(4).integer() != 0, rows.column(5).text(),
            rows.column(6).text(), rows.column(7).text(),         rows.column(8).text(),
            rows.column(9).text()};
}

// The payment rows in the order of the checks. The loan account number is part of the order, so that
// two rows of the same loan account always meet.
constexpr const char* kPaymentRowsSql =
    "SELECT p.fld_AcType, upper(trim(p.fld_AcBank)), trim(p.fld_OriAcNo), trim(p.fld_TxnAcNo), "
    "s.fld_AcType IS NOT NULL, trim(s.fld_EmpNo), trim(s.fld_ICInd), trim(s.fld_IDNo), "
    "trim(s.fld_CountryCode), "
    "trim(s.fld_WifeCode) "
    "FROM tbl_Transaction AS p LEFT JOIN tbl_Transaction AS s ON s.fld_AcType IN ('0', '1', '2') "
    "AND s.fld_AcBank = p.fld_AcBank AND s.fld_OriAcNo = p.fld_OriAcNo "
    "WHERE p.fld_AcType IN ('3', '4', 'A', '5', '7', '8', '9') "
    "ORDER BY p.fld_AcBank, p.fld_OriAcNo, p.fld_AcType, p.fld_TxnAcNo";

Outcome checkStatutoryParticulars(const PaymentRow& row) {
    for (const std::string* value : {&row.staffId, &row.idType, &row.idNo, &row.country, &row.spouseCode})
        if (value->empty())
            return warn("Mandatory fields are required in Statutory Record. Refer to User Guide!");
    if (row.type == "A" && row.idType == "2")
        return warn("EIS contribution is NOT APPLICABLE for foreign employees :" + row.bank + " " +
                    row.account);
    return Outcome::pass();
}

} // namespace

Outcome checkSalaryRows(data::Database& db) {
    for (const auto check : {checkDuplicateSalary, checkCreditingDatesGiven, checkSameMonth})
        if (auto outcome = check(db); !outcome)
            return outcome;
    return Outcome::pass();
}

Outcome checkPaymentRows(data::Database& db) {
    data::Statement rows(db, kPaymentRowsSql);
    rows.bind({});
    std::string previousStatutory;
    std::map<std::string, std::string> previousLoan;
    while (rows.step()) {
        const PaymentRow row = paymentRow(rows);
        const std::string employee = row.bank + row.account;
        if (isStatutory(row.type)) {
            std::string key = employee + "|" + row.type;
            if (key == previousStatutory)
                return warn("Duplicate Statutory Account No. for " + employee);
            previousStatutory = std::move(key);
        } else {
            std::string key = employee + "|" + row.payee;
            if (previousLoan[row.type] == key)
                return warn("Duplicate Loan Account No.: " + employee + " - " + row.payee);
            previousLoan[row.type] = std::move(key);
        }
        if (!row.hasSalary)
            return warn("Salary record is required!");
        if (isStatutory(row.type))
            if (auto outcome = checkStatutoryParticulars(row); !outcome)
                return outcome;
    }
    return Outcome::pass();
}

Outcome checkEmployeeCount(data::Database& db) {
    data::Statement count(db, std::string("SELECT count(*) FROM tbl_Transaction WHERE ") + kSalaryRows);
    count.bind({});
    count.step();
    if (count.column(0).integer() > kMaxEmployees)
        return Outcome::fail("You have exceed maximum records of 9999!", Icon::Critical);
    return Outcome::pass();
}

// One pass over all rows. The checks have made sure that every row has its employee's salary row and
// that an employee has at most one tax row, whose spouse code as loaded is kept.
void completeRows(data::Database& db) {
    db.execute(
        "UPDATE tbl_Transaction AS t SET fld_EmpName = s.name, fld_EmpNo = s.staffId, fld_ICInd = s.idType, "
        "fld_IDNo = s.idNo, fld_MStatus = s.mStatus, fld_CountryCode = s.country, fld_PayDesc = s.payDesc, "
        "fld_PayRef = s.payRef, fld_CrDate = s.crDate, fld_WifeCode = s.spouseCode "
        "FROM (SELECT salary.fld_AcBank AS bank, salary.fld_OriAcNo AS account, salary.fld_EmpName AS name, "
        "iif(trim(salary.fld_EmpNo) = '', '0000000000', trim(salary.fld_EmpNo)) AS staffId, "
        "iif(trim(salary.fld_ICInd) = '', '0', trim(salary.fld_ICInd)) AS idType, "
        "iif(trim(salary.fld_IDNo) = '', '000000000000', trim(salary.fld_IDNo)) AS idNo, "
        "iif(trim(salary.fld_MStatus) = '', '0', trim(salary.fld_MStatus)) AS mStatus, "
        "iif(trim(salary.fld_CountryCode) = '', 'MY', trim(salary.fld_CountryCode)) AS country, "
        "upper(trim(salary.fld_PayDesc)) AS payDesc, upper(trim(salary.fld_PayRef)) AS payRef, "
        "salary.fld_CrDate AS crDate, ifnull(tax.fld_WifeCode, '0') AS spouseCode "
        "FROM tbl_Transaction AS salary LEFT JOIN tbl_Transaction AS tax ON tax.fld_AcType = '5' "
        "AND tax.fld_AcBank = salary.fld_AcBank AND tax.fld_OriAcNo = salary.fld_OriAcNo "
        "WHERE salary.fld_AcType IN ('0', '1', '2')) AS s "
        "WHERE t.fld_AcBank = s.bank AND t.fld_OriAcNo = s.account");
}

Outcome ChkSOCSO(data::Database& db) {
    data::Statement rows(db, "SELECT upper(trim(fld_AcType)), upper(trim(fld_ICInd)), trim(fld_TxnAcNo), "
                             "trim(fld_AcBank) || ' ' || trim(fld_OriAcNo) FROM tbl_Transaction "
                             "WHERE fld_AcType IN ('4', 'A') ORDER BY rowid");
    rows.bind({});
    while (rows.step()) {
        const std::string type = rows.column(0).text();
        const std::string idType = rows.column(1).text();
        const std::string payee = rows.column(2).text();
        const std::string employee = rows.column(3).text();
        if (type == "4") {
            if (checkSocsoNo(payee, idType, NumberForm::PayrollFile) == NumberCheck::Invalid)
                return Outcome::fail("Invalid SOCSO No/Column cannot be left blank : " + employee);
            continue;
        }
        switch (checkEisNo(payee, idType, "", NumberForm::PayrollFile)) {
        case NumberCheck::Invalid:
            return Outcome::fail("Invalid EIS No/Column cannot be left blank : " + employee);
        case NumberCheck::NotApplicable:
            return Outcome::fail("EIS contribution is NOT APPLICABLE for foreign employees : " + employee);
        default:
            break;
        }
    }
    return Outcome::pass();
}

} // namespace salvora::payroll
