/*
 * Checks single payroll file records before they are stored: validateTxtFile handles the earlier
 * fixed layout and validateTxtFileD the current one. The current-layout check first runs the shape
 * checks common to every record (amounts, indicator, field format, bank code). It then runs one
 * check chosen by the record's indicator from kindChecks. Each check returns at its first failing
 * rule, so a refused record gets exactly one message. Bank codes, country codes and contribution
 * limits come from the UploadRules passed in.
 */
#include "import/RecordChecks.h"

#include "import/PayrollRecord.h"
#include "rules/AccountNo.h"
#include "rules/Statutory.h"
#include "rules/Text.h"

#include <map>

namespace salvora::payroll {

namespace {

constexpr auto kFile = NumberForm::PayrollFile;

Outcome refuse(std::string text) {
    return Outcome::fail(std::move(text));
}

// The sum of both amounts of a record that passed its amount check.
Money total(const CurrentRecord& r) {
    return *fileAmount(r.amount1) + *fileAmount(r.amount2);
}

Outcome checkAmounts(const CurrentRecord& r) {
    for (const std::string* amount : {&r.amount1, &r.amount2})
        if (!fileAmount(*amount))
            return refuse("Invalid Amount Format for " + r.bankAccount());
    return Outcome::pass();
}

Outcome checkIndicator(const CurrentRecord& r) {
    // Each of these six indicators has an entry in kindChecks, which is what lets validateTxtFileD
    // look it up with at().
    static const std::set<std::string, std::less<>> indicators = {"S", "E", "C", "T", "L", "I"};
    if (!indicators.contains(r.indicator))
        return refuse("Invalid Record Indicator for " + r.bankAccount());
    return Outcome::pass();
}

Outcome checkFormat(const CurrentRecord& r) {
    // Bank and account must both be present, and the account must be numeric.
    if (r.bank.empty() || r.account.empty() || !isNumeric(r.account))
        return refuse("Invalid Record Format for " + r.bankAccount());
    return Outcome::pass();
}

Outcome checkBank(const CurrentRecord& r, const UploadRules& rules) {
    if (!rules.banks.contains(r.bankCode()))
        return refuse("Invalid Bank Code for " + r.bankAccount());
    return Outcome::pass();
}

// In the file a foreign identification may leave its country blank; otherwise the pair follows the
// identification rule.
bool identificationPairValid(const CurrentRecord& r) {
    if (r.idType.empty() && r.country.empty())
        return true;
    if (r.idType == "2" && r.country.empty())
        return true;
    return validIdCountry(r.idType, r.country);
}

Outcome checkSalary(const CurrentRecord& r, const UploadRules& rules) {
    // Issuing-bank accounts must be 13 or 16 characters long. Other banks' accounts may have at
    // most 17 and then need an identification type or number. The remaining checks apply to every
    // salary record.
    const bool issuingBank = r.bankCode() == kIssuingBank;
    const std::string who = r.bankAccount();
    if (issuingBank && r.account.size() != 13 && r.account.size() != 16)
        return refuse("Invalid Orvane Account No.: " + who);
    if (!issuingBank && r.account.size() > 17)
        return refuse("Invalid Interbank GIRO Account No.: " + who);
    if (!issuingBank && r.idType.empty() && r.idNo.empty())
        return refuse("Identification No. is mandatory for Interbank GIRO Account No.: " + who);
    if (!r.idType.empty() && !r.idNo.empty() && idNotGiven(r.idNo))
        return refuse("Identification No. is mandatory for Account No.: " + who);
    if (r.name.empty())
        return refuse("Employee Name field must not left blank for " + who);
    if (!identificationPairValid(r))
        return refuse("Invalid Identification for " + who);
    // Only an Invalid result refuses; any other NumberCheck lets the record through.
    if (checkIdNo(r.idType, utf8(r.idNo), kFile) == NumberCheck::Invalid)
        return refuse("Invalid Identification No. for " + who);
    // Marital status may be blank, "0" or "1".
    if (r.mStatus != "0" && r.mStatus != "1" && !r.mStatus.empty())
        return refuse("Invalid Marital Status for " + who);
    if (!r.country.empty() && !rules.countries.contains(r.country))
        return refuse("Invalid Country Code for " + who);
    return Outcome::pass();
}

// Serves E, T and L records. L needs only a numeric payee, and T needs a valid tax number within
// the tax ceiling. Anything reaching the end is E, which needs an EPF number, an employer share
// above zero in amount2 and a total within the EPF ceiling.
Outcome checkPayee(const CurrentRecord& r, const UploadRules& rules) {
    const std::string payee = utf8(r.payee);
    if (r.payee.empty())
        return refuse("Transaction Account No. field must not left blank for " + r.bankAccount());
    if (r.indicator == "L") {
        if (!isNumeric(r.payee))
            return refuse("Invalid Loan Account No. : " + payee);
        return Outcome::pass();
    }
    if (r.indicator == "T") {
        if (!validTaxNo(payee, kFile))
            return refuse("Invalid Income Tax No. : " + payee);
        if (!rules.limits.withinLimit(Contribution::Tax, total(r)))
            return refuse(
                "The total Income Tax Deduction amount exceeded the allowable limit for Income Tax No " +
                payee);
        return Outcome::pass();
    }
    if (!validEpfNo(payee, kFile))
        return refuse("Invalid EPF No. : " + payee);
    // fileAmount cannot be empty here, because checkAmounts has already passed.
    if (*fileAmount(r.amount2) <= Money())
        return refuse("EPF Employer Contribution is mandatory for EPF No: " + payee);
    if (!rules.limits.withinLimit(Contribution::Epf, total(r)))
        return refuse("The total EPF contribution amount exceeded the allowable limit for EPF No " + payee);
    return Outcome::pass();
}

Outcome checkSocso(const CurrentRecord& r, const UploadRules& rules) {
    const std::string payee = utf8(r.payee);
    // A NoRule result passes the record before any other test, even when the payee is blank.
    const NumberCheck number = checkSocsoNo(payee, r.idType, kFile);
    if (number == NumberCheck::NoRule)
        return Outcome::pass();
    // Blank is tested before Invalid so that a missing number gets the mandatory message; only the
    // wording differs between identification type "2" and the rest.
    if (r.payee.empty())
        return refuse(std::string(r.idType == "2" ? "SOCSO No. is mandatory for Account No.: "
                                                  : "SOCSO No is mandatory for Account No.: ") +
                      r.bankAccount());
    if (number == NumberCheck::Invalid)
        return refuse("Invalid SOCSO No/Column cannot be left blank : " + payee);
    if (!rules.limits.withinLimit(Contribution::Socso, total(r)))
        return refuse("The total SOCSO contribution amount exceeded the allowable limit for Socso No " +
                      payee);
    return Outcome::pass();
}

Outcome checkEis(const CurrentRecord& r, const UploadRules& rules) {
    const std::string payee = utf8(r.payee);
    const NumberCheck number = checkEisNo(payee, r.idType, r.country, kFile);
    if (number == NumberCheck::NoRule)
        return Outcome::pass();
    // NotApplicable is tested before the blank payee, so such a record is refused whether or not a
    // number was given.
    if (number == NumberCheck::NotApplicable)
        return refuse("EIS Contribution is NOT APPLICABLE for foreign employees for EIS No " + payee);
    if (r.payee.empty())
        return refuse("EIS No is mandatory for Account No.: " + r.bankAccount());
    if (number == NumberCheck::Invalid)
        return refuse("Invalid EIS No/Column cannot be left blank : " + payee);
    if (!rules.limits.withinLimit(Contribution::Eis, total(r)))
        return refuse("The total EIS contribution amount exceeded the allowable limit for EIS No : " + payee);
    return Outcome::pass();
}

using KindCheck = Outcome (*)(const CurrentRecord&, const UploadRules&);

// Maps each indicator to the check for its kind; the three payee kinds share checkPayee.
const std::map<std::string, KindCheck, std::less<>>& kindChecks() {
    static const std::map<std::string, KindCheck, std::less<>> table = {{"S", checkSalary}, {"E", checkPayee},
                                                                        {"T", checkPayee},  {"L", checkPayee},
                                                                        {"C", checkSocso},  {"I", checkEis}};
    return table;
}

} // namespace

// Blank or all-space text counts as 0. Otherwise the text must read as a whole number of sen, so
// "12345" gives 123.45 ringgit through fromSen.
std::optional<Money> fileAmount(std::string_view field) {
    if (trim(field).empty())
        return Money();
    const auto sen = numericInteger(field);
    if (!sen)
        return std::nullopt;
    return Money::fromSen(*sen);
}

Outcome validateTxtFile(std::string_view text) {
    const PayrollRecord record(text);
    // The earlier layout accepts only indicator D lines whose account is numeric and exactly 13
    // characters and whose amount parses. The crediting date may be blank, but otherwise it must
    // be numeric.
    const std::string indicator = record.upperField(earlier::kIndicator);
    const std::string account = record.field(earlier::kAccount);
    const std::string date = record.field(earlier::kCrDate);
    if (indicator != "D" || !isNumeric(account) || !fileAmount(record.raw(earlier::kAmount)))
        return refuse("Invalid Record Format for ORVB " + utf8(account));
    if (account.size() != 13)
        return refuse("Invalid Account No.! ORVB " + utf8(account));
    if (!date.empty() && !isNumeric(date))
        return refuse("Invalid Crediting Date for ORVB " + utf8(account));
    return Outcome::pass();
}

Outcome validateTxtFileD(std::string_view text, const UploadRules& rules) {
    const CurrentRecord record = readCurrentRecord(text);
    // This order decides which message a faulty record gets: amounts first, then indicator, then
    // format, then bank.
    for (const auto step : {checkAmounts, checkIndicator, checkFormat})
        if (auto outcome = step(record); !outcome)
            return outcome;
    if (auto outcome = checkBank(record, rules); !outcome)
        return outcome;
    // at() always finds the indicator here, since checkIndicator has limited it to the six keys of
    // the table.
    return kindChecks().at(record.indicator)(record, rules);
}

} // namespace salvora::payroll
