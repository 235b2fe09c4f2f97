/*
 * Field handlers and save/update checks for the employee panel. Each function changes the
 * `EmployeeForm` it is given and, where it checks, returns an `Outcome` carrying a message, icon
 * and focus control. Leaving a field upper-cases or fills in text. The identification type, looked
 * up in `kIdTypes`, sets the number's length limit and whether the country is forced to "MY" and
 * locked. Account numbers are cleaned, validated and formatted through the account-number rules.
 * `checkNewEmployee` and `updateIdReason` can rewrite a zero identification number into its
 * not-given form, so callers should save the form only after the check.
 */
#include "entry/EmployeeForm.h"

#include "entry/EntryMessages.h"
#include "rules/AccountNo.h"
#include "rules/Statutory.h"
#include "rules/Text.h"

#include <algorithm>

namespace salvora::entry {

namespace {

// The control that gets the focus after a valid account number is left.
constexpr const char* kSalaryField = "txtSalaryAmt";
// The account-number limit for any bank other than `kIssuingBank`; `acNoEntryLimit` and
// `bankChanged` both use it.
constexpr int kOtherBankLimit = 17;

// Per identification type: maximum length, digits only, and whether it is Malaysian. Type "1"
// allows 8 alphanumeric characters, and type "2" is the only one whose country is left free.
constexpr IdTypeRule kIdTypes[] = {
    {"0", 12, true, true},
    {"1", 8, false, true},
    {"2", 12, false, false},
};

// The refusal of an over-long number on a new employee, by identification type.
struct NewIdRule {
    std::string_view icType;
    const char* invalid;
    bool rewritesZero; // a zero number is stored in its not-given form
};

// Only types "0", "1" and "2" appear here, so `checkNewEmployee` runs no number or country check
// for any other type.
constexpr NewIdRule kNewIdRules[] = {
    {"0", msg::kInvalidNewIc, false},
    {"1", msg::kInvalidOldIc, true},
    {"2", msg::kInvalidPassport, true},
};

// The number as the entry screen checks it; a new identity-card number holds digits only, as the
// upload and the crediting file expect.
bool validEntryId(std::string_view icType, std::string_view idNo) {
    // `NumberForm::EntryScreen` makes the check use the screen's form of the number, not the
    // stored form.
    if (checkIdNo(icType, idNo, NumberForm::EntryScreen) != NumberCheck::Valid)
        return false;
    // Types other than "0" skip the digits test, so "A1234567" can pass for type "1" but not for
    // type "0".
    return icType != "0" || isDigits(trim(idNo));
}

// Lets the update path skip the country check for a type absent from `kIdTypes`, while
// `idTypeRule` falls back to the first entry.
bool hasIdRule(std::string_view icType) {
    return std::any_of(std::begin(kIdTypes), std::end(kIdTypes),
                       [&](const IdTypeRule& rule) { return rule.icType == icType; });
}

// The focus returns to the identification number with a critical icon, whichever check refused it.
Outcome refuseId(const char* message) {
    return Outcome::fail(message, Icon::Critical, field::kIcNo);
}

Outcome refuseCountry() {
    return Outcome::fail(msg::kInvalidCountry, Icon::Critical, field::kCountry);
}

// Maps a stored account type to the code that picks the display format. Example: type "0" with
// digits starting `k8881Series` gives `Deposit8881`; any type other than "0" or "2" is treated as
// `Interbank`.
BankAcCode storedCode(std::string_view acType, std::string_view digits) {
    if (acType == "0")
        return digits.starts_with(k8881Series) ? BankAcCode::Deposit8881 : BankAcCode::Deposit;
    if (acType == "2")
        return BankAcCode::PrepaidCard;
    return BankAcCode::Interbank;
}

// The identification check of an update: empty when valid, else the reason "N" (invalid number) or
// "Y" (a number is mandatory for an Interbank GIRO account).
std::string updateIdReason(EmployeeForm& form, std::string_view kind, long long statutoryRows) {
    // Trimmed once here, so the checks below are not affected by padding.
    const std::string id = trim(form.icNo);
    // Kind "1" is an account at another bank, as `accountKind` returns it.
    const bool giro = kind == "1";
    // For type "0" a not-given number is refused but never rewritten: with statutory rows it is
    // invalid, otherwise it is refused only for a GIRO account.
    if (form.icType == "0") {
        if (!validEntryId("0", id))
            return "N";
        if (idNotGiven(id) && statutoryRows > 0)
            return "N";
        if (idNotGiven(id) && giro)
            return "Y";
        return {};
    }
    // An unknown type passes with no number check at all.
    if (form.icType != "1" && form.icType != "2")
        return {};
    if (!validEntryId(form.icType, id))
        return "N";
    if (!idNotGiven(id))
        return {};
    // When statutory rows exist a not-given number is refused, and GIRO takes precedence in the
    // reason.
    if (statutoryRows > 0)
        return giro ? "Y" : "N";
    // The rewrite happens before a GIRO refusal is returned, so the form keeps the not-given form
    // even when the update is refused. Example: type "1", zero number, no statutory rows, kind
    // "0": rewritten, empty reason, passes.
    form.icNo = notGivenIdNo(form.icType, NumberForm::EntryScreen);
    return giro ? "Y" : "";
}

} // namespace

EmployeeForm initialForm() {
    return EmployeeForm{};
}

// Example: the issuing bank with 16 cleaned digits gives "2"; with 13 it gives "0"; any other bank
// gives "1" whatever the number.
std::string accountKind(std::string_view bank, std::string_view acNo) {
    if (upper(trim(bank)) != kIssuingBank)
        return "1";
    // The length is counted after separators are removed.
    return cleanAcNo(acNo).size() == 16 ? "2" : "0";
}

const IdTypeRule& idTypeRule(std::string_view icType) {
    for (const IdTypeRule& rule : kIdTypes)
        if (rule.icType == icType)
            return rule;
    // An unknown type gets the rules of type "0": 12 digits, Malaysian, with the country locked.
    return kIdTypes[0];
}

void leaveEmpName(EmployeeForm& form) {
    form.empName = upper(form.empName);
}

void leaveEmpNo(EmployeeForm& form) {
    // A blank number becomes the no-staff placeholder; a non-blank one is upper-cased but keeps
    // its padding here.
    form.empNo = trim(form.empNo).empty() ? kNoStaffId : upper(form.empNo);
}

void leaveIcNo(EmployeeForm& form) {
    form.icNo = upper(form.icNo);
    const IdTypeRule& rule = idTypeRule(form.icType);
    // A non-Malaysian type leaves the country as it is but unlocks it.
    if (rule.malaysian)
        form.country = "MY";
    form.countryLocked = rule.malaysian;
}

void icTypeChanged(EmployeeForm& form, std::string_view loadedCountry) {
    const IdTypeRule& rule = idTypeRule(form.icType);
    form.icNoMaxLength = rule.maxLength;
    // A non-Malaysian type takes the loaded record's country rather than keeping "MY" from a
    // previous type.
    form.country = rule.malaysian ? "MY" : std::string(loadedCountry);
    form.countryLocked = rule.malaysian;
}

std::string displayStoredAcNo(std::string_view acType, std::string_view acNo) {
    const std::string digits = trim(acNo);
    const BankAcCode code = storedCode(acType, digits);
    // Prepaid cards are expected to have 16 digits and every other non-interbank code 13. Example:
    // type "0" with 12 digits is returned unformatted.
    const std::size_t length = code == BankAcCode::PrepaidCard ? 16 : 13;
    if (code == BankAcCode::Interbank || digits.size() != length || !isDigits(digits))
        return digits;
    return displayAcNo(digits, code);
}

void showStoredAccount(EmployeeForm& form, std::string_view acType) {
    const std::string digits = cleanAcNo(form.acNo);
    // A result built from stored data, with no validation, so the lookup only picks the format,
    // limit and description for the stored code.
    const BankAcResult shown{storedCode(acType, digits), digits, {}};
    const auto display = bankAcDisplay(shown);
    form.acNo = displayStoredAcNo(acType, digits);
    // `display` is dereferenced with no empty check; the limit follows the stored kind and not the
    // bank.
    form.acNoMaxLength = display->maxLength;
    form.acDesc = digits.empty() ? std::string() : display->description;
    form.accountLocked = !digits.empty();
}

int acNoEntryLimit(std::string_view bank) {
    return upper(trim(bank)) == kIssuingBank ? 16 : kOtherBankLimit;
}

Outcome leaveAcNo(EmployeeForm& form) {
    // An empty number passes without a focus target and clears any description left from an
    // earlier number.
    if (cleanAcNo(form.acNo).empty()) {
        form.acDesc.clear();
        return Outcome::pass();
    }
    const BankAcResult result = ValidBankAcNo(form.acNo, form.bank);
    // The cleaned number is written before the outcome is tested, so a refused number stays in the
    // field without separators.
    form.acNo = result.cleaned;
    Outcome outcome = bankAcOutcome(result.code);
    // On failure the description is cleared and the focus stays on the account number.
    if (!outcome) {
        form.acDesc.clear();
        outcome.focusField = field::kAcNo;
        return outcome;
    }
    const auto display = bankAcDisplay(result);
    form.acNo = display->text;
    form.acDesc = display->description;
    form.acNoMaxLength = display->maxLength;
    // Set only on success, after the formatted text, description and limit have replaced the typed
    // value.
    outcome.focusField = kSalaryField;
    return outcome;
}

Outcome bankChanged(EmployeeForm& form) {
    // A stored account that is shown is locked, so changing the bank neither reformats nor
    // validates it.
    if (form.accountLocked)
        return Outcome::pass();
    // Another bank: only the separators are stripped and the limit widened to 17; the number is
    // not validated until the account field is left.
    if (upper(trim(form.bank)) != kIssuingBank) {
        form.acNo = cleanAcNo(form.acNo);
        form.acNoMaxLength = kOtherBankLimit;
        form.acDesc.clear();
        // A passing outcome with no message that still moves the focus to the account number.
        return {true, {}, Icon::Information, field::kAcNo};
    }
    return leaveAcNo(form);
}

Outcome checkNewEmployee(EmployeeForm& form, std::string_view kind) {
    const bool noAccount = cleanAcNo(form.acNo).empty();
    // When both the name and the account are blank, the focus goes to the account number.
    if (trim(form.empName).empty() || noAccount)
        return Outcome::fail(msg::kIncompleteAdd, Icon::Critical, noAccount ? field::kAcNo : field::kEmpName);
    if (trim(form.icNo).empty())
        return refuseId(msg::kIncompleteId);
    // At most one rule matches the type, and the loop returns at the first failing check.
    for (const NewIdRule& rule : kNewIdRules) {
        if (rule.icType != form.icType)
            continue;
        if (!validEntryId(form.icType, form.icNo))
            return refuseId(rule.invalid);
        if (idNotGiven(form.icNo)) {
            if (kind == "1")
                return refuseId(msg::kIdMandatoryGiro);
            // Types "1" and "2" store a zero number in its not-given form; type "0" keeps the
            // number as typed.
            if (rule.rewritesZero)
                form.icNo = notGivenIdNo(form.icType, NumberForm::EntryScreen);
        }
        if (!validIdCountry(form.icType, form.country))
            return refuseCountry();
    }
    return Outcome::pass();
}

Outcome checkUpdatedEmployee(EmployeeForm& form, std::string_view kind, long long statutoryRows) {
    if (trim(form.empName).empty())
        return Outcome::fail(msg::kIncompleteUpdate, Icon::Critical, field::kEmpName);
    // The reason may have rewritten `form.icNo`, even when it refuses.
    const std::string reason = updateIdReason(form, kind, statutoryRows);
    if (!reason.empty())
        return refuseId(reason == "N" ? msg::kInvalidIdUpdate : msg::kIdMandatoryGiro);
    // An identification type without a rule of its own has no country rule either.
    if (hasIdRule(form.icType) && !validIdCountry(form.icType, form.country))
        return refuseCountry();
    return Outcome::pass();
}

} // namespace salvora::entry
