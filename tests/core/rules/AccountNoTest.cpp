/*
 * Checks the account-number rules against fixed worked values and against numbers built by a
 * separate reference statement of both check-digit schemes. ValidBankAcNo is the entry point: it
 * classifies an entered number under a bank code into a BankAcCode plus an internal form.
 * bankAcDisplay, bankAcOutcome and companyDebitAcNo consume that result. The lower-level helpers
 * ConvertAcNo, chkdgt, AddDgt, chkWeightDgt and loanCategory are tested directly. Generated tests
 * use fixed seeds, so a failure repeats with the same numbers.
 */
#include "rules/AccountNo.h"

#include <gtest/gtest.h>

#include <random>

namespace salvora {
namespace {

// An independent statement of the two check-digit schemes, used to generate valid numbers.
namespace reference {

// The row is chosen by digit position modulo 10 and the column by the digit's value. Column 0 is
// zero in every row, so zero digits add nothing, and padding with leading zeros leaves the check
// digit unchanged.
const int kWeight[10][10] = {
    {0, 10, 9, 8, 7, 6, 5, 4, 3, 2}, {0, 5, 10, 4, 9, 3, 8, 2, 7, 1}, {0, 8, 5, 2, 10, 7, 4, 1, 9, 6},
    {0, 4, 8, 1, 5, 9, 2, 6, 10, 3}, {0, 2, 4, 6, 8, 10, 1, 3, 5, 7}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
    {0, 6, 1, 7, 2, 8, 3, 9, 4, 10}, {0, 3, 6, 9, 1, 4, 7, 10, 2, 5}, {0, 7, 3, 10, 6, 2, 9, 5, 1, 8},
    {0, 9, 7, 5, 3, 1, 10, 8, 6, 4},
};

// Weighted check digit of 16 digits.
char weightedDigit(const std::string& sixteen) {
    // Example: for 0000888112345678 the weights of the twelve non-padding positions sum to 71,
    // giving check digit 1, as in the worked value 8881123456781.
    int sum = 0;
    for (int i = 0; i < 16; ++i)
        sum += kWeight[i % 10][sixteen[i] - '0'];
    // The check digit is the plain last digit of the sum, with no complement, unlike depositDigit.
    return static_cast<char>('0' + sum % 10);
}

// Check digit of the first 17 characters of an internal deposit form.
char depositDigit(const std::string& c) {
    // Positions are 1-based, so part(3, 3) is characters 3 to 5, read through substr(2, 3).
    const auto part = [&c](int from, int length) { return c.substr(from - 1, length); };
    std::string x;
    // In both shapes built by internalPrefix, index 8 holds the fourth entered digit, so this
    // branch runs exactly when that digit is 2. Index 11 is then the seventh entered digit. Both
    // branches build exactly 24 digits.
    if (c[8] == '2')
        x = (std::string("0158").find(c[11]) != std::string::npos ? "11" : part(1, 2)) + part(3, 3) +
            part(6, 3) + "0" + part(9, 3) + "000000" + part(12, 6);
    else
        x = part(1, 2) + part(3, 3) + part(6, 3) + part(9, 3) + "0000000" + part(12, 6);
    // Each entry is the digit sum of twice its index, so 7 maps to 14 and then to 5.
    static const int doubled[10] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};
    int sum = 0;
    // Digits at even indices count once and those at odd indices are doubled, over twelve pairs.
    for (int i = 0; i < 24; i += 2)
        sum += (x[i] - '0') + doubled[x[i + 1] - '0'];
    // This takes the ten's complement of the last digit, and the outer modulo turns 10 into 0. For
    // 01123000012345678 the sum is 47, giving 3.
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

// Turns the first twelve entered digits into the 17-digit internal prefix: 456212345678 becomes
// 01458456212345678, and 123012345678 becomes 01123000012345678.
std::string internalPrefix(const std::string& twelve) {
    if (twelve[3] == '2')
        return "01458" + twelve;
    return "01" + twelve.substr(0, 3) + "000" + twelve.substr(3);
}

} // namespace reference

// Draws n uniformly distributed decimal digits from rng.
std::string randomDigits(std::mt19937& rng, int n) {
    std::uniform_int_distribution<int> digit(0, 9);
    std::string s;
    for (int i = 0; i < n; ++i)
        s += static_cast<char>('0' + digit(rng));
    return s;
}

TEST(AccountNo, WorkedValues) {
    struct Case {
        const char* entered;
        BankAcCode code;
        const char* internal;
    };
    // Leading and trailing blanks are trimmed and hyphens and underscores are dropped, but an
    // inner blank still leaves a wrong length. A 16-character number is read as a prepaid card.
    // The 15-, 14-, 0- and 23-character inputs fail on length. A letter in a 13-character number
    // fails the check rather than the length, and so does a fourth digit of 3.
    const Case cases[] = {
        {"1230123456783", BankAcCode::Deposit, "011230000123456783"},
        {"1230123456784", BankAcCode::DepositCheckFails, ""},
        {"4562123456787", BankAcCode::Deposit, "014584562123456787"},
        {"8881123456781", BankAcCode::Deposit8881, "000008881123456781"},
        {"8881123456782", BankAcCode::DepositCheckFails, ""},
        {"123-012-345678-3", BankAcCode::Deposit, "011230000123456783"},
        {"  1-2_3012345678-3 ", BankAcCode::Deposit, "011230000123456783"},
        {"888-1-12345678-1", BankAcCode::Deposit8881, "000008881123456781"},
        {"1233123456783", BankAcCode::DepositCheckFails, ""},
        {"9900112233445566", BankAcCode::PrepaidCard, "009900112233445566"},
        {"9900-1122-3344-5566", BankAcCode::PrepaidCard, "009900112233445566"},
        {"9900122233445566", BankAcCode::PrepaidPrefixWrong, ""},
        {"99001122334455AB", BankAcCode::PrepaidPrefixWrong, ""},
        {"123012345678312", BankAcCode::WrongLength, ""},
        {"", BankAcCode::WrongLength, ""},
        {"12301234567 83", BankAcCode::WrongLength, ""},
        {"123O123456783", BankAcCode::DepositCheckFails, ""},
        {"12345678901234567890123", BankAcCode::WrongLength, ""},
    };
    for (const auto& c : cases) {
        const auto result = ValidBankAcNo(c.entered, "ORVB");
        EXPECT_EQ(result.code, c.code) << c.entered;
        EXPECT_EQ(result.internal, c.internal) << c.entered;
    }
}

// Under any other bank code no check digit is computed. Separators are stripped and the digits are
// left-padded with zeros to 18. A 20-digit number is kept whole, and empty or non-digit input is
// Invalid.
TEST(AccountNo, OtherBanksAreNotChecked) {
    const struct {
        const char* entered;
        BankAcCode code;
        const char* internal;
    } cases[] = {
        {"123012345678312", BankAcCode::Interbank, "000123012345678312"},
        {"1230123456784", BankAcCode::Interbank, "000001230123456784"},
        {" 12-34_5 ", BankAcCode::Interbank, "000000000000012345"},
        {"12345678901234567890", BankAcCode::Interbank, "12345678901234567890"},
        {"", BankAcCode::Invalid, ""},
        {"12AB", BankAcCode::Invalid, ""},
    };
    for (const auto& c : cases) {
        const auto result = ValidBankAcNo(c.entered, "MBBB");
        EXPECT_EQ(result.code, c.code) << c.entered;
        EXPECT_EQ(result.internal, c.internal) << c.entered;
    }
    // The prepaid card is still recognised when the bank code is given in lower case, so the code
    // is compared without regard to case.
    EXPECT_EQ(ValidBankAcNo("9900112233445566", "orvb").code, BankAcCode::PrepaidCard);
}

TEST(AccountNo, GeneratedDepositAccountsValidateAndOtherCheckDigitsFail) {
    // The fixed seed makes every run draw the same numbers.
    std::mt19937 rng(20191215);
    for (int n = 0; n < 300; ++n) {
        std::string twelve = randomDigits(rng, 12);
        // Cycles the fourth digit through 0, 1 and 2, so both the plain shape and the 01458
        // internal shape are generated.
        twelve[3] = static_cast<char>('0' + n % 3);
        // Numbers starting 8881 follow the weighted scheme and are tested separately.
        if (twelve.rfind("8881", 0) == 0)
            continue;
        const std::string prefix = reference::internalPrefix(twelve);
        const char check = reference::depositDigit(prefix);
        // Trying all ten last digits checks that exactly one of them passes and that its internal
        // form is the prefix plus that digit.
        for (char digit = '0'; digit <= '9'; ++digit) {
            const auto result = ValidBankAcNo(twelve + digit, "ORVB");
            if (digit == check) {
                EXPECT_EQ(result.code, BankAcCode::Deposit) << twelve + digit;
                EXPECT_EQ(result.internal, prefix + digit);
            } else {
                EXPECT_EQ(result.code, BankAcCode::DepositCheckFails) << twelve + digit;
            }
        }
    }
}

TEST(AccountNo, Generated8881AccountsValidate) {
    std::mt19937 rng(8881);
    for (int n = 0; n < 300; ++n) {
        const std::string twelve = "8881" + randomDigits(rng, 8);
        // Four leading zeros pad the twelve digits to the sixteen that weightedDigit reads.
        const char check = reference::weightedDigit("0000" + twelve);
        for (char digit = '0'; digit <= '9'; ++digit) {
            const auto result = ValidBankAcNo(twelve + digit, "ORVB");
            EXPECT_EQ(result.code, digit == check ? BankAcCode::Deposit8881 : BankAcCode::DepositCheckFails)
                << twelve + digit;
        }
    }
}

// A 13-digit number whose fourth digit is 0, 1 or 2 becomes its 18-digit internal form. Anything
// else comes back unchanged, including a fourth digit of 3 or a short or empty string.
TEST(AccountNo, ConvertAcNo) {
    EXPECT_EQ(ConvertAcNo("1230123456783"), "011230000123456783");
    EXPECT_EQ(ConvertAcNo("1231123456783"), "011230001123456783");
    EXPECT_EQ(ConvertAcNo("4562123456787"), "014584562123456787");
    EXPECT_EQ(ConvertAcNo("1233123456783"), "1233123456783");
    EXPECT_EQ(ConvertAcNo("12"), "12");
    EXPECT_EQ(ConvertAcNo(""), "");
}

// chkdgt verifies the deposit check digit of an internal form. It is false for anything that is
// not exactly 18 digits, including a 13-digit entered number.
TEST(AccountNo, ChkdgtRefusesWhatIsNotEighteenDigits) {
    EXPECT_TRUE(chkdgt("011230000123456783"));
    EXPECT_FALSE(chkdgt("011230000123456784"));
    for (const char* text : {"", "01123000012345678", "0112300001234567830", "0112300001234567 3",
                             "01123000012345678A", "1233123456783"})
        EXPECT_FALSE(chkdgt(text)) << '"' << text << '"';
}

TEST(AccountNo, AddDgt) {
    // AddDgt sums the decimal digits and ignores the sign: 999 gives 27 and -14 gives 5.
    const std::pair<long long, int> cases[] = {{0, 0}, {7, 7}, {14, 5}, {18, 9}, {999, 27}, {-14, 5}};
    for (const auto& [number, sum] : cases)
        EXPECT_EQ(AddDgt(number), sum) << number;
}

TEST(AccountNo, ChkWeightDgt) {
    // chkWeightDgt reads 16 digits plus a check digit. With all zeros the sum is 0, so only a
    // final 0 passes.
    EXPECT_TRUE(chkWeightDgt("00000000000000000"));
    for (char last = '1'; last <= '9'; ++last)
        EXPECT_FALSE(chkWeightDgt(std::string(16, '0') + last));
    EXPECT_TRUE(chkWeightDgt("00008881123456781"));
    for (const char* text :
         {"", "0000888112345678", "000088811234567810", "0000888112345678A", " 0008881123456781"})
        EXPECT_FALSE(chkWeightDgt(text)) << '"' << text << '"';
}

TEST(AccountNo, ChkWeightDgtUsesTheRowOfEachPosition) {
    // A single non-zero digit at each position: the check digit is that row's weight.
    for (int position = 0; position < 16; ++position)
        for (int value = 1; value <= 9; ++value) {
            std::string digits(16, '0');
            digits[position] = static_cast<char>('0' + value);
            // Only one digit is non-zero, so the sum equals this single weight. A weight of 10
            // gives check digit 0.
            const int weight = reference::kWeight[position % 10][value];
            EXPECT_TRUE(chkWeightDgt(digits + static_cast<char>('0' + weight % 10))) << digits;
        }
}

// maxLength and the grouping depend on the kind. Deposit numbers are grouped 3-3-6-1, 8881 numbers
// 3-1-8-1 and prepaid cards 4-4-4-4. Interbank numbers are only trimmed.
TEST(AccountNo, Display) {
    const struct {
        const char* entered;
        const char* bank;
        int maxLength;
        const char* text;
        const char* description;
    } cases[] = {
        {"1230123456783", "ORVB", 16, "123-012-345678-3", "Orvane Deposit A/C"},
        {"8881123456781", "ORVB", 16, "888-1-12345678-1", "Orvane Deposit A/C"},
        {"9900112233445566", "ORVB", 19, "9900-1122-3344-5566", "Orvane Prepaid Card"},
        {" 12345 ", "MBBB", 17, "12345", "Interbank GIRO"},
    };
    for (const auto& c : cases) {
        const auto display = bankAcDisplay(ValidBankAcNo(c.entered, c.bank));
        ASSERT_TRUE(display) << c.entered;
        EXPECT_EQ(display->maxLength, c.maxLength);
        EXPECT_EQ(display->text, c.text);
        EXPECT_EQ(display->description, c.description);
    }
    // A failed validation has nothing to display, so the optional is empty.
    EXPECT_FALSE(bankAcDisplay(ValidBankAcNo("1230123456784", "ORVB")));
}

// A wrong length reports the same deposit message as a failed check digit. Every accepted code is
// ok, while Invalid is not.
TEST(AccountNo, RefusalMessages) {
    EXPECT_EQ(bankAcOutcome(BankAcCode::DepositCheckFails).message, "Invalid Orvane Deposit Account No.!");
    EXPECT_EQ(bankAcOutcome(BankAcCode::WrongLength).message, "Invalid Orvane Deposit Account No.!");
    EXPECT_EQ(bankAcOutcome(BankAcCode::PrepaidPrefixWrong).message,
              "Invalid Orvane Prepaid Card Account No.!");
    EXPECT_EQ(bankAcOutcome(BankAcCode::WrongLength).icon, Icon::Critical);
    for (auto code :
         {BankAcCode::Deposit, BankAcCode::Deposit8881, BankAcCode::PrepaidCard, BankAcCode::Interbank})
        EXPECT_TRUE(bankAcOutcome(code).ok);
    EXPECT_FALSE(bankAcOutcome(BankAcCode::Invalid).ok);
}

// Only deposit accounts are accepted. oriCoAcNo is the entered number without separators and
// coAcNo is its internal form. A failed check, a prepaid card or empty input leaves both empty.
TEST(AccountNo, CompanyDebitAccount) {
    const struct {
        const char* entered;
        const char* ori;
        const char* internal;
    } cases[] = {
        {"123-012-345678-3", "1230123456783", "011230000123456783"},
        {"8881123456781", "8881123456781", "000008881123456781"},
        {"1230123456784", "", ""},
        {"9900112233445566", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const auto account = companyDebitAcNo(c.entered);
        EXPECT_EQ(account.oriCoAcNo, c.ori) << c.entered;
        EXPECT_EQ(account.coAcNo, c.internal) << c.entered;
    }
}

// Outer blanks are trimmed. 13 digits give 9, and 14 digits give 8 with fourth digit 4 and 7 with
// fourth digit 5. Fourth digits 6 and 2 here, other lengths, letters or a hyphen give no category.
TEST(AccountNo, LoanCategory) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"1234567890123", "9"},          {" 1234567890123 ", "9"},          {"12345678901234", "8"},
        {"12355678901234", "7"},         {"12365678901234", std::nullopt},  {"12325678901234", std::nullopt},
        {"123456789012", std::nullopt},  {"123456789012345", std::nullopt}, {"", std::nullopt},
        {"123456789012A", std::nullopt}, {"1234-678901234", std::nullopt},
    };
    for (const auto& [number, category] : cases)
        EXPECT_EQ(loanCategory(number), category) << '"' << number << '"';
}

// A 14-digit number starting 8882 is category 7 only when its last digit is the weighted check of
// the first thirteen, padded with three zeros to sixteen.
TEST(AccountNo, Generated8882LoansNeedTheWeightedCheck) {
    std::mt19937 rng(8882);
    for (int n = 0; n < 200; ++n) {
        const std::string thirteen = "8882" + randomDigits(rng, 9);
        const char check = reference::weightedDigit("000" + thirteen);
        for (char digit = '0'; digit <= '9'; ++digit)
            EXPECT_EQ(loanCategory(thirteen + digit),
                      digit == check ? std::optional<std::string>("7") : std::nullopt)
                << thirteen + digit;
    }
}

} // namespace
} // namespace salvora
