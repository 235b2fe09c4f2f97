/*
 * Checks employee and employer statutory numbers (identity card, SOCSO, EIS, EPF, income tax) and
 * gives the stored form of a tax number. The employee checks branch first on NumberForm and then
 * on the identification type code. This order matters because the entry screen measures some texts
 * untrimmed, while the payroll file trims every field and often demands plain digits. Numeric
 * parts are read through the shared helpers of Text.h.
 */
#include "rules/Statutory.h"

#include "rules/Text.h"

#include <algorithm>
#include <iterator>

namespace salvora {

namespace {

constexpr std::string_view kMalaysia = "MY";
constexpr std::size_t kStructuredLength = 12;
constexpr std::size_t kTaxKeyedMaxLength = 17;
constexpr std::size_t kTaxFileMaxLength = 11;
constexpr std::size_t kTaxPaddedLength = 15;
constexpr std::size_t kEpfMaxLength = 19;

// False for a text that is not a whole number; "05" reads as 5.
bool inRange(std::string_view text, long long low, long long high) {
    const auto value = numericInteger(text);
    return value && *value >= low && *value <= high;
}

// Twelve digits, nothing around them: what both structure validators ask first. A sign or a decimal
// point would pass the plain numeric test and reach the bank file as part of the number.
bool twelveCharacterNumber(std::string_view text) {
    return isDigits(text) && text.size() == kStructuredLength;
}

// The text the rules measure: as keyed on the entry screen, trimmed from the payroll file.
std::string measured(std::string_view text, NumberForm form) {
    return form == NumberForm::EntryScreen ? std::string(text) : trim(text);
}

bool isNewOrOldIc(std::string_view icType) {
    return icType == "0" || icType == "1";
}

NumberCheck verdict(bool valid) {
    return valid ? NumberCheck::Valid : NumberCheck::Invalid;
}

std::string without(std::string_view text, std::string_view removed) {
    std::string result;
    for (char c : text)
        if (removed.find(c) == std::string_view::npos)
            result += c;
    return result;
}

bool lengthBetween(std::string_view text, std::size_t low, std::size_t high) {
    const auto length = characterCount(text);
    return length >= low && length <= high;
}

struct Placeholder {
    EmployerNo kind;
    std::string_view number;
};

constexpr Placeholder kPlaceholders[] = {
    {EmployerNo::Epf, "472805"},
    {EmployerNo::Socso, "B7265013K"},
    {EmployerNo::Tax, "581027364"},
    {EmployerNo::Tax, "0581027364"},
};

constexpr long long kTaxPlaceholderValue = 581027364;

} // namespace

// The three ranges are tested separately, so digits 3-4 of "13" fail, but month "02" with day "31"
// passes.
bool ValidNewICNo(std::string_view text) {
    return twelveCharacterNumber(text) && inRange(text.substr(0, 2), 0, 99) &&
           inRange(text.substr(2, 2), 1, 12) && inRange(text.substr(4, 2), 1, 31);
}

// Only the first four digits are range-checked; the other eight may be any digits.
bool ValidSSNNo(std::string_view text) {
    return twelveCharacterNumber(text) && inRange(text.substr(0, 4), 2019, 2100);
}

NumberCheck checkSocsoNo(std::string_view number, std::string_view icType, NumberForm form) {
    const std::string text = measured(number, form);
    if (isNewOrOldIc(icType))
        return verdict(ValidNewICNo(text));
    if (icType == "2")
        return verdict(ValidSSNNo(text));
    return NumberCheck::NoRule;
}

// The entry screen decides by country and checks the number untrimmed, whatever the identification
// type; the payroll file decides by type and trims.
NumberCheck checkEisNo(std::string_view number, std::string_view icType, std::string_view country,
                       NumberForm form) {
    if (form == NumberForm::EntryScreen)
        return upper(trim(country)) != kMalaysia ? NumberCheck::NotApplicable : verdict(ValidNewICNo(number));
    if (icType == "2")
        return NumberCheck::NotApplicable;
    if (isNewOrOldIc(icType))
        return verdict(ValidNewICNo(trim(number)));
    return NumberCheck::NoRule;
}

bool validEpfNo(std::string_view number, NumberForm form) {
    const std::string text = trim(number);
    if (form == NumberForm::PayrollFile)
        return isDigits(text) && characterCount(text) <= kEpfMaxLength;
    return isNumeric(text);
}

// The entry screen counts the characters of the untrimmed text, then allows at most eleven digits.
// For example, "(12345678901)" loses its brackets and pads to "000012345678901", which starts with
// four zeros; a twelfth digit would leave only three.
bool validTaxNo(std::string_view number, NumberForm form) {
    const std::string text = trim(number);
    if (form == NumberForm::PayrollFile)
        return isDigits(text) && characterCount(text) <= kTaxFileMaxLength;
    if (text.empty() || characterCount(number) > kTaxKeyedMaxLength)
        return false;
    const std::string padded = lpad(without(text, "()"), kTaxPaddedLength);
    return isNumeric(padded) && padded.size() == kTaxPaddedLength && padded.starts_with("0000");
}

// Any character other than "-", "(" and ")" is kept, so the result is not always digits.
// "1234567-09" becomes "123456709", padded to "000000123456709": fld_TxnAcNo "00000012345670",
// fld_WifeCode "9".
std::optional<StoredTaxNo> storedTaxNo(std::string_view number) {
    const std::string padded = lpad(without(trim(number), "-()"), kTaxPaddedLength);
    if (padded.size() != kTaxPaddedLength)
        return std::nullopt;
    return StoredTaxNo{padded.substr(0, kTaxPaddedLength - 1), padded.substr(kTaxPaddedLength - 1)};
}

// Type "0" needs digits only in the payroll file; the entry screen counts twelve characters of any
// kind.
NumberCheck checkIdNo(std::string_view icType, std::string_view idNo, NumberForm form) {
    const std::string text = trim(idNo);
    if (icType == "0")
        return verdict(characterCount(text) == kStructuredLength &&
                       (form == NumberForm::EntryScreen || isDigits(text)));
    if (icType == "1")
        return verdict(lengthBetween(text, 1, 8));
    if (icType == "2")
        return verdict(lengthBetween(text, 1, 12));
    return NumberCheck::NoRule;
}

bool validIdCountry(std::string_view icType, std::string_view country) {
    const std::string code = upper(trim(country));
    if (isNewOrOldIc(icType))
        return code == kMalaysia;
    return icType == "2" && !code.empty() && code != kMalaysia;
}

// A text that is not a whole number gives nothing, which never equals 0, so it counts as given.
bool idNotGiven(std::string_view idNo) {
    return numericInteger(idNo) == 0;
}

std::string notGivenIdNo(std::string_view icType, NumberForm form) {
    return std::string(form == NumberForm::EntryScreen && icType == "1" ? 8 : 12, '0');
}

// The number is trimmed and upper-cased before comparing, so letter case and surrounding blanks do
// not matter. The tax kind has two entries, with and without a leading zero.
bool isEmployerPlaceholder(EmployerNo kind, std::string_view number) {
    const std::string text = upper(trim(number));
    return std::any_of(std::begin(kPlaceholders), std::end(kPlaceholders),
                       [&](const Placeholder& p) { return p.kind == kind && p.number == text; });
}

bool validCoEPF(std::string_view number) {
    const std::string text = trim(number);
    return isNumeric(text) && characterCount(text) <= kEpfMaxLength &&
           !isEmployerPlaceholder(EmployerNo::Epf, text);
}

// Only the length and the placeholder are tested here; no digit test is made.
bool validCoSocso(std::string_view number) {
    const std::string text = trim(number);
    return characterCount(text) == kStructuredLength && !isEmployerPlaceholder(EmployerNo::Socso, text);
}

// The length is counted in bytes after trimming, which for a numeric text means exactly ten
// characters.
bool validCoTaxHQ(std::string_view number) {
    const std::string text = trim(number);
    return isNumeric(text) && text.size() == 10 && !isEmployerPlaceholder(EmployerNo::Tax, text);
}

bool validCoTax(std::string_view number) {
    const std::string text = trim(number);
    const auto value = numericInteger(text);
    // The value test refuses both written forms of the placeholder.
    return isNumeric(text) && text.size() == 10 && value != 0 && value != kTaxPlaceholderValue;
}

} // namespace salvora
