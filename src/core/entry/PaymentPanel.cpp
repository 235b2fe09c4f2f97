/*
 * Checks, stores and pages an employee's non-salary payment rows. checkPayment picks the rule for
 * the type from kTypeChecks. save runs it, writeRow replaces the row in tbl_Transaction, and
 * rebuild refills tbl_PaymentTxn in the same transaction. Only then does show read page 1 into
 * m_page and m_loaded. The grid reads only tbl_PaymentTxn, so every write must be followed by
 * rebuild. m_loaded, set by readPage and click, is the row that remove deletes.
 */
#include "entry/PaymentPanel.h"

#include "common/Error.h"
#include "data/Transaction.h"
#include "entry/EmployeeStore.h"
#include "entry/EntryMessages.h"
#include "entry/PaymentTypes.h"
#include "entry/RecordKey.h"
#include "entry/RoutineError.h"
#include "rules/AccountNo.h"
#include "rules/Format.h"
#include "rules/PaymentCategory.h"
#include "rules/Statutory.h"
#include "rules/Text.h"

#include <map>

namespace salvora::entry {

namespace {

constexpr const char* kAmountFormat = "##,###,##0.00";

// Refusals about the number give the account-number field as the field of the refusal; limit
// refusals (refuseLimit) give the first amount.
Outcome refuseNumber(const char* message, Icon icon = Icon::Critical) {
    return Outcome::fail(message, icon, field::kPayAcNo);
}

Outcome refuseLimit(const char* message) {
    return Outcome::fail(message, Icon::Critical, field::kAmount1);
}

// A refusal without a message: a payment type without a rule of its own saves nothing.
Outcome refuseSilently() {
    return Outcome::fail({}, Icon::Critical, field::kPayAcNo);
}

// Holds references only, so a Check must not outlive the arguments of checkPayment. acType is the
// caller's string, which checkLoan overwrites.
struct Check {
    const PaymentEntry& entry;
    const PaymentEmployee& employee;
    const ContributionLimits& limits;
    std::string& acType;

    Money total() const { return entry.amount1 + entry.amount2; }
};

Outcome checkEpf(const Check& c) {
    // The checks run in order: number form, then a non-zero employer amount, then the total of
    // both amounts against the EPF limit. The first failure decides the message.
    if (!validEpfNo(c.entry.number, NumberForm::EntryScreen))
        return refuseNumber(msg::kInvalidEpf);
    if (c.entry.amount2.isZero())
        return Outcome::fail(msg::kEmployerMandatory, Icon::Critical, field::kAmount2);
    if (!c.limits.withinLimit(Contribution::Epf, c.total()))
        return refuseLimit(msg::kContributionLimit);
    return Outcome::pass();
}

Outcome checkSocso(const Check& c) {
    switch (checkSocsoNo(c.entry.number, c.employee.icType, NumberForm::EntryScreen)) {
    case NumberCheck::Valid:
    case NumberCheck::NoRule: // an identification type without a rule for the number
        break;
    default:
        return refuseNumber(msg::kInvalidSocso);
    }
    // Reached for a valid number and also for an identification type with no number rule.
    if (!c.limits.withinLimit(Contribution::Socso, c.total()))
        return refuseLimit(msg::kContributionLimit);
    return Outcome::pass();
}

Outcome checkEis(const Check& c) {
    switch (checkEisNo(c.entry.number, c.employee.icType, c.employee.country, NumberForm::EntryScreen)) {
    case NumberCheck::Valid:
        break;
    case NumberCheck::NotApplicable:
        // A foreign employee is refused with an information icon rather than a critical one.
        return refuseNumber(msg::kEisForeign, Icon::Information);
    default:
        return refuseNumber(msg::kInvalidEis);
    }
    if (!c.limits.withinLimit(Contribution::Eis, c.total()))
        return refuseLimit(msg::kContributionLimit);
    return Outcome::pass();
}

Outcome checkTax(const Check& c) {
    if (!validTaxNo(c.entry.number, NumberForm::EntryScreen))
        return refuseNumber(msg::kInvalidTax);
    if (!c.limits.withinLimit(Contribution::Tax, c.total()))
        return refuseLimit(msg::kTaxLimit);
    return Outcome::pass();
}

Outcome checkLoan(const Check& c) {
    const auto category = loanCategory(c.entry.number);
    if (!category)
        return refuseNumber(msg::kInvalidLoan);
    // Loan rows are stored under the category that loanCategory returns, not under the shown
    // "999".
    c.acType = *category;
    return Outcome::pass();
}

struct TypeCheck {
    std::string_view payType;
    Outcome (*check)(const Check&);
    const char* blankNumber;
};

// Lists each shown type with its check and the message for a blank number. A type not listed here
// gets refuseSilently instead.
constexpr TypeCheck kTypeChecks[] = {
    {"3", checkEpf, msg::kIncompletePayment},
    {"4", checkSocso, msg::kInvalidSocso},
    {"A", checkEis, msg::kBlankEis},
    {"5", checkTax, msg::kIncompletePayment},
    {kLoanPayType, checkLoan, msg::kIncompletePayment},
};

std::string without(std::string_view text, std::string_view removed) {
    // Drops every character found in `removed`: "12-34(5)" with "-()" gives "12345".
    std::string result;
    for (const char c : text)
        if (removed.find(c) == std::string_view::npos)
            result += c;
    return result;
}

std::string amountCell(const data::Value& value) {
    // A null amount becomes an empty cell rather than 0.00.
    return value.isNull() ? std::string() : formatAmount(value.money(), kAmountFormat);
}

std::map<std::string, std::string> payTypeDescriptions(data::Database& db) {
    std::map<std::string, std::string> descriptions;
    auto rs =
        data::RecordSet::load(db, "SELECT upper(trim(fld_ParamCode)) AS code, fld_ParamDesc FROM tbl_Param "
                                  "WHERE fld_ParamType = 0");
    for (; !rs.eof(); rs.moveNext())
        descriptions.emplace(rs.field("code").text(), rs.field("fld_ParamDesc").text());
    return descriptions;
}

PaymentLine lineFrom(const data::RecordSet& rs, const std::map<std::string, std::string>& descriptions) {
    PaymentLine line;
    line.rowNo = rs.field("fld_RowNo").integer();
    line.acType = rs.field("fld_AcType").text();
    line.number = rs.field("fld_TxnAcNo").text();
    if (line.acType == "5")
        line.number += "(" + rs.field("fld_WifeCode").text() + ")";
    line.amount1 = moneyOrZero(rs.field("fld_Amount1"));
    line.amount2 = moneyOrZero(rs.field("fld_Amount2"));
    // The lookup uses the shown type, so loan categories 7, 8 and 9 all take the "999"
    // description.
    const auto description = descriptions.find(shownPayType(upper(trim(line.acType))));
    line.cells = {formatWhole(line.rowNo, "###0"),
                  line.number,
                  amountCell(rs.field("fld_Amount1")),
                  amountCell(rs.field("fld_Amount2")),
                  description == descriptions.end() ? std::string() : description->second,
                  line.acType};
    return line;
}

PaymentEntry entryOf(const PaymentLine& line) {
    // Keeps the shown type and the stored type apart, so a loan row loads as "999" while delete
    // still uses its category.
    return {shownPayType(line.acType), line.acType, line.number, line.amount1, line.amount2};
}

// Every row of the employee carries the same spouse code and marital status.
void alignEmployeeRows(data::Database& db, const PaymentEmployee& employee, const std::string& wifeCode,
                       const std::string& status) {
    // The bank is upper-cased to match the way writeRow stores it.
    db.execute("UPDATE tbl_Transaction SET fld_WifeCode = ?, fld_MStatus = ? WHERE fld_AcBank = ? AND "
               "fld_OriAcNo = ?",
               {wifeCode, status, upper(employee.bank), employee.acNo});
}

SalaryRow salaryRowOf(const data::ClsSalvora& db, const PaymentEmployee& employee) {
    auto row = EmployeeStore(db).salaryRowOf(employee.bank, employee.acNo);
    // A missing salary row raises error 3021; callers run this inside inRoutine.
    if (!row)
        throw Error(3021, "Either BOF or EOF is True, or the current record has been deleted.", "Salvora");
    return *row;
}

} // namespace

Outcome checkPayment(const PaymentEntry& entry, const PaymentEmployee& employee,
                     const ContributionLimits& limits, std::string& acType) {
    // acType starts as the shown type, and only checkLoan replaces it.
    acType = entry.payType;
    for (const TypeCheck& type : kTypeChecks) {
        if (type.payType != entry.payType)
            continue;
        // A blank number is refused with the type's own message before the type's rule runs.
        if (trim(entry.number).empty())
            return refuseNumber(type.blankNumber);
        // For loans the second amount is dropped from the entry that is checked.
        const PaymentEntry counted =
            type.payType == kLoanPayType
                ? PaymentEntry{entry.payType, entry.acType, entry.number, entry.amount1, {}}
                : entry;
        return type.check({counted, employee, limits, acType});
    }
    // A type with no rule still reports a blank number; otherwise it is refused without a message.
    if (trim(entry.number).empty())
        return refuseNumber(msg::kIncompletePayment);
    return refuseSilently();
}

std::string storedPayNumber(std::string_view acType, std::string_view number) {
    if (acType == "5") {
        const auto stored = storedTaxNo(number);
        // A number that storedTaxNo does not accept is stored as typed.
        return stored ? stored->txnAcNo : std::string(number);
    }
    // Non-tax numbers are normalised: "ab-12(3)" becomes "AB123".
    return upper(trim(without(number, "-()")));
}

void PaymentPanel::open(const PaymentEmployee& employee, const char* displayPrefix) {
    // The employee must be set before rebuild, because fillDisplayTable filters on m_employee.
    m_employee = employee;
    m_displayPrefix = displayPrefix;
    auto db = m_db.getConnection();
    data::Transaction transaction(db);
    rebuild(db);
    // The rebuilt table is committed before the page is read.
    transaction.commit();
    show(db, 1);
}

// The employee's payment rows in type order, numbered from 1 with their pages of five.
void PaymentPanel::rebuild(data::Database& db) {
    inRoutine(routine::kGetPaymentTable, [&] { fillDisplayTable(db); });
}

void PaymentPanel::fillDisplayTable(data::Database& db) {
    // Clears the table first, so it holds only this employee's rows.
    db.execute("DELETE FROM tbl_PaymentTxn");
    // Rows are numbered by type, then by insertion, leaving out salary rows. The page is (rowNo +
    // 4) / 5 in integer division: rows 1 to 5 give page 1, and row 6 gives page 2.
    db.execute(
        "INSERT INTO tbl_PaymentTxn(fld_RowNo, fld_PageNo, fld_AcType, fld_AcBank, fld_OriAcNo, fld_TxnAcNo, "
        "fld_Amount1, fld_Amount2, fld_WifeCode) SELECT rowNo, (rowNo + ?) / ?, fld_AcType, fld_AcBank, "
        "fld_OriAcNo, fld_TxnAcNo, fld_Amount1, fld_Amount2, fld_WifeCode FROM (SELECT row_number() OVER "
        "(ORDER BY fld_AcType, rowid) AS rowNo, * FROM tbl_Transaction WHERE NOT " +
            typeCodeCondition({Category::Salary}) + " AND fld_OriAcNo = ? AND fld_AcBank = ?)",
        {kPaymentPageSize - 1, kPaymentPageSize, m_employee.acNo, m_employee.bank});
    const auto counts = data::RecordSet::load(
        db, "SELECT count(*) AS PayCnt, max(fld_PageNo) AS PayPgMax FROM tbl_PaymentTxn");
    m_page.rowCount = counts.field("PayCnt").integer();
    // max() is NULL when the table is empty, so the page count becomes 0.
    m_page.pageCount = static_cast<int>(integerOrZero(counts.field("PayPgMax")));
}

void PaymentPanel::show(data::Database& db, int page) {
    inRoutine(m_displayPrefix, [&] { readPage(db, page); });
}

void PaymentPanel::readPage(data::Database& db, int page) {
    const auto descriptions = payTypeDescriptions(db);
    auto rs = data::RecordSet::load(
        db, "SELECT * FROM tbl_PaymentTxn WHERE fld_PageNo = ? ORDER BY fld_RowNo", {page});
    m_page.lines.clear();
    for (; !rs.eof(); rs.moveNext())
        m_page.lines.push_back(lineFrom(rs, descriptions));
    // With no rows the page is 0, so no button is enabled and the box shows "0".
    m_page.page = m_page.rowCount == 0 ? 0 : page;
    m_page.buttons = pageButtons(m_page.page, m_page.pageCount);
    m_page.pageBox = std::to_string(m_page.page);
    m_page.totalPagesLabel = "of " + std::to_string(m_page.pageCount);
    // The first line is loaded, or a default entry when the page is empty.
    m_loaded = m_page.lines.empty() ? PaymentEntry{} : entryOf(m_page.lines.front());
}

void PaymentPanel::showPage(int page) {
    auto db = m_db.getConnection();
    show(db, page);
}

void PaymentPanel::move(PageMove pageMove) {
    // With no rows the page is 0, and Next or Previous clamp it to 1.
    showPage(movedPage(pageMove, m_page.page, m_page.pageCount));
}

void PaymentPanel::goToPage(std::string_view typed) {
    // typedPage throws before showPage, which leaves the shown page as it was.
    showPage(typedPage(typed, m_page.pageCount));
}

void PaymentPanel::click(int line) {
    // Clicks outside the shown lines are ignored.
    if (line >= 1 && line <= static_cast<int>(m_page.lines.size()))
        m_loaded = entryOf(m_page.lines[static_cast<std::size_t>(line - 1)]);
}

Outcome PaymentPanel::save(const PaymentEntry& entry, const ContributionLimits& limits) {
    std::string acType;
    // The check runs before any connection is opened, so a refusal writes nothing.
    const Outcome checked = checkPayment(entry, m_employee, limits, acType);
    if (!checked)
        return checked;
    auto db = m_db.getConnection();
    data::Transaction transaction(db);
    // The write, the rebuild and the commit come in this order, so the grid never shows rows that
    // were not committed.
    inRoutine(routine::kSavePayment, [&] { writeRow(db, entry, acType); });
    rebuild(db);
    transaction.commit();
    show(db, 1);
    return {true, msg::kSaved, Icon::Information, {}};
}

Outcome PaymentPanel::remove(bool confirmed) {
    // Without confirmation nothing is written, and "not deleted" is reported.
    if (!confirmed)
        return {true, msg::kNotDeleted, Icon::Information, {}};
    auto db = m_db.getConnection();
    data::Transaction transaction(db);
    bool deleted = false;
    // Deletes m_loaded, the last row loaded from the grid, not the entry area's contents.
    inRoutine(routine::kSavePayment, [&] { deleted = deleteRow(db, m_loaded); });
    rebuild(db);
    transaction.commit();
    show(db, 1);
    return {true, deleted ? msg::kDeleted : msg::kNotDeleted, Icon::Information, {}};
}

void PaymentPanel::writeRow(data::Database& db, const PaymentEntry& entry, const std::string& acType) {
    const SalaryRow salary = salaryRowOf(m_db, m_employee);
    const std::string bank = upper(m_employee.bank);
    const std::string number = storedPayNumber(acType, entry.number);
    // An income-tax row takes its spouse code from the typed number. Other rows take the salary
    // row's code.
    const std::string wifeCode = acType == "5" ? storedTaxNo(entry.number)->wifeCode : salary.wifeCode;
    const bool loan = shownPayType(acType) == kLoanPayType;
    // A loan replaces only the row with the same category and loan account, so several loans can
    // exist side by side. Any other type keeps one row per type.
    if (loan)
        db.execute(
            "DELETE FROM tbl_Transaction WHERE fld_AcBank = ? AND fld_OriAcNo = ? AND fld_TxnAcNo = ? AND "
            "fld_AcType = ?",
            {bank, m_employee.acNo, number, acType});
    else
        db.execute("DELETE FROM tbl_Transaction WHERE fld_AcBank = ? AND fld_OriAcNo = ? AND fld_AcType = ?",
                   {bank, m_employee.acNo, acType});
    db.execute(
        "INSERT INTO tbl_Transaction(fld_AcType, fld_AcBank, fld_OriAcNo, fld_AcNo, fld_TxnAcNo, fld_EmpNo, "
        "fld_EmpName, fld_ICInd, fld_IDNo, fld_WifeCode, fld_CountryCode, fld_Amount1, fld_Amount2, "
        "fld_CrDate, fld_PayDesc, fld_PayRef, fld_MStatus) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {acType, bank, m_employee.acNo, salary.acNo, number, salary.empNo, upper(salary.empName),
         salary.icInd, salary.idNo, wifeCode, salary.country, entry.amount1, loan ? Money{} : entry.amount2,
         salary.crDate.value_or(std::string(10, ' ')), upper(salary.payDesc.value_or(kSalaryPayDesc)),
         upper(salary.payRef.value_or(m_context.coCode)), salary.status});
    // Runs after the insert, so a new spouse code from a tax number reaches all of the employee's
    // rows.
    alignEmployeeRows(db, m_employee, wifeCode, salary.status);
}

bool PaymentPanel::deleteRow(data::Database& db, const PaymentEntry& row) {
    const SalaryRow salary = salaryRowOf(m_db, m_employee);
    db.execute(
        "DELETE FROM tbl_Transaction WHERE fld_AcBank = ? AND fld_OriAcNo = ? AND fld_AcType = ? AND "
        "fld_TxnAcNo = ?",
        {upper(m_employee.bank), m_employee.acNo, row.acType, storedPayNumber(row.acType, row.number)});
    // changes() is read before alignEmployeeRows, whose update would otherwise replace the count.
    const bool deleted = db.changes() > 0;
    // Resets the spouse code to the salary row's value, since the deleted row may have set another
    // one.
    alignEmployeeRows(db, m_employee, salary.wifeCode, salary.status);
    return deleted;
}

} // namespace salvora::entry
