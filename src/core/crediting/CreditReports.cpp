/*
 * Builds the encryption reports, the summary, the payroll-instruction letter and the changes
 * report that go with a crediting file. For each kind, Sequence first totals that kind's lines in
 * tbl_Encrypt by account-type code. CreateRptRecords then empties tbl_EncRpt and copies the kind's
 * lines into it, and loadRows reads them back as rows bound to a layout. The totals of every kind
 * gather in one ReportTotals inside the CreditReportSet, which the summary and the letter read, so
 * the summary has to run after all kinds. Because tbl_EncRpt holds one kind at a time, staging and
 * loading must follow each other for each kind.
 */
#include "crediting/CreditReports.h"

#include "common/Error.h"
#include "crediting/CreditReportLayouts.h"
#include "crediting/FileStamp.h"
#include "data/ClsSalvora.h"
#include "data/Statement.h"
#include "data/Transaction.h"
#include "history/ChangeReview.h"
#include "report/layouts/InquiryHeader.h"
#include "rules/Format.h"
#include "rules/PaidAmount.h"
#include "rules/PaymentCategory.h"
#include "rules/Text.h"

#include <initializer_list>

namespace salvora::crediting {

using data::Value;
using session::Session;

namespace {

constexpr const char* kCountFormat = "#,###,##0";
constexpr const char* kAmountFormat = "#,###,###,##0.00";

// Counts use kCountFormat, which groups thousands and shows no decimals.
std::string count(std::int64_t value) {
    return formatWhole(value, kCountFormat);
}

// Amounts always show two decimals, whatever their size.
std::string amount(Money value) {
    return formatAmount(value, kAmountFormat);
}

// "?, ?" with the codes appended to the values.
std::string codeList(std::vector<Value>& values, const std::vector<std::string_view>& codes) {
    // Adds one placeholder per code and appends each code to values in the same order, so the list
    // must go into the SQL at the spot where those values fall among the bound ones. For example,
    // codes {"0", "2"} give "?, ?" and push "0" then "2". No codes give empty text and push
    // nothing.
    std::string text;
    for (const auto code : codes) {
        // No comma goes before the first placeholder, which is why the check is on text and not on
        // the loop position.
        text += text.empty() ? "?" : ", ?";
        values.emplace_back(std::string(code));
    }
    return text;
}

// How the lines of one kind are copied into tbl_EncRpt.
struct KindStaging {
    ReportKind kind;
    Category category;
    bool payableOnly; // only the staged lines that pay something
    // Whether fld_Amount2 is copied as well; it is left out of both column lists when false.
    bool amount2;
    // An empty string means no update; stageEmployeeLines tests only its first character.
    const char* wifeCodeFrom; // the tbl_Transaction column fld_WifeCode is set from, or none
};

// One entry per kind staged from employee lines. The Other kind is absent and has its own staging.
// Salary is the only kind that copies unpaid lines. Salary takes its spouse code from fld_MStatus
// and Tax from fld_WifeCode.
const std::array<KindStaging, 6> kEmployeeKinds = {{
    {ReportKind::Salary, Category::Salary, false, false, "fld_MStatus"},
    {ReportKind::Epf, Category::Epf, true, true, ""},
    {ReportKind::Socso, Category::Socso, true, true, ""},
    {ReportKind::Tax, Category::Tax, true, true, "fld_WifeCode"},
    {ReportKind::Loan, Category::Loan, true, false, ""},
    {ReportKind::Eis, Category::Eis, true, true, ""},
}};

void stageEmployeeLines(data::Database& db, const KindStaging& kind) {
    std::vector<Value> values;
    // The IN list's values are pushed before anything else, so its placeholders must come first in
    // the WHERE text.
    std::string where = "fld_AcType IN (" + codeList(values, typeCodes(kind.category)) + ")";
    if (kind.payableOnly)
        where += " AND " + payableCondition();
    // One list serves both INSERT and SELECT, so the columns always pair up by position.
    const std::string columns = std::string("fld_AcType, fld_AcBank, fld_OriAcNo, fld_TxnAcNo, fld_EmpNo, "
                                            "fld_EmpName, fld_Amount1, ") +
                                (kind.amount2 ? "fld_Amount2, " : "") +
                                "fld_CrDate, fld_IDNo, fld_WifeCode, fld_CountryCode";
    // The reports read tbl_EncRpt back by fld_RecNo, which CreateRptRecords resets before staging,
    // so this ORDER BY (name, account, bank) decides the order of the printed lines.
    db.execute("INSERT INTO tbl_EncRpt (" + columns + ") SELECT " + columns + " FROM tbl_Encrypt WHERE " +
                   where + " ORDER BY fld_EmpName, fld_TxnAcNo, fld_AcBank",
               values);
    // Kinds without a source column stop here, so their fld_WifeCode stays as copied and
    // fld_StsDesc stays unset.
    if (!*kind.wifeCodeFrom)
        return;
    // Rows without a matching tbl_Transaction line on all four keys are not updated and keep the
    // copied fld_WifeCode.
    db.execute(std::string("UPDATE tbl_EncRpt SET fld_WifeCode = t.") + kind.wifeCodeFrom +
               " FROM tbl_Transaction AS t WHERE t.fld_AcType = tbl_EncRpt.fld_AcType AND "
               "t.fld_AcBank = tbl_EncRpt.fld_AcBank AND t.fld_OriAcNo = tbl_EncRpt.fld_OriAcNo AND "
               "t.fld_TxnAcNo = tbl_EncRpt.fld_TxnAcNo");
    // Touches every staged row, which is fine because tbl_EncRpt holds only this kind. Code "0"
    // gives SINGLE. Any other code, including NULL (the comparison is then unknown), gives
    // MARRIED.
    db.execute("UPDATE tbl_EncRpt SET fld_StsDesc = CASE WHEN fld_WifeCode = ? THEN ? ELSE ? END",
               {"0", "SINGLE", "MARRIED"});
}

// Only lines that pay more than zero are copied, and the payment description goes into
// fld_StsDesc. There is no spouse-code step for these lines.
void stageOtherLines(data::Database& db) {
    std::vector<Value> values;
    const auto codes = codeList(values, typeCodes(Category::Other));
    // The zero amount is pushed after the codes because its placeholder follows the IN list.
    values.emplace_back(Money());
    db.execute("INSERT INTO tbl_EncRpt (fld_AcType, fld_TxnAcNo, fld_Amount1, fld_CrDate, fld_StsDesc) "
               "SELECT fld_AcType, fld_TxnAcNo, fld_Amount1, fld_CrDate, fld_PayDesc FROM tbl_Encrypt "
               "WHERE fld_AcType IN (" +
                   codes + ") AND fld_Amount1 > ? ORDER BY fld_AcType, fld_TxnAcNo",
               values);
}

// Report cells: amounts become money, other numbers whole numbers.
bool isAmountColumn(const std::string& column) {
    // The comparison ignores case, so a driver that reports column names in another case still
    // gets money cells.
    for (const char* name : {"fld_Amount1", "fld_Amount2", "fld_TotAmt"})
        if (upper(column) == upper(name))
            return true;
    return false;
}

// NULL becomes an empty cell. Integers in an amount column become money, and other integers stay
// whole numbers, e.g. fld_RecNo. Every other value is shown as text.
report::Value reportValue(const std::string& column, const Value& value) {
    if (value.isNull())
        return std::monostate{};
    if (value.isInteger())
        return isAmountColumn(column) ? report::Value(value.money()) : report::Value(value.integer());
    return value.text();
}

// Column names come from the statement itself, so the row set matches whatever the SELECT returns.
// No rows give a set with columns only.
report::RowSet loadRows(const data::ClsSalvora& db, const std::string& sql,
                        const std::vector<Value>& values = {}) {
    // The connection stays in scope while the statement steps through its rows.
    auto connection = db.getConnection();
    data::Statement statement(connection, sql);
    statement.bind(values);
    std::vector<std::string> columns;
    for (int i = 0; i < statement.columnCount(); ++i)
        columns.push_back(statement.columnName(i));
    report::RowSet rows(columns);
    while (statement.step()) {
        std::vector<report::Value> row;
        for (int i = 0; i < statement.columnCount(); ++i)
            row.push_back(reportValue(columns[static_cast<std::size_t>(i)], statement.column(i)));
        rows.addRow(std::move(row));
    }
    return rows;
}

// Counts and sums every line of the codes in tbl_Encrypt, not just the staged ones. For
// payable-only kinds, the footer count can therefore exceed the listed lines. iif turns a NULL sum
// (no lines) or a sum of zero or less into 0.
GroupTotals groupTotals(const data::ClsSalvora& db, const std::vector<std::string_view>& codes) {
    std::vector<Value> values;
    const auto list = codeList(values, codes);
    auto set = db.returnRS("SELECT count(*) AS n, iif(sum(fld_Amount1) > 0, sum(fld_Amount1), 0) AS a1, "
                           "iif(sum(fld_Amount2) > 0, sum(fld_Amount2), 0) AS a2 FROM tbl_Encrypt "
                           "WHERE fld_AcType IN (" +
                               list + ")",
                           values);
    return {set.field("n").integer(), set.field("a1").money(), set.field("a2").money()};
}

// Same totals, for all the type codes of a category.
GroupTotals groupTotals(const data::ClsSalvora& db, Category category) {
    return groupTotals(db, typeCodes(category));
}

// A failure that has been shown to the user; it ends the sequence.
struct Shown {};

// Returns the staged line count. Any std::exception is shown once as a critical dialog and then
// rethrown as Shown, so callers higher up do not show it again.
std::int64_t stageReport(const data::ClsSalvora& db, ReportKind kind, Dialogs& dialogs) {
    try {
        return CreateRptRecords(db, kind);
    } catch (const std::exception& e) {
        dialogs.show(Icon::Critical, errorText(kCreateRptRecordsErrorPrefix, e));
        throw Shown{};
    }
}

// Company rows come from tbl_Identity. Failures are shown, then rethrown as Shown, as in
// stageReport.
report::RowSet companyRows(const data::ClsSalvora& db, Dialogs& dialogs) {
    try {
        return CreateCompRec(db);
    } catch (const std::exception& e) {
        dialogs.show(Icon::Critical, errorText(kCreateCompRecErrorPrefix, e));
        throw Shown{};
    }
}

// The printed date is the session's current date followed by the caller's print time.
void setCompanyHeader(report::Report& report, const Session& session, const CreditReportInputs& inputs) {
    report.setCaption("Section2", "lblCoNo", session.strCoCode);
    report.setCaption("Section2", "lblCoName", session.strCoName);
    report.setCaption("Section2", "lblDt", session.strCurDate + " " + inputs.printTime);
    report.setCaption("Section2", "lblPIC", session.strCoPIC);
    report.setCaption("Section2", "lblTelNo", session.strCoTel);
}

std::string documentTitle(const std::string& title, const Session& session) {
    return report::documentTitle(title, session.strCoCode, session.strCurDate);
}

// Reading in fld_RecNo order keeps the order the staging INSERT gave the rows.
const std::string kListingRows =
    "SELECT fld_RecNo, fld_AcType, fld_AcBank, fld_OriAcNo, fld_TxnAcNo, fld_EmpNo, "
    "fld_EmpName, fld_Amount1, fld_Amount2, fld_CrDate, fld_IDNo, fld_WifeCode, "
    "fld_CountryCode, fld_StsDesc FROM tbl_EncRpt ORDER BY fld_RecNo";

// An encryption report bound to the lines of tbl_EncRpt, its company block and control total set.
report::Report listingReport(report::ReportLayout layout, report::RowSet rows, const Session& session,
                             const CreditReportInputs& inputs) {
    report::Report report(std::move(layout));
    report.bind(std::move(rows));
    setCompanyHeader(report, session, inputs);
    // The control total is printed as a plain integer, with no grouping.
    report.setCaption("Section3", "lblHashTotal", std::to_string(inputs.hashTotal));
    return report;
}

// The employer EPF number is left-padded to 19 characters, both in the reports and in the summary.
std::string employerEpf(const Session& session) {
    return lpad(session.strCoEPF, 19);
}

// Each number is prefixed with "E" and left-padded to 10 characters, with between placed in the
// middle. The summary passes "(HQ)/ " and the tax report "(HQ) / ".
std::string employerTax(const Session& session, const char* between) {
    return "E" + lpad(session.strCoTaxHQ, 10) + between + "E" + lpad(session.strCoTax, 10);
}

// What the deduction report shows for one kind.
struct DeductionReport {
    ReportKind kind;
    Category category;
    const char* fileStem;
    const char* title;
    const char* txnNo;
    const char* monthCaption;
    // Selects which month input of CreditReportInputs goes after monthCaption.
    std::string CreditReportInputs::*month;
    // The table's captureless lambdas convert to this plain function pointer.
    std::string (*employerRef)(const Session&);
    // Null for Tax and EIS, so those titles never get the first-time suffix.
    std::string Session::*firstTimeMode; // the mode that adds the first-time-registration suffix
    // Tax clears Label5 with an empty string, which differs from null: null leaves the layout's
    // own text.
    std::array<const char*, 3> headings; // Label5, Label3, Label4; null keeps the layout's own
    // Where in ReportTotals this kind's totals are stored.
    GroupTotals ReportTotals::*totals;
};

// The entries' order is the order in which the deduction reports are built and added.
const std::array<DeductionReport, 4> kDeductionReports = {{
    {ReportKind::Epf,
     Category::Epf,
     "EncryptionReport-EPF",
     "ENCRYPTION REPORT - EPF",
     "EPF NO.",
     "CONTRIBUTION MTH : ",
     &CreditReportInputs::epfMonth,
     [](const Session& s) { return "EMPLOYER EPF NO. : " + employerEpf(s); },
     &Session::strEPFMode,
     {nullptr, nullptr, nullptr},
     &ReportTotals::epf},
    {ReportKind::Socso,
     Category::Socso,
     "EncryptionReport-SOCSO",
     "ENCRYPTION REPORT - SOCSO",
     "SOCSO NO.",
     "CONTRIBUTION MTH : ",
     &CreditReportInputs::socsoMonth,
     [](const Session& s) { return "EMPLOYER SOCSO NO. : " + rpad(s.strCoSocso, 12); },
     &Session::strSocsoMode,
     {nullptr, nullptr, nullptr},
     &ReportTotals::socso},
    {ReportKind::Tax,
     Category::Tax,
     "EncryptionReport-IncomeTax",
     "ENCRYPTION REPORT - INCOME TAX",
     "INCOME TAX NO.",
     "DEDUCTION MTH : ",
     &CreditReportInputs::taxMonth,
     [](const Session& s) { return "EMPLOYER TAX NO. : " + employerTax(s, "(HQ) / "); },
     nullptr,
     {"", "PCB", "CP38"},
     &ReportTotals::tax},
    {ReportKind::Eis,
     Category::Eis,
     "EncryptionReport-EIS",
     "ENCRYPTION REPORT - EIS",
     "EIS NO.",
     "CONTRIBUTION MTH : ",
     &CreditReportInputs::eisMonth,
     [](const Session& s) { return "EMPLOYER EIS NO. : " + rpad(s.strCoSocso, 12); },
     nullptr,
     {"CONTRIBUTION", "EMP'YEE", "EMP'YER"},
     &ReportTotals::eis},
}};

// Income-tax numbers are shown with the spouse code in parentheses.
const std::string kDeductionRows = "SELECT fld_RecNo, fld_AcType, fld_AcBank, fld_OriAcNo, CASE WHEN "
                                   "fld_AcType = ? THEN fld_TxnAcNo || '(' || "
                                   "fld_WifeCode || ')' ELSE fld_TxnAcNo END AS fld_TxnAcNo, fld_EmpNo, "
                                   "fld_EmpName, fld_Amount1, fld_Amount2, "
                                   "fld_CrDate, fld_IDNo, fld_WifeCode, fld_CountryCode, fld_StsDesc, "
                                   "fld_Amount1 + fld_Amount2 AS fld_TotAmt "
                                   "FROM tbl_EncRpt ORDER BY fld_RecNo";

// Keeps references to the database, session, inputs and dialogs, so all of them must outlive it.
// Each method adds at most one report to m_result. The kind methods store the totals that
// summary() reads.
class Sequence {
public:
    Sequence(const data::ClsSalvora& db, const Session& session, const CreditReportInputs& inputs,
             Dialogs& dialogs)
        : m_db(db), m_session(session), m_inputs(inputs), m_dialogs(dialogs) {}

    void salary();
    void deduction(const DeductionReport& kind);
    void loans();
    void otherPayments();
    void summary();

    // Returns a reference so the caller can clear complete and move the set out.
    CreditReportSet& result() { return m_result; }

private:
    // The document title adds the company code and current date. Reports stay in the order they
    // were added.
    void add(std::string title, std::string fileStem, report::Report report) {
        report.setTitle(documentTitle(title, m_session));
        m_result.reports.push_back({std::move(title), std::move(fileStem), std::move(report)});
    }
    // Trimmed here, whereas the SOCSO and EIS deduction reports right-pad the same number to 12.
    std::string employerSocso() const { return trim(m_session.strCoSocso); }

    const data::ClsSalvora& m_db;
    const Session& m_session;
    const CreditReportInputs& m_inputs;
    Dialogs& m_dialogs;
    CreditReportSet m_result;
};

// The three salary totals are stored before staging, so the summary shows them even when no salary
// lines are staged. The own-bank and giro totals take separate type codes.
void Sequence::salary() {
    auto& totals = m_result.totals;
    totals.salaryOwnBank = groupTotals(m_db, {"0", "2"});
    totals.salaryGiro = groupTotals(m_db, {"1"});
    totals.salary = groupTotals(m_db, Category::Salary);
    // Zero staged lines means no salary report, and the sequence goes on.
    if (stageReport(m_db, ReportKind::Salary, m_dialogs) == 0)
        return;
    auto report = listingReport(salaryReportLayout(), loadRows(m_db, kListingRows), m_session, m_inputs);
    report.setCaption("Section5", "lblRecCnt", count(totals.salary.count));
    report.setCaption("Section5", "lblSalaryTot", amount(totals.salary.amount1));
    add("Encryption Report - Salary", "EncryptionReport-Salary", std::move(report));
}

// Unlike salary, the totals are stored only when lines were staged. A kind with no lines leaves
// its slot in m_result.totals as it was.
void Sequence::deduction(const DeductionReport& kind) {
    const auto totals = groupTotals(m_db, kind.category);
    if (stageReport(m_db, kind.kind, m_dialogs) == 0)
        return;
    m_result.totals.*kind.totals = totals;
    // A kind without a mode member is never first-time, whatever the session says.
    const bool firstTime = kind.firstTimeMode && isYes(m_session.*kind.firstTimeMode);
    auto report =
        listingReport(deductionReportLayout(), loadRows(m_db, kDeductionRows, {"5"}), m_session, m_inputs);
    // The suffixed title is both the report caption and the document title passed to add.
    const std::string title = std::string(kind.title) + (firstTime ? " (FIRST TIME REGISTRATION)" : "");
    report.setCaption("Section2", "lblRptTitle", title);
    report.setCaption("Section2", "lblTxnNo", kind.txnNo);
    // For example, EPF shows "CONTRIBUTION MTH : " followed by the trimmed epfMonth.
    report.setCaption("Section2", "Label2", kind.monthCaption + trim(m_inputs.*kind.month));
    report.setCaption("Section2", "lblCoRef", kind.employerRef(m_session));
    // Label names pair by index with kind.headings.
    const std::array<const char*, 3> headingLabels{"Label5", "Label3", "Label4"};
    for (std::size_t i = 0; i < headingLabels.size(); ++i)
        if (kind.headings[i])
            report.setCaption("Section2", headingLabels[i], kind.headings[i]);
    report.setCaption("Section5", "lblRecCnt", count(totals.count));
    report.setCaption("Section5", "lblAmt1Tot", amount(totals.amount1));
    report.setCaption("Section5", "lblAmt2Tot", amount(totals.amount2));
    report.setCaption("Section5", "lblAmtTot", amount(totals.total()));
    add(title, kind.fileStem, std::move(report));
}

// Loans show only fld_Amount1 totals, because their staging does not copy fld_Amount2.
void Sequence::loans() {
    const auto totals = groupTotals(m_db, Category::Loan);
    if (stageReport(m_db, ReportKind::Loan, m_dialogs) == 0)
        return;
    m_result.totals.loan = totals;
    auto report = listingReport(loanReportLayout(), loadRows(m_db, kListingRows), m_session, m_inputs);
    report.setCaption("Section5", "lblRecCnt", count(totals.count));
    report.setCaption("Section5", "lblAmt1Tot", amount(totals.amount1));
    add("Encryption Report - Loans Repayment", "EncryptionReport-Loans", std::move(report));
}

// Other payments are headed with the employer EPF number, as the EPF report is.
void Sequence::otherPayments() {
    const auto totals = groupTotals(m_db, Category::Other);
    if (stageReport(m_db, ReportKind::Other, m_dialogs) == 0)
        return;
    m_result.totals.other = totals;
    auto report =
        listingReport(otherPaymentReportLayout(), loadRows(m_db, kListingRows), m_session, m_inputs);
    report.setCaption("Section2", "lblCoRef", "EMPLOYER EPF NO. : " + employerEpf(m_session));
    report.setCaption("Section5", "lblRecCnt", count(totals.count));
    report.setCaption("Section5", "lblAmt1Tot", amount(totals.amount1));
    add("Encryption Report - Other Payment", "EncryptionReport-OtherPayment", std::move(report));
}

// "(" + month + the ending of a body's first-time registration.
std::string registrationLine(const char* body, const std::string& month, const std::string& mode,
                             const std::string& active) {
    // With month M: mode not yes gives "EPF (M)". Mode yes and active yes gives "EPF (M) - FIRST
    // TIME REGISTRATION". Mode yes and active not yes gives "EPF (M) - NOT ACTIVATED".
    std::string ending = ")";
    if (isYes(mode))
        ending = isYes(active) ? ") - FIRST TIME REGISTRATION" : ") - NOT ACTIVATED";
    return std::string(body) + " (" + month + ending;
}

// Binds the company rows, not tbl_EncRpt, and sets every figure as a Section5 caption from the
// totals gathered so far. EIS gets no registration line. Income tax only notes NOT ACTIVATED.
void Sequence::summary() {
    const auto& totals = m_result.totals;
    report::Report report(summaryReportLayout());
    report.bind(companyRows(m_db, m_dialogs));
    setCompanyHeader(report, m_session, m_inputs);
    const std::vector<std::pair<const char*, std::string>> captions{
        {"lblSalRec", count(totals.salaryOwnBank.count)},
        {"lblSalAmt", amount(totals.salaryOwnBank.amount1)},
        {"lblSalIBGRec", count(totals.salaryGiro.count)},
        {"lblSalIBGAmt", amount(totals.salaryGiro.amount1)},
        {"lblEPF", registrationLine("EPF", m_inputs.epfMonth, m_session.strEPFMode, m_session.strActEPF)},
        {"lblEPFRef", employerEpf(m_session)},
        {"lblEPFRec", count(totals.epf.count)},
        {"lblEPFAmt", amount(totals.epf.total())},
        {"lblSocso",
         registrationLine("SOCSO", m_inputs.socsoMonth, m_session.strSocsoMode, m_session.strActSocso)},
        {"lblSocsoRef", employerSocso()},
        {"lblSocsoRec", count(totals.socso.count)},
        {"lblSocsoAmt", amount(totals.socso.total())},
        {"lblEISRef", employerSocso()},
        {"lblEISRec", count(totals.eis.count)},
        {"lblEISAmt", amount(totals.eis.total())},
        {"lblTax",
         "INCOME TAX (" + m_inputs.taxMonth + ")" + (isYes(m_session.strActTax) ? "" : " - NOT ACTIVATED")},
        {"lblTaxRef", employerTax(m_session, "(HQ)/ ")},
        {"lblTaxRec", count(totals.tax.count)},
        {"lblTaxAmt", amount(totals.tax.total())},
        {"lblLoanRec", count(totals.loan.count)},
        {"lblLoanAmt", amount(totals.loan.amount1)},
        {"lblOthRec", count(totals.other.count)},
        {"lblOthAmt", amount(totals.other.amount1)},
        {"lblTotSum", amount(grossTotal(totals))},
        {"lblNettTotal", amount(nettTotal(totals, m_session))},
        {"lblHashTotal", std::to_string(m_inputs.hashTotal)},
        {"lblRecordCounts", m_inputs.recordCounts},
        {"qrFileStamp", m_inputs.fileStamp},
        {"lblFileStamp", m_inputs.fileStamp},
    };
    for (const auto& [name, caption] : captions)
        report.setCaption("Section5", name, caption);
    add("Summary of Encrypted Records", "SummaryOfEncryptedRecords", std::move(report));
}

} // namespace

// tbl_EncRpt is emptied and its numbering reset before the transaction opens. Other goes through
// stageOtherLines and the employee kinds through their table entry. A kind found in neither leaves
// the table empty, so the call returns 0.
std::int64_t CreateRptRecords(const data::ClsSalvora& db, ReportKind kind) {
    db.deleteAllAndResetAutoNum("tbl_EncRpt");
    auto connection = db.getConnection();
    data::Transaction transaction(connection);
    if (kind == ReportKind::Other)
        stageOtherLines(connection);
    for (const auto& staging : kEmployeeKinds)
        if (staging.kind == kind)
            stageEmployeeLines(connection, staging);
    // The count is taken inside the transaction, before commit, so it covers exactly the rows just
    // staged.
    const auto lines = data::firstInteger(connection, "SELECT count(*) FROM tbl_EncRpt");
    transaction.commit();
    return lines;
}

report::RowSet CreateCompRec(const data::ClsSalvora& db) {
    return loadRows(db, "SELECT * FROM tbl_Identity");
}

// Salary counts as its own-bank plus giro amounts rather than totals.salary. EPF, SOCSO, tax and
// EIS include both amounts through total(). Loans and other payments add fld_Amount1 only.
Money grossTotal(const ReportTotals& totals) {
    return totals.salaryOwnBank.amount1 + totals.salaryGiro.amount1 + totals.epf.total() +
           totals.socso.total() + totals.tax.total() + totals.loan.amount1 + totals.eis.total() +
           totals.other.amount1;
}

// Passes the gross total with the EPF and SOCSO totals and whether each is in first-time mode, for
// payableTotal to work out what is paid.
Money nettTotal(const ReportTotals& totals, const Session& session) {
    return payableTotal(grossTotal(totals), totals.epf.total(), isYes(session.strEPFMode),
                        totals.socso.total(), isYes(session.strSocsoMode));
}

// Order matters: the letter pairs these marks by index with its label list. Salary is marked on a
// non-zero amount and the other kinds on a count above zero. EPF and SOCSO are not marked in
// first-time mode.
std::array<std::string, 7> includedMarks(const ReportTotals& totals, const Session& session) {
    const auto mark = [](bool included) { return std::string(included ? "X" : ""); };
    return {
        mark(!totals.salary.amount1.isZero()),
        mark(totals.epf.count > 0 && !isYes(session.strEPFMode)),
        mark(totals.socso.count > 0 && !isYes(session.strSocsoMode)),
        mark(totals.tax.count > 0),
        mark(totals.eis.count > 0),
        mark(totals.loan.count > 0),
        mark(totals.other.count > 0),
    };
}

// Drops the first character of the stamp's text.
std::string reportTime() {
    // The stamp's own AM/PM, whatever the machine's locale calls them.
    return report::PrintStamp::now({}).text().substr(1);
}

// Builds salary, the four deductions, loans, other payments and then the summary. Any failure
// stops the rest, but the reports already built are kept and complete is set to false. Errors not
// yet shown get their own dialog here.
CreditReportSet encryptionReports(const data::ClsSalvora& db, const Session& session,
                                  const CreditReportInputs& inputs, Dialogs& dialogs) {
    Sequence sequence(db, session, inputs, dialogs);
    try {
        sequence.salary();
        for (const auto& kind : kDeductionReports)
            sequence.deduction(kind);
        sequence.loans();
        sequence.otherPayments();
        sequence.summary();
    } catch (const Shown&) {
        sequence.result().complete = false;
    } catch (const std::exception& e) {
        dialogs.show(Icon::Critical, errorText(kProceedErrorPrefix, e));
        sequence.result().complete = false;
    }
    return std::move(sequence.result());
}

// The totals come from the caller, such as those of an earlier encryptionReports run, and nothing
// is staged here. A Shown failure is already on screen, so it is swallowed. Either failure returns
// nullopt.
std::optional<CreditReport> payrollInstructionLetter(const data::ClsSalvora& db, const Session& session,
                                                     const CreditReportInputs& inputs,
                                                     const ReportTotals& totals, Dialogs& dialogs) {
    try {
        report::Report report(letterLayout());
        report.bind(companyRows(db, dialogs));
        report.setCaption("Section2", "lblCoNo", session.strCoCode);
        report.setCaption("Section2", "lblCoName", session.strCoName);
        const auto marks = includedMarks(totals, session);
        // Same order as includedMarks: salary, EPF, SOCSO, tax, EIS, loan, other.
        const std::array<const char*, 7> markLabels{"Label19", "Label24", "Label27", "Label28",
                                                    "Label48", "Label29", "Label26"};
        for (std::size_t i = 0; i < marks.size(); ++i)
            report.setCaption("Section1", markLabels[i], marks[i]);
        const std::vector<std::pair<const char*, std::string>> captions{
            {"lblCrDate", inputs.crDate},
            {"lblCoAcNo", session.strOriCoAcNo},
            {"lblHashTotal", std::to_string(inputs.hashTotal)},
            {"lblRecordCounts", inputs.recordCounts},
            {"lblTotamt", amount(nettTotal(totals, session))},
            {"lblPIC", session.strCoPIC},
            {"lblTelNo", session.strCoTel},
            {"qrFileStamp", inputs.fileStamp},
            {"lblFileStamp", inputs.fileStamp},
        };
        for (const auto& [name, caption] : captions)
            report.setCaption("Section1", name, caption);
        const std::string title = "Letter of Payroll Instruction";
        report.setTitle(documentTitle(title, session));
        return CreditReport{title, "LetterOfPayrollInstruction", std::move(report)};
    } catch (const Shown&) {
    } catch (const std::exception& e) {
        dialogs.show(Icon::Critical, errorText(kProceedErrorPrefix, e));
    }
    return std::nullopt;
}

namespace {

// Records are numbered from 1 in the order of review.changes.
report::RowSet changeRows(const history::ChangeReview& review) {
    report::RowSet rows(
        {"fld_RecNo", "fld_Change", "fld_EmpNo", "fld_EmpName", "fld_What", "fld_Before", "fld_After"});
    std::int64_t recNo = 0;
    for (const auto& change : review.changes)
        rows.addRow({++recNo, history::changeCaption(change.kind), change.empNo, change.empName, change.what,
                     change.before, change.after});
    return rows;
}

} // namespace

CreditReport changesReport(const history::ChangeReview& review, const Session& session,
                           const std::string& printTime) {
    report::Report report(changesReportLayout());
    report.bind(changeRows(review));
    // Fresh inputs used only to carry the print time into the company header.
    CreditReportInputs inputs;
    inputs.printTime = printTime;
    setCompanyHeader(report, session, inputs);
    report.setCaption("Section2", "lblLastFile",
                      "LAST CREDITING FILE : " + review.lastFileName +
                          "  CREDITING DATE : " + review.lastCrDate);
    report.setCaption("Section5", "lblChangeCnt", count(static_cast<std::int64_t>(review.changes.size())));
    // Category indexes line up with review.totals and with the numbered labels, e.g. index 2 fills
    // lblTotCaption2, lblTotThen2 and lblTotNow2.
    for (int i = 0; i < kCategoryCount; ++i) {
        const auto n = std::to_string(i);
        const auto& totals = review.totals[static_cast<std::size_t>(i)];
        report.setCaption("Section5", "lblTotCaption" + n,
                          upper(history::categoryName(static_cast<Category>(i))));
        report.setCaption("Section5", "lblTotThen" + n, amount(totals.then));
        report.setCaption("Section5", "lblTotNow" + n, amount(totals.now));
    }
    report.setTitle(documentTitle(history::kChangesTitle, session));
    return {history::kChangesTitle, "ChangesSinceLastFile", std::move(report)};
}

} // namespace salvora::crediting
