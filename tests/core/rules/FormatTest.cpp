/*
 * Tests formatAmount and formatWhole against number patterns, parseAmount on typed text, and
 * formatSen for zero-padded file fields. A final round trip feeds formatAmount output back through
 * parseAmount.
 */
#include "rules/Format.h"

#include "common/Error.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace salvora {
namespace {

Money sen(std::int64_t value) {
    return Money::fromSen(value);
}

TEST(Format, Amounts) {
    struct Case {
        std::int64_t sen;
        const char* pattern;
        const char* expected;
    };
    // In a pattern, # is an optional digit, 0 a required one, a comma turns on grouping and the
    // point sets two decimals. Patterns without decimals round half away from zero, so 150050 sen
    // gives 1,501 and -49 sen gives 0 with no sign. Digits beyond the pattern's width are still
    // printed, and the lowest int64 is formatted without overflow.
    const Case cases[] = {
        {0, "#,##0.00", "0.00"},
        {5, "#,##0.00", "0.05"},
        {123450, "#,##0.00", "1,234.50"},
        {123456789, "#,##0.00", "1,234,567.89"},
        {-123450, "#,##0.00", "-1,234.50"},
        {-5, "#,##0.00", "-0.05"},
        {999999999, "##,###,##0.00", "9,999,999.99"},
        {1000000000, "##,###,##0.00", "10,000,000.00"},
        {99999999999, "##,###,##0.00", "999,999,999.99"},
        {123456789012, "###,###,##0.00", "1,234,567,890.12"},
        {100, "#,###,###,##0.00", "1.00"},
        {123456, "##,##0.00", "1,234.56"},
        {150000, "##,##0", "1,500"},
        {150049, "##,##0", "1,500"},
        {150050, "##,##0", "1,501"},
        {-150050, "##,##0", "-1,501"},
        {-49, "##,##0", "0"},
        {123456700, "#,###,##0", "1,234,567"},
        {123400, "###0", "1234"},
        {1200, "##0", "12"},
        {0, "##0", "0"},
        {1234500, "####0", "12345"},
        {999999999, "#######0.00", "9999999.99"},
        {1000000000, "#######0.00", "10000000.00"},
        {123450, "###,##0.00", "1,234.50"},
        {8880, "#0.00", "88.80"},
        {500, "000", "005"},
        {std::numeric_limits<std::int64_t>::min(), "#,##0.00", "-92,233,720,368,547,758.08"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatAmount(sen(c.sen), c.pattern), c.expected) << c.sen << " sen as " << c.pattern;
}

// formatWhole takes whole units rather than sen, so 3 with a two-decimal pattern gives 3.00.
TEST(Format, WholeNumbers) {
    EXPECT_EQ(formatWhole(12345, "##,##0"), "12,345");
    EXPECT_EQ(formatWhole(0, "#,###,##0"), "0");
    EXPECT_EQ(formatWhole(7, "##0"), "7");
    EXPECT_EQ(formatWhole(-1234, "#,##0"), "-1,234");
    EXPECT_EQ(formatWhole(3, "#,##0.00"), "3.00");
}

// A pattern character outside the set above throws Error when formatting, not earlier.
TEST(Format, UnknownPatternCharacterIsARunTimeError) {
    EXPECT_THROW(formatAmount(sen(1), "#,##0.0x"), Error);
    EXPECT_THROW(formatWhole(1, "RM #0"), Error);
}

TEST(Format, ParseAmountReadsTypedAmounts) {
    // Text is trimmed at both ends, commas are ignored, a sign may lead and up to two decimals are
    // read. An all-blank mask shape reads as zero, and the largest int64 count of sen is still
    // accepted.
    const std::pair<std::string, std::int64_t> cases[] = {
        {"1234.50", 123450},
        {"1,234.50", 123450},
        {" 12,345,678.9 ", 1234567890},
        {"", 0},
        {"     ", 0},
        {"  ,   ,   .  ", 0},
        {"5", 500},
        {"5.", 500},
        {".5", 50},
        {"0.05", 5},
        {"-12.30", -1230},
        {"+7", 700},
        {"99999999.99", 9999999999},
        {"000123", 12300},
        {"92233720368547758.07", 9223372036854775807},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(parseAmount(text), sen(expected)) << '"' << text << '"';
}

TEST(Format, ParseAmountRefusesRatherThanGuesses) {
    // Refused inputs include three decimals, a second point, letters, exponents, and a space or
    // tab beside digits. So are a trailing, lone or doubled sign and one sen beyond the int64
    // range.
    const char* refused[] = {
        "12.345",
        "1.2.3",
        "12a",
        "1 234.50",
        "12. 5",
        "-",
        "+.",
        "--5",
        "- 5",
        "1e5",
        "RM 5",
        "\t5",
        "5-",
        "1_000",
        "92233720368547758.08",
        "99999999999999999999",
    };
    for (const char* text : refused)
        EXPECT_FALSE(parseAmount(text).has_value()) << '"' << text << '"';
}

TEST(Format, SenForFileFields) {
    // formatSen zero-pads the sen count to the given width. It throws when the amount needs more
    // digits or is negative.
    EXPECT_EQ(formatSen(sen(123450), 10), "0000123450");
    EXPECT_EQ(formatSen(sen(0), 3), "000");
    EXPECT_EQ(formatSen(sen(9999999999), 10), "9999999999");
    EXPECT_THROW(formatSen(sen(10000000000), 10), Error);
    EXPECT_THROW(formatSen(sen(-1), 10), Error);
}

TEST(Format, FormatThenParseGivesTheSameAmount) {
    for (std::int64_t value : {0LL, 1LL, 99LL, 100LL, 123456789LL, -4567LL, 9999999999LL})
        EXPECT_EQ(parseAmount(formatAmount(sen(value), "###,###,##0.00")), sen(value)) << value;
}

} // namespace
} // namespace salvora
