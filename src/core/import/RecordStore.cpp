/*
 * Turns records that passed their checks into tbl_Transaction rows held in memory, then writes
 * them in one pass. AddData handles the earlier layout, filling fixed values for what it lacks and
 * leaving out the second amount. AddDataD handles the current layout, checking load ceilings,
 * amounts, account or loan type and the crediting date before it builds the row. Both refuse
 * without adding anything, so m_rows holds only accepted records in file order. store inserts them
 * through one prepared statement, with the company reference and a fixed payment description.
 */
#include "import/RecordStore.h"

#include "data/Database.h"
#include "data/Statement.h"
#include "import/PayrollRecord.h"
#include "import/RecordChecks.h"
#include "rules/AccountNo.h"
#include "rules/Statutory.h"
#include "rules/Text.h"
#include "rules/Windows1252.h"

#include <map>
#include <optional>

namespace salvora::payroll {

namespace {

constexpr const char* kInsertSql =
    "INSERT INTO tbl_Transaction(fld_AcType, fld_AcBank, fld_OriAcNo, fld_AcNo, fld_CrDate, fld_TxnAcNo, "
    "fld_EmpNo, fld_EmpName, fld_ICInd, fld_IDNo, fld_CountryCode, fld_WifeCode, fld_MStatus, fld_Amount1, "
    "fld_Amount2, fld_PayDesc, fld_PayRef) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

constexpr const char* kPayDesc = "SALARY PAYMENT";
constexpr const char* kNoStaffId = "0000000000";
// The width the company name is padded to for fld_PayRef.
constexpr std::size_t kReferenceLength = 20;
// The limit is inclusive: a crediting date 180 days after today is accepted, and 181 days is
// refused.
constexpr long long kCreditingWindowDays = 180;

// What a blank field of the current layout is stored as.
const std::string kBlankName(39, ' ');
const std::string kBlankIdType(1, ' ');
const std::string kBlankIdNo(20, ' ');
const std::string kBlankCountry(2, ' ');
const std::string kBlankMStatus(1, ' ');
const std::string kBlankPayee(9, ' ');

Outcome refuse(std::string text, Icon icon = Icon::Critical) {
    return Outcome::fail(std::move(text), icon);
}

// A free-text field as stored: upper case, UTF-8; the fill value when blank.
std::string storedText(const std::string& field, const std::string& fill) {
    // The text is upper-cased as Windows-1252 before the UTF-8 conversion, so letters of that code
    // page are upper-cased too.
    return field.empty() ? fill : utf8(windows1252::toUpper(field));
}

struct LoadLimit {
    Contribution kind;
    const char* message;
};

const std::map<std::string, LoadLimit, std::less<>>& loadLimits() {
    static const std::map<std::string, LoadLimit, std::less<>> table = {
        {"E", {Contribution::Epf, "The total EPF contribution amount exceeded the allowable limit for "}},
        {"C", {Contribution::Socso, "The total SOCSO contribution amount exceeded the allowable limit for "}},
        {"I", {Contribution::Eis, "The total EIS contribution amount exceeded the allowable limit for "}},
        {"T", {Contribution::Tax, "The total Tax Deduction amount exceeded the allowable limit for "}},
        {"L", {Contribution::Loan, "The total Loan Repayment amount exceeded the allowable limit for "}},
    };
    return table;
}

// The ceiling of a line as loaded; EPF needs its employer share and stays strictly below its ceiling.
bool withinLoadLimit(const std::string& indicator, Money amount1, Money amount2,
                     const ContributionLimits& limits) {
    // at() relies on the caller, loadAmounts, having checked that the indicator is in the table.
    const LoadLimit& rule = loadLimits().at(indicator);
    if (rule.kind == Contribution::Loan)
        return limits.withinLimit(rule.kind, amount1);
    if (rule.kind == Contribution::Epf)
        return !amount2.isZero() && amount1 + amount2 < limits.limit(rule.kind);
    return limits.withinLimit(rule.kind, amount1 + amount2);
}

const std::map<std::string, std::string, std::less<>>& statutoryTypes() {
    static const std::map<std::string, std::string, std::less<>> table = {
        {"E", "3"}, {"C", "4"}, {"I", "A"}, {"T", "5"}};
    return table;
}

// Other banks give "1". Issuing-bank accounts give "2" when they are 16 characters long and "0"
// otherwise, which after checkSalary means 13.
std::string salaryType(const CurrentRecord& r) {
    if (r.bankCode() != kIssuingBank)
        return "1";
    return r.account.size() == 16 ? "2" : "0";
}

// The fld_TxnAcNo and fld_WifeCode of a record.
StoredTaxNo payeeAndSpouseCode(const CurrentRecord& r) {
    // Salary rows use their own account as the transaction account; every other kind uses the
    // payee field.
    const std::string payee = windows1252::toUpper(r.indicator == "S" ? r.account : r.payee);
    if (r.indicator == "T")
        return storedTaxNo(utf8(payee)).value_or(StoredTaxNo{"00000000000000", "0"});
    if (payee.empty())
        return {kBlankPayee, "0"};
    // The spouse code is the payee's last character, so payee "123456789" gives "9". The payee is
    // non-empty here, so substr has a valid start.
    return {utf8(payee), utf8(payee.substr(payee.size() - 1))};
}

std::string internalAccount(const CurrentRecord& r) {
    // Only 13-character issuing-bank accounts take their internal deposit form, and they keep the
    // file's account when that form is absent. Every account is left-padded to 18.
    if (r.bankCode() == kIssuingBank && r.account.size() == 13)
        return lpad(depositInternalForm(r.account).value_or(r.account), 18);
    return lpad(r.account, 18);
}

// The amounts as stored: within their ceiling, EPF rounded up to whole ringgit, the second amount of
// salary and loan rows 0, none below 0.
Outcome loadAmounts(const CurrentRecord& r, const ContributionLimits& limits, Money& amount1,
                    Money& amount2) {
    // Both amounts parse, since the record passed validateTxtFileD before reaching the store.
    amount1 = *fileAmount(r.amount1);
    amount2 = *fileAmount(r.amount2);
    // Ceilings are tested on the amounts as written, before zeroing and rounding; salary rows have
    // no ceiling here.
    if (loadLimits().contains(r.indicator) && !withinLoadLimit(r.indicator, amount1, amount2, limits))
        return refuse(loadLimits().at(r.indicator).message + utf8(r.account));
    // This zeroing comes before the sign test, so a negative second amount on a salary or loan row
    // is dropped rather than refused.
    if (r.indicator == "S" || r.indicator == "L")
        amount2 = Money();
    // Refused as the file writes them: rounding up would turn an EPF share of -0.40 into 0.00.
    if (amount1 < Money() || amount2 < Money())
        return refuse("Invalid Salary Amount for" + utf8(r.account), Icon::Exclamation);
    if (r.indicator == "E") {
        // This applies to EPF rows only: 123.40 is stored as 124.00.
        amount1 = amount1.roundedUpToRinggit();
        amount2 = amount2.roundedUpToRinggit();
    }
    return Outcome::pass();
}

// fld_AcType: by the salary account for salary rows (whose issuing-bank account is checked), by the
// loan category for loans.
Outcome rowType(const CurrentRecord& r, std::string& type) {
    if (r.indicator == "S") {
        const std::string account = utf8(r.account);
        // A 13-character issuing-bank account must have an internal deposit form, and any other
        // length must be all digits. Other banks' accounts are not tested here.
        if (r.bankCode() == kIssuingBank &&
            (r.account.size() == 13 ? !depositInternalForm(account) : !isDigits(account)))
            return refuse("Invalid Orvane Account No.: " + account);
        type = salaryType(r);
        return Outcome::pass();
    }
    if (r.indicator == "L") {
        // Only loan payees of 13 or 14 characters are looked up; any other length is refused as an
        // invalid loan account.
        const auto category =
            r.payee.size() == 13 || r.payee.size() == 14 ? loanCategory(r.payee) : std::nullopt;
        if (!category)
            return refuse("Invalid Loan Account No.: " + utf8(r.payee));
        type = *category;
        return Outcome::pass();
    }
    type = statutoryTypes().at(r.indicator);
    return Outcome::pass();
}

} // namespace

Outcome creditingDate(std::string_view yyyymmdd, const std::string& account, const Date& today,
                      std::string& stored) {
    // stored is cleared first, so a refusal or a blank date leaves it empty.
    const std::string text = trim(yyyymmdd);
    stored.clear();
    if (text.empty())
        return Outcome::pass();
    // Reorders YYYYMMDD into DD/MM/YYYY for parseDate; the std::min clamps keep substr from
    // throwing out_of_range on text shorter than eight characters.
    const std::string ddmmyyyy = text.substr(std::min<std::size_t>(6, text.size()), 2) + "/" +
                                 text.substr(std::min<std::size_t>(4, text.size()), 2) + "/" +
                                 text.substr(0, 4);
    const auto date = parseDate(ddmmyyyy);
    if (!date)
        return refuse("Invalid Crediting Date for " + account, Icon::Exclamation);
    // A date equal to today passes; only earlier dates are refused.
    if (*date < today)
        return refuse("Invalid crediting date! Crediting date must be later than today's date.",
                      Icon::Exclamation);
    if (daysBetween(today, *date) > kCreditingWindowDays)
        return refuse("Invalid crediting date! Crediting date must be less than 6 months from today's date.",
                      Icon::Exclamation);
    stored = ddmmyyyy;
    return Outcome::pass();
}

RecordStore::RecordStore(const Date& today, std::string_view companyName, const ContributionLimits& limits)
    : m_today(today), m_reference(trim(rpad(upper(trim(companyName)), kReferenceLength))), m_limits(limits) {}

Outcome RecordStore::AddData(std::string_view text) {
    const PayrollRecord record(text);
    const std::string account = utf8(record.raw(earlier::kAccount));
    const auto internal = depositInternalForm(account);
    // In the earlier layout, an account with no internal deposit form is refused before anything
    // else is read.
    if (!internal)
        return refuse("Invalid Bank Account No.: " + account);
    const Money amount = *fileAmount(record.raw(earlier::kAmount));
    // A negative salary would load and then never be paid, without a word: refused as in the current
    // layout.
    if (amount < Money())
        return refuse("Invalid Salary Amount for" + account, Icon::Exclamation);
    std::string crDate;
    if (auto outcome = creditingDate(record.raw(earlier::kCrDate), account, m_today, crDate); !outcome)
        return outcome;
    const std::string staffId = storedText(record.field(earlier::kStaffId), kNoStaffId);
    const std::string name = record.field(earlier::kName);
    if (name.empty())
        return refuse("Employee Name field must not left blank for " + account);
    // The earlier layout has no identification, country or second amount, so those columns take
    // fixed values. amount2 is left empty, which store writes as NULL.
    m_rows.emplace_back("0", std::string(kIssuingBank), account, *internal, crDate, account, staffId,
                        storedText(name, ""), "0", "000000000000", "MY", "0", "0", amount, std::nullopt);
    return Outcome::pass();
}

Outcome RecordStore::AddDataD(std::string_view text) {
    const CurrentRecord r = readCurrentRecord(text);
    const std::string account = utf8(r.account);
    Money amount1;
    Money amount2;
    if (auto outcome = loadAmounts(r, m_limits, amount1, amount2); !outcome)
        return outcome;
    std::string type;
    if (auto outcome = rowType(r, type); !outcome)
        return outcome;
    std::string crDate;
    // Only salary rows carry a crediting date; the other kinds store it empty.
    if (r.indicator == "S")
        if (auto outcome = creditingDate(r.crDate, account, m_today, crDate); !outcome)
            return outcome;
    const StoredTaxNo payee = payeeAndSpouseCode(r);
    m_rows.emplace_back(type, utf8(r.bankCode()), account, internalAccount(r), crDate, payee.txnAcNo,
                        storedText(r.staffId, kNoStaffId), storedText(r.name, kBlankName),
                        storedText(r.idType, kBlankIdType), r.idNo.empty() ? kBlankIdNo : utf8(r.idNo),
                        storedText(r.country, kBlankCountry), payee.wifeCode,
                        storedText(r.mStatus, kBlankMStatus), amount1, amount2);
    return Outcome::pass();
}

void RecordStore::store(data::Database& db) const {
    data::Statement insert(db, kInsertSql);
    // Rows are inserted in the order they were added, all with the same description and reference.
    for (const LoadedRow& row : m_rows)
        insert.execWith({row.acType, row.acBank, row.oriAcNo, row.acNo, row.crDate, row.txnAcNo, row.empNo,
                         row.empName, row.icInd, row.idNo, row.countryCode, row.wifeCode, row.mStatus,
                         row.amount1, row.amount2 ? data::Value(*row.amount2) : data::Value(), kPayDesc,
                         m_reference});
}

} // namespace salvora::payroll
