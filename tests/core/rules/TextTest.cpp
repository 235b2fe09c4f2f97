/*
 * Checks the text and date helpers used to build and read payroll data. The helpers covered are
 * padding, trimming, upper-casing, numeric parsing, modulus, case-free comparison against SQLite's
 * NOCASE order, and dd/mm/yyyy date parsing and arithmetic.
 */
#include "rules/Text.h"

#include <gtest/gtest.h>

#include <climits>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace salvora {
namespace {

TEST(Text, Lpad) {
    struct Case {
        std::string value;
        std::size_t n;
        std::string expected;
    };
    // lpad trims first and then pads with zeros on the left. It never cuts a value that is already
    // longer than n, as "1234567" to 6 shows.
    const Case cases[] = {
        {"  123  ", 6, "000123"},
        {"1234567", 6, "1234567"},
        {"123456", 6, "123456"},
        {"", 3, "000"},
        {"   ", 2, "00"},
        {"AB", 0, "AB"},
        {"12345678010", 15, "000012345678010"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lpad(c.value, c.n), c.expected) << '"' << c.value << "\" to " << c.n;
}

TEST(Text, Rpad) {
    struct Case {
        std::string value;
        std::size_t n;
        std::string expected;
    };
    // rpad trims, then cuts or pads with spaces on the right, counting characters rather than
    // bytes. "JOS" plus a two-byte letter cut to 4 keeps the whole letter, and two such letters
    // padded to 3 get one space.
    const Case cases[] = {
        {"AB", 4, "AB  "},
        {"ABCDEF", 4, "ABCD"},
        {"  AB  ", 3, "AB "},
        {"", 2, "  "},
        {"ABCD", 4, "ABCD"},
        {"ABC", 0, ""},
        {"JOS\xC3\x89 LEE", 4, "JOS\xC3\x89"},
        {"\xC3\x89\xC3\x89", 3, "\xC3\x89\xC3\x89 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rpad(c.value, c.n), c.expected) << '"' << c.value << "\" to " << c.n;
}

TEST(Text, FmtDate) {
    // The slash-separated parts are joined in reverse order, so "05/11/2019" becomes "20191105".
    // Text with no slash comes back as it is.
    const std::pair<std::string, std::string> cases[] = {
        {"05/11/2019", "20191105"}, {"31/12/1999", "19991231"}, {"01/02", "0201"}, {"", ""}, {"5", "5"},
    };
    for (const auto& [date, expected] : cases)
        EXPECT_EQ(Fmt_Date(date), expected) << date;
}

TEST(Text, Modulus) {
    struct Case {
        long long a, b, expected;
    };
    // A zero divisor returns a unchanged. Otherwise the result takes the sign of the divisor: -7
    // mod 5 is 3 and 7 mod -5 is -3. LLONG_MIN mod -1 gives 0.
    const Case cases[] = {
        {7, 0, 7},   {0, 0, 0},   {7, 5, 2},    {10, 5, 0}, {-7, 5, 3},
        {-10, 5, 0}, {7, -5, -3}, {-7, -5, -2}, {3, 11, 3}, {LLONG_MIN, -1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Modulus(c.a, c.b), c.expected) << c.a << " mod " << c.b;
}

TEST(Text, TrimAndUpper) {
    EXPECT_EQ(trim("  ab c  "), "ab c");
    EXPECT_EQ(trim("    "), "");
    EXPECT_EQ(upper("abc-xyz 1\xC3\xA9"), "ABC-XYZ 1\xC3\xA9");
}

// The rows of a payroll file are checked in memory in the order the database gives its NOCASE
// columns; both must agree on every kind of text a file holds.
TEST(Text, CompareNoCaseOrdersAsTheDatabaseDoes) {
    // The texts mix case, ASCII punctuation that falls between the upper and lower letter ranges,
    // DEL, two-byte letters, trailing spaces and digit strings of different lengths.
    const std::vector<std::string> texts = {
        "",  " ",    "a",        "A",        "ab",    "AB",   "aB ",   "abc",   "b",          "Z",
        "z", "[",    "_",        "`",        "{",     "0",    "9",     "10",    "01",         "@",
        "~", "\x7f", "\xC3\xA9", "\xC3\x89", "mbbe1", "MBBE", "MBBE ", "MBBE1", "5140000001", "514",
    };
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    sqlite3_stmt* compare = nullptr;
    // The query yields 1, 0 or -1, matching the sign of a NOCASE comparison of ?1 with ?2.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT (?1 > ?2 COLLATE NOCASE) - (?1 < ?2 COLLATE NOCASE)", -1,
                                 &compare, nullptr),
              SQLITE_OK);
    // compareNoCase may return any magnitude, so only its sign is compared.
    const auto sign = [](int value) { return (value > 0) - (value < 0); };
    for (const std::string& a : texts)
        for (const std::string& b : texts) {
            // SQLITE_STATIC is enough because a and b stay alive until the step and reset below.
            sqlite3_bind_text(compare, 1, a.data(), static_cast<int>(a.size()), SQLITE_STATIC);
            sqlite3_bind_text(compare, 2, b.data(), static_cast<int>(b.size()), SQLITE_STATIC);
            ASSERT_EQ(sqlite3_step(compare), SQLITE_ROW);
            EXPECT_EQ(sign(compareNoCase(a, b)), sqlite3_column_int(compare, 0))
                << '"' << a << "\" \"" << b << '"';
            // Reset before the next pair so the statement can be bound and stepped again.
            sqlite3_reset(compare);
        }
    sqlite3_finalize(compare);
    sqlite3_close(db);
}

TEST(Text, IsNumeric) {
    // One optional sign, digits with at most one point, at least one digit, and surrounding spaces
    // only. Commas, exponents, inner spaces and the full-width digit are refused.
    const std::pair<std::string, bool> cases[] = {
        {"123", true},    {" 123 ", true}, {"-5", true},     {"+5", true},   {"1.5", true},
        {".5", true},     {"5.", true},    {"0000", true},   {"", false},    {"   ", false},
        {".", false},     {"-", false},    {"1.2.3", false}, {"12a", false}, {"1 2", false},
        {"1,000", false}, {"1e5", false},  {"--1", false},   {"- 1", false}, {"\xEF\xBC\x91", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(isNumeric(text), expected) << '"' << text << '"';
}

TEST(Text, NumericInteger) {
    // Only whole values that fit in long long are returned. "12.0" gives 12, but "12.5" and
    // anything past LLONG_MAX give no value.
    const std::pair<std::string, std::optional<long long>> cases[] = {
        {"000000000000", 0},
        {"0.00", 0},
        {" 581027364 ", 581027364},
        {"-12", -12},
        {"12.0", 12},
        {"12.5", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"9223372036854775807", LLONG_MAX},
        {"9223372036854775808", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(numericInteger(text), expected) << '"' << text << '"';
}

TEST(Text, CurrentDate) {
    // A given date formats as dd/mm/yyyy with zero padding. The no-argument form must produce a
    // text parseDate accepts.
    EXPECT_EQ(getCurrentDate(Date{2019, 12, 5}), "05/12/2019");
    EXPECT_TRUE(parseDate(getCurrentDate()).has_value());
}

TEST(Date, ParseRefusesWhatIsNotADate) {
    // Parsing needs two-digit day and month, a four-digit year and slashes. It checks the day
    // against the month and leap years, and it refuses year 0000 and any surrounding space.
    const std::pair<std::string, bool> cases[] = {
        {"29/02/2020", true},  {"29/02/2019", false}, {"31/04/2020", false}, {"00/01/2020", false},
        {"01/13/2020", false}, {"1/1/2020", false},   {"01-01-2020", false}, {" 01/01/2020", false},
        {"01/01/0000", false}, {"aa/01/2020", false}, {"", false},           {"31/12/9999", true},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(parseDate(text).has_value(), valid) << text;
    EXPECT_EQ(parseDate("05/11/2019"), (Date{2019, 11, 5}));
}

TEST(Date, MonthsAndDayArithmetic) {
    EXPECT_EQ(parseMonth("02/2020"), (Date{2020, 2, 1}));
    EXPECT_FALSE(parseMonth("13/2020"));
    EXPECT_FALSE(parseMonth("2/2020"));
    const Date start{2020, 2, 27};
    // 2020 is a leap year, so three days after 27 February is 1 March. Going back 58 days is 27
    // days to 31 January and then 31 more to 31 December 2019.
    EXPECT_EQ(addDays(start, 3), (Date{2020, 3, 1}));
    EXPECT_EQ(addDays(start, -58), (Date{2019, 12, 31}));
    // The year from 27 February 2020 spans 29 February, hence 366. The sign follows the order of
    // the arguments.
    EXPECT_EQ(daysBetween(start, Date{2021, 2, 27}), 366);
    EXPECT_EQ(daysBetween(Date{2021, 2, 27}, start), -366);
    EXPECT_EQ(formatDate(addDays(Date{2019, 12, 31}, 1)), "01/01/2020");
}

} // namespace
} // namespace salvora
