/*
 * Validates and reformats bank account numbers entered for salary crediting, company debiting and
 * loans. Entered text is cleaned by cleanAcNo. At the issuing bank, a 13-digit deposit number
 * becomes an 18-character internal form and is accepted only when its check digit holds: by chkdgt
 * over the checkText expansion, or, for the 8881 series, by chkWeightDgt. ValidBankAcNo yields a
 * BankAcCode, which bankAcOutcome turns into a refusal and bankAcDisplay and displayAcNo turn into
 * the entry field's settings.
 */
#include "rules/AccountNo.h"

#include "rules/Text.h"

#include <array>

namespace salvora {

namespace {

// Weight of the digit values 1 to 9, one row per position class (positions 1 and 11 use row 1, ...).
constexpr std::array<std::array<int, 9>, 10> kWeights = {{
    {10, 9, 8, 7, 6, 5, 4, 3, 2},
    {5, 10, 4, 9, 3, 8, 2, 7, 1},
    {8, 5, 2, 10, 7, 4, 1, 9, 6},
    {4, 8, 1, 5, 9, 2, 6, 10, 3},
    {2, 4, 6, 8, 10, 1, 3, 5, 7},
    {1, 2, 3, 4, 5, 6, 7, 8, 9},
    {6, 1, 7, 2, 8, 3, 9, 4, 10},
    {3, 6, 9, 1, 4, 7, 10, 2, 5},
    {7, 3, 10, 6, 2, 9, 5, 1, 8},
    {9, 7, 5, 3, 1, 10, 8, 6, 4},
}};

// Assumes a digit character: each caller has checked the text with isDigits before.
int digitAt(std::string_view text, std::size_t position) {
    return text[position] - '0';
}

// The 24-digit text whose Luhn-style sum gives the check digit of an internal deposit form.
std::string checkText(std::string_view c) {
    // Splits the first 17 characters into parts of 2, 3, 3, 3 and 6, leaving out the check
    // character. Both branches rebuild 24 digits; they differ in where the zero filler goes and,
    // for a '2' in the ninth character, in the first two digits.
    const std::string a(c.substr(0, 2)), b(c.substr(2, 3)), cc(c.substr(5, 3)), d(c.substr(8, 3)),
        e(c.substr(11, 6));
    if (d[0] == '2') {
        const bool houseSeries = std::string_view("0158").find(c[11]) != std::string_view::npos;
        return (houseSeries ? "11" : a) + b + cc + "0" + d + "000000" + e;
    }
    return a + b + cc + d + "0000000" + e;
}

// Groups of digits separated by "-" for each display format.
std::string grouped(std::string_view digits, std::initializer_list<std::size_t> groups) {
    std::string text;
    std::size_t at = 0;
    for (std::size_t size : groups) {
        if (!text.empty())
            text += '-';
        text += digits.substr(at, size);
        at += size;
    }
    return text;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

std::string cleanAcNo(std::string_view entered) {
    std::string cleaned;
    for (char c : trim(entered))
        if (c != '-' && c != '_')
            cleaned += c;
    return cleaned;
}

std::string ConvertAcNo(std::string_view acNo) {
    if (acNo.size() == 13 && acNo[3] == '2')
        return "01458" + std::string(acNo);
    if (acNo.size() == 13 && (acNo[3] == '0' || acNo[3] == '1'))
        return "01" + std::string(acNo.substr(0, 3)) + "000" + std::string(acNo.substr(3));
    return std::string(acNo.substr(0, 13));
}

int AddDgt(long long number) {
    int sum = 0;
    for (char c : std::to_string(number))
        if (c >= '0' && c <= '9')
            sum += c - '0';
    return sum;
}

bool chkdgt(std::string_view internal) {
    if (internal.size() != 18 || !isDigits(internal))
        return false;
    const std::string x = checkText(internal);
    int total = 0;
    // Digits at even indexes count as they are. Each digit at an odd index is doubled and its
    // digit sum added, so 7 gives 14 and adds 5.
    for (std::size_t i = 0; i < x.size(); ++i)
        total += (i % 2 == 1) ? AddDgt(2 * digitAt(x, i)) : digitAt(x, i);
    // The check digit brings the total up to the next multiple of 10. A total of 43 needs 7; a
    // total of 40 needs 0, because of the outer % 10.
    return (10 - total % 10) % 10 == digitAt(internal, 17);
}

bool chkWeightDgt(std::string_view digits) {
    if (digits.size() != 17 || !isDigits(digits))
        return false;
    int total = 0;
    // Only the first 16 digits are weighted, each by the table row for its position modulo 10 and
    // the column for its value. A 0 adds nothing, which also keeps v - 1 inside the table.
    for (std::size_t i = 0; i < 16; ++i)
        if (const int v = digitAt(digits, i); v != 0)
            total += kWeights[i % 10][v - 1];
    return total % 10 == digitAt(digits, 16);
}

std::optional<std::string> depositInternalForm(std::string_view cleaned) {
    if (cleaned.size() != 13 || !isDigits(cleaned))
        return std::nullopt;
    // The 8881 series keeps its 13 digits, only padded on the left: to 17 for the weighted check
    // and to 18 as the stored form.
    if (startsWith(cleaned, k8881Series)) {
        if (chkWeightDgt(lpad(cleaned, 17)))
            return lpad(cleaned, 18);
        return std::nullopt;
    }
    // If the 4th digit is not 0, 1 or 2, ConvertAcNo leaves the number 13 long, and chkdgt refuses
    // it for its length.
    std::string converted = ConvertAcNo(cleaned);
    if (chkdgt(converted))
        return converted;
    return std::nullopt;
}

BankAcResult ValidBankAcNo(std::string_view entered, std::string_view bankCode) {
    BankAcResult result;
    result.cleaned = cleanAcNo(entered);
    const std::string& number = result.cleaned;
    // The bank code is compared trimmed and in upper case. Another bank's number is only checked
    // for being digits and stored padded to 18; otherwise the result keeps the Invalid code and an
    // empty internal form.
    if (upper(trim(bankCode)) != kIssuingBank) {
        if (isDigits(number)) {
            result.code = BankAcCode::Interbank;
            result.internal = lpad(number, 18);
        }
        return result;
    }
    if (number.size() == 13) {
        const bool series8881 = startsWith(number, k8881Series);
        const auto internal = depositInternalForm(number);
        result.code = !internal ? BankAcCode::DepositCheckFails
                                : (series8881 ? BankAcCode::Deposit8881 : BankAcCode::Deposit);
        result.internal = internal.value_or("");
    } else if (number.size() == 16) {
        const bool prepaid = startsWith(number, kPrepaidPrefix) && isDigits(number);
        result.code = prepaid ? BankAcCode::PrepaidCard : BankAcCode::PrepaidPrefixWrong;
        result.internal = prepaid ? lpad(number, 18) : "";
    } else {
        result.code = BankAcCode::WrongLength;
    }
    return result;
}

Outcome bankAcOutcome(BankAcCode code) {
    switch (code) {
    case BankAcCode::Deposit:
    case BankAcCode::Deposit8881:
    case BankAcCode::PrepaidCard:
    case BankAcCode::Interbank:
        return Outcome::pass();
    case BankAcCode::DepositCheckFails:
    case BankAcCode::WrongLength:
        return Outcome::fail("Invalid Orvane Deposit Account No.!");
    case BankAcCode::PrepaidPrefixWrong:
        return Outcome::fail("Invalid Orvane Prepaid Card Account No.!");
    case BankAcCode::Invalid:
        break;
    }
    return Outcome::fail("Invalid Bank Account No.!");
}

std::string displayAcNo(std::string_view cleaned, BankAcCode code) {
    switch (code) {
    case BankAcCode::Deposit:
        return grouped(cleaned, {3, 3, 6, 1});
    case BankAcCode::Deposit8881:
        return grouped(cleaned, {3, 1, 8, 1});
    case BankAcCode::PrepaidCard:
        return grouped(cleaned, {4, 4, 4, 4});
    default:
        return trim(cleaned);
    }
}

std::optional<BankAcDisplay> bankAcDisplay(const BankAcResult& result) {
    struct Row {
        BankAcCode code;
        int maxLength;
        const char* description;
    };
    // The maximum lengths fit the displayed text: 13 digits plus 3 dashes is 16, and 16 card
    // digits plus 3 dashes is 19. Codes missing from the table, meaning every failure code and
    // Invalid, give no display.
    static constexpr Row rows[] = {
        {BankAcCode::Deposit, 16, "Orvane Deposit A/C"},
        {BankAcCode::Deposit8881, 16, "Orvane Deposit A/C"},
        {BankAcCode::PrepaidCard, 19, "Orvane Prepaid Card"},
        {BankAcCode::Interbank, 17, "Interbank GIRO"},
    };
    for (const Row& row : rows)
        if (row.code == result.code)
            return BankAcDisplay{row.maxLength, displayAcNo(result.cleaned, result.code), row.description};
    return std::nullopt;
}

CoAcNo companyDebitAcNo(std::string_view entered) {
    const std::string cleaned = cleanAcNo(entered);
    if (const auto internal = depositInternalForm(cleaned))
        return {cleaned, *internal};
    return {};
}

std::optional<std::string> loanCategory(std::string_view loanAcNo) {
    const std::string number = trim(loanAcNo);
    if (!isDigits(number))
        return std::nullopt;
    // Any 13-digit number is category 9 with no check-digit test. A 14-digit number is judged by
    // its series or its 4th digit, and every other length is refused.
    if (number.size() == 13)
        return "9";
    if (number.size() != 14)
        return std::nullopt;
    // An 8882 number must pass the weighted check after padding to 17. It never reaches the
    // 4th-digit tests, whose '4' and '5' it could not match, since its 4th digit is 2.
    if (startsWith(number, kLoan8882Series)) {
        if (chkWeightDgt(lpad(number, 17)))
            return "7";
        return std::nullopt;
    }
    if (number[3] == '4')
        return "8";
    if (number[3] == '5')
        return "7";
    return std::nullopt;
}

} // namespace salvora
