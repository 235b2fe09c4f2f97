/*
 * Pins the rules for employee and employer statutory numbers: identity cards, SOCSO, EIS, EPF, tax
 * and passport numbers, plus the employer placeholder values. Most checks take a NumberForm. The
 * EntryScreen form judges the text as keyed, and the PayrollFile form usually trims it first and
 * demands plain digits. Results are either a bool or a NumberCheck. NoRule means the
 * identification type has no rule, and NotApplicable means the number is not asked for at all.
 */
#include "rules/Statutory.h"

#include <gtest/gtest.h>

namespace salvora {
namespace {

// Short names for the two forms, so that each case row fits on one line.
constexpr auto kEntry = NumberForm::EntryScreen;
constexpr auto kFile = NumberForm::PayrollFile;

TEST(Statutory, ValidNewICNo) {
    // The cases expect exactly twelve digits read as YYMMDD. The month must be 01 to 12 and the
    // day 01 to 31, with no check of the day against the month: 310231 passes and 810132 fails.
    // Spaces, letters and a sign or point anywhere are refused.
    const std::pair<std::string, bool> cases[] = {
        {"810101145515", true},
        {"811301145515", false},
        {"810100145515", false},
        {"81010114551", false},
        {" 81010114551", false},
        {"81010114551 ", false},
        {"310231000000", true},
        {"000101000000", true},
        {"990101000000", true},
        {"811201000000", true},
        {"810132000000", false},
        {"81010114551A", false},
        {"", false},
        {"8101011455150", false},
        {"-10101145515", false},
        {"810101-45515", false},
        {"ABCDEFGHIJKL", false},
        {"81O101145515", false},
        // A sign or a decimal point is no part of a number the bank reads.
        {"81010114551.", false},
        {"+81010114551", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(ValidNewICNo(text), valid) << '"' << text << '"';
}

TEST(Statutory, ValidSSNNo) {
    // The cases expect twelve digits whose first four lie between 2019 and 2100. 2100 passes,
    // while 2018 and 2101 fail.
    const std::pair<std::string, bool> cases[] = {
        {"201900000001", true},   {"201800000001", false}, {"210000000001", true},  {"210100000001", false},
        {"20190000000A", false},  {"20190000001", false},  {" 20190000001", false}, {"", false},
        {"2019000000011", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(ValidSSNNo(text), valid) << '"' << text << '"';
}

TEST(Statutory, SocsoNumberByIdentificationType) {
    struct Case {
        const char* number;
        const char* icType;
        NumberForm form;
        NumberCheck expected;
    };
    // Types 0 and 1 follow the identity card rule and type 2 follows the twelve-digit year rule.
    // Any other type, including an empty one, has no rule. The entry form keeps surrounding
    // spaces, so a padded number fails there but passes from the file.
    const Case cases[] = {
        {"810101145515", "0", kEntry, NumberCheck::Valid},
        {"810101145515", "1", kFile, NumberCheck::Valid},
        {"810101145515", "2", kEntry, NumberCheck::Invalid},
        {"201900000001", "0", kEntry, NumberCheck::Invalid},
        {"201900000001", "2", kFile, NumberCheck::Valid},
        {"", "0", kEntry, NumberCheck::Invalid},
        {"", "2", kFile, NumberCheck::Invalid},
        // As keyed on the screen, trimmed from the file.
        {" 810101145515 ", "0", kEntry, NumberCheck::Invalid},
        {" 810101145515 ", "0", kFile, NumberCheck::Valid},
        {"81010114551 ", "0", kEntry, NumberCheck::Invalid},
        {"810101145515", "3", kFile, NumberCheck::NoRule},
        {"810101145515", "", kEntry, NumberCheck::NoRule},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkSocsoNo(c.number, c.icType, c.form), c.expected)
            << '"' << c.number << "\" type " << c.icType << (c.form == kEntry ? " entry" : " file");
}

TEST(Statutory, EisNumber) {
    struct Case {
        const char* number;
        const char* icType;
        const char* country;
        NumberForm form;
        NumberCheck expected;
    };
    // EIS applies only to types 0 and 1 with country MY. Type 2 or another country gives
    // NotApplicable before the number is even looked at, which is why an empty-looking type 2 case
    // is still NotApplicable. Type 9 has no rule.
    const Case cases[] = {
        {"810101145515", "0", "MY", kEntry, NumberCheck::Valid},
        {"810101145515", "1", "MY", kFile, NumberCheck::Valid},
        {"810101145515", "2", "ID", kFile, NumberCheck::NotApplicable},
        {"201900000001", "2", "ID", kFile, NumberCheck::NotApplicable},
        {"810101145515", "2", "ID", kEntry, NumberCheck::NotApplicable},
        {"810101145515", "0", "SG", kEntry, NumberCheck::NotApplicable},
        {"201900000001", "0", "MY", kEntry, NumberCheck::Invalid},
        {"", "0", "MY", kEntry, NumberCheck::Invalid},
        {" 810101145515", "0", "MY", kEntry, NumberCheck::Invalid},
        {" 810101145515", "0", "MY", kFile, NumberCheck::Valid},
        {"810101145515", "9", "MY", kFile, NumberCheck::NoRule},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkEisNo(c.number, c.icType, c.country, c.form), c.expected)
            << '"' << c.number << "\" type " << c.icType << " " << c.country;
}

TEST(Statutory, EpfNumber) {
    // The file form trims and allows at most 19 digits, while the entry form still accepts 20.
    // Both forms refuse empty text, blank text and letters.
    EXPECT_TRUE(validEpfNo("12345678", kEntry));
    EXPECT_TRUE(validEpfNo(" 1234567890123456789 ", kFile));
    EXPECT_FALSE(validEpfNo("12345678901234567890", kFile));
    EXPECT_TRUE(validEpfNo("12345678901234567890", kEntry));
    for (auto form : {kEntry, kFile}) {
        EXPECT_FALSE(validEpfNo("", form));
        EXPECT_FALSE(validEpfNo("   ", form));
        EXPECT_FALSE(validEpfNo("1234A", form));
    }
    // Only the file form is checked here for signs and decimal points. A leading or trailing point
    // counts as well.
    for (const char* signedOrDecimal : {"1234.5678", "+12345678", "-12345678", "12345678."})
        EXPECT_FALSE(validEpfNo(signedOrDecimal, kFile)) << signedOrDecimal;
}

TEST(Statutory, TaxNumberAsKeyed) {
    // As keyed, a tax number may wrap its digits in parentheses and carry surrounding spaces. The
    // cases expect at most eleven digits and at most fifteen characters in all. For example,
    // "(((((((1)))))))" is 15 characters and passes, the 18-character version fails, and the same
    // limit splits the two padded cases.
    const std::pair<std::string, bool> cases[] = {
        {"12345678010", true},
        {"02123457041", true},
        {"00000000000", true},
        {"1234567801(0)", true},
        {"123456780100", false},
        {"", false},
        {"   ", false},
        {"12345678A10", false},
        {"SG 12345678010", false},
        {"  12345678010  ", true},
        {"    12345678010   ", false},
        {"1", true},
        {"(((((((1)))))))", true},
        {"((((((((1)))))))))", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(validTaxNo(text, kEntry), valid) << '"' << text << '"';
}

TEST(Statutory, TaxNumberInThePayrollFile) {
    // From the file only trimming is allowed. Parentheses, a decimal point and a sign are refused,
    // as are a twelfth digit and a letter.
    const std::pair<std::string, bool> cases[] = {
        {"12345678010", true}, {" 12345678010 ", true},  {"123456780100", false}, {"1234567801A", false},
        {"", false},           {"1234567801(0)", false}, {"123456780.1", false},  {"+1234567801", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(validTaxNo(text, kFile), valid) << '"' << text << '"';
}

TEST(Statutory, StoredTaxNumber) {
    const struct {
        const char* number;
        const char* txnAcNo;
        const char* wifeCode;
    } cases[] = {
        {"12345678010", "00001234567801", "0"},
        {"0212345704-(1)", "00000212345704", "1"},
        {"00000000000", "00000000000000", "0"},
        {" 5 ", "00000000000000", "5"},
    };
    // The stored form keeps only the digits. The last digit becomes wifeCode and the rest is
    // left-padded with zeros to fourteen. For example, "0212345704-(1)" gives the digits
    // 02123457041, which split into 0212345704 padded to 00000212345704 and wife code 1. A
    // 16-digit number gives no stored value.
    for (const auto& c : cases) {
        const auto stored = storedTaxNo(c.number);
        ASSERT_TRUE(stored) << c.number;
        EXPECT_EQ(stored->txnAcNo, c.txnAcNo);
        EXPECT_EQ(stored->wifeCode, c.wifeCode);
    }
    EXPECT_FALSE(storedTaxNo("1234567890123456"));
}

TEST(Statutory, IdentificationNumber) {
    struct Case {
        const char* icType;
        const char* idNo;
        NumberForm form;
        NumberCheck expected;
    };
    // The entry form trims and checks only the length, twelve for type 0 and up to eight for type
    // 1, so a trailing letter passes. The file form also demands digits for type 0. Type 2 allows
    // up to twelve characters, counted as characters, not bytes: the case with a two-byte UTF-8
    // letter plus eleven digits is twelve characters and passes.
    const Case cases[] = {
        {"0", "810101145515", kEntry, NumberCheck::Valid},
        {"0", " 810101145515 ", kEntry, NumberCheck::Valid},
        {"0", "81010114551", kEntry, NumberCheck::Invalid},
        {"0", "81010114551A", kEntry, NumberCheck::Valid},
        {"0", "81010114551A", kFile, NumberCheck::Invalid},
        {"0", "810101145515", kFile, NumberCheck::Valid},
        {"1", "A1234567", kEntry, NumberCheck::Valid},
        {"1", "A12345678", kFile, NumberCheck::Invalid},
        {"1", "", kEntry, NumberCheck::Invalid},
        {"2", "P12345678901", kFile, NumberCheck::Valid},
        {"2", "P123456789012", kEntry, NumberCheck::Invalid},
        {"2", "   ", kFile, NumberCheck::Invalid},
        {"2",
         "\xC3\x89"
         "12345678901",
         kFile, NumberCheck::Valid},
        {"5", "123", kFile, NumberCheck::NoRule},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkIdNo(c.icType, c.idNo, c.form), c.expected)
            << "type " << c.icType << " \"" << c.idNo << '"';
}

TEST(Statutory, IdentificationCountryAndNotGiven) {
    // Types 0 and 1 need MY, trimmed and compared without case. Type 2 needs a country that is
    // neither MY nor empty. Any other type never matches.
    EXPECT_TRUE(validIdCountry("0", "MY"));
    EXPECT_TRUE(validIdCountry("1", " my "));
    EXPECT_FALSE(validIdCountry("0", "SG"));
    EXPECT_TRUE(validIdCountry("2", "SG"));
    EXPECT_FALSE(validIdCountry("2", "MY"));
    EXPECT_FALSE(validIdCountry("2", ""));
    EXPECT_FALSE(validIdCountry("3", "MY"));

    // A number counts as not given when it reads as the numeric value zero, so " 0.00 " qualifies.
    // An empty text or one with an inner space does not.
    for (const char* zero : {"000000000000", "00000000", "0", " 0.00 "})
        EXPECT_TRUE(idNotGiven(zero)) << zero;
    for (const char* given : {"", "A0000000", "000000000001", "0000 0000"})
        EXPECT_FALSE(idNotGiven(given)) << given;

    // The all-zero filler is eight characters only for type 1 on the entry screen. Every other
    // case gets twelve.
    EXPECT_EQ(notGivenIdNo("0", kEntry), "000000000000");
    EXPECT_EQ(notGivenIdNo("1", kEntry), "00000000");
    EXPECT_EQ(notGivenIdNo("2", kEntry), "000000000000");
    EXPECT_EQ(notGivenIdNo("1", kFile), "000000000000");
}

TEST(Statutory, EmployerNumbers) {
    // An employer EPF number must be 1 to 19 digits with nothing around them. A placeholder value
    // is refused even though it is all digits.
    EXPECT_TRUE(validCoEPF("12345678"));
    EXPECT_TRUE(validCoEPF("1234567890123456789"));
    EXPECT_FALSE(validCoEPF("12345678901234567890"));
    EXPECT_FALSE(validCoEPF("472805"));
    EXPECT_FALSE(validCoEPF(" 472805 "));
    EXPECT_FALSE(validCoEPF(""));
    EXPECT_FALSE(validCoEPF("12A45"));

    // An employer SOCSO number is trimmed and must be a letter followed by eleven digits. The
    // placeholder and an eleven-character number fail.
    EXPECT_TRUE(validCoSocso("A12345678901"));
    EXPECT_TRUE(validCoSocso(" A12345678901 "));
    EXPECT_FALSE(validCoSocso("B7265013K"));
    EXPECT_FALSE(validCoSocso("A1234567890"));
    EXPECT_FALSE(validCoSocso(""));

    const struct {
        const char* number;
        bool headOffice;
        bool branch;
    } tax[] = {
        {"1234567890", true, true},  {"0000000000", true, false},  {"0581027364", false, false},
        {"581027364", false, false}, {"123456789", false, false},  {"12345678901", false, false},
        {"", false, false},          {"123456789A", false, false}, {" 1234567890 ", true, true},
    };
    // Both tax checks need exactly ten digits after trimming. Ten zeros are accepted for the head
    // office but not for a branch, and the placeholder fails both, with or without its leading
    // zero.
    for (const auto& t : tax) {
        EXPECT_EQ(validCoTaxHQ(t.number), t.headOffice) << t.number;
        EXPECT_EQ(validCoTax(t.number), t.branch) << t.number;
    }
}

TEST(Statutory, EmployerPlaceholders) {
    // The match ignores case and surrounding spaces, and for tax it ignores a leading zero. A
    // value only counts as a placeholder for its own kind of number.
    EXPECT_TRUE(isEmployerPlaceholder(EmployerNo::Epf, "472805"));
    EXPECT_TRUE(isEmployerPlaceholder(EmployerNo::Socso, "b7265013k"));
    EXPECT_TRUE(isEmployerPlaceholder(EmployerNo::Tax, "581027364"));
    EXPECT_TRUE(isEmployerPlaceholder(EmployerNo::Tax, " 0581027364 "));
    EXPECT_FALSE(isEmployerPlaceholder(EmployerNo::Epf, "581027364"));
    EXPECT_FALSE(isEmployerPlaceholder(EmployerNo::Tax, "1234567890"));
}

} // namespace
} // namespace salvora
