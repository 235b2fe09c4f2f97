/*
 * Tests how amounts are placed into and read back from the fixed-width masks kMask5, kMask10,
 * kMask12 and kMask13, and which mask each payment type gets. It also tests how typing a decimal
 * point rearranges a partly typed whole part. placeInMask and maskedValue are checked as inverses
 * on the same strings.
 */
#include "rules/AmountMask.h"

#include "common/Error.h"

#include <gtest/gtest.h>

using namespace salvora;

namespace {

// Builds a Money from a count of sen, hundredths of the displayed unit.
Money sen(std::int64_t value) {
    return Money::fromSen(value);
}

} // namespace

TEST(AmountMask, MaskChosenByPaymentTypeAndAmount) {
    struct Case {
        std::string payType;
        Money amount;
        std::size_t width;
    };
    // Types 4 and A always get the five-wide mask and type 5 the ten-wide one. The other types
    // shown get twelve below 1,000,000,000 sen, and types 3 and 999 get thirteen from there on.
    const Case cases[] = {
        {"3", sen(999999999), 12},    {"3", sen(1000000000), 13}, {"7", sen(0), 12},
        {"999", sen(1234567890), 13}, {"9", sen(999999999), 12},  {"4", sen(5000000), 5},
        {"A", sen(1234), 5},          {"5", sen(123450), 10},     {"5", sen(1000000000), 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(maskForPayType(c.payType, c.amount).width(), c.width) << c.payType << " " << c.amount.sen();
    EXPECT_EQ(maskForSalary().mask, "##,###,###.##");
}

TEST(AmountMask, ValueEndsAtTheRightEdge) {
    struct Case {
        const AmountMask& mask;
        Money amount;
        std::string shown;
    };
    // Digits are right-aligned to the mask's last place. Unused places and any commas left of the
    // first digit remain, and one whole digit is always shown, as in " 0.05".
    const Case cases[] = {
        {kMask10, sen(123450), "  1,234.50"},
        {kMask13, sen(123450), "  ,  1,234.50"},
        {kMask13, sen(9999999999), "99,999,999.99"},
        {kMask12, sen(5), " ,   ,  0.05"},
        {kMask12, sen(999999999), "9,999,999.99"},
        {kMask5, sen(0), " 0.00"},
        {kMask5, sen(9999), "99.99"},
        {kMask10, sen(100000), "  1,000.00"},
    };
    // Each shown string must read back to the amount that produced it.
    for (const auto& c : cases) {
        EXPECT_EQ(placeInMask(c.mask, c.amount), c.shown);
        EXPECT_EQ(maskedValue(c.mask, c.shown), c.amount) << c.shown;
    }
}

// An amount wider than the mask, or below zero, throws Error instead of being cut.
TEST(AmountMask, AmountTheMaskCannotHoldIsAnError) {
    EXPECT_THROW(placeInMask(kMask12, sen(1000000000)), Error);
    EXPECT_THROW(placeInMask(kMask5, sen(10000)), Error);
    EXPECT_THROW(placeInMask(kMask13, sen(-100)), Error);
    EXPECT_THROW(placeInMask(kMask13, sen(10000000000)), Error);
}

TEST(AmountMask, BlanksCountForNothing) {
    struct Case {
        const AmountMask& mask;
        std::string shown;
        Money value;
    };
    // Blanks are dropped and the remaining digits joined, so "  . 5" gives 50 sen and " 1 ,234.50"
    // gives 123450 sen. Empty or all-blank text is zero.
    const Case cases[] = {
        {kMask13, "  ,   ,   .  ", sen(0)},
        {kMask13, "", sen(0)},
        {kMask13, "15,00 ,   .  ", sen(150000)},
        {kMask10, "  1,234.5 ", sen(123450)},
        {kMask10, " 1 ,234.50", sen(123450)},
        {kMask5, "  . 5", sen(50)},
        {kMask5, "7 .05", sen(705)},
        {kMask12, "9,999,999.99", sen(999999999)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(maskedValue(c.mask, c.shown), c.value) << c.shown;
}

TEST(AmountMask, DecimalPointMovesTypedDigitsLeftOfThePoint) {
    struct Case {
        const AmountMask& mask;
        std::string shown;
        std::size_t caret;
        std::string result;
        std::size_t resultCaret;
    };
    // Whole-part digits before the caret are right-aligned against the point and those after it
    // are dropped. The fraction is kept and the caret lands just after the point. "  1,234.50"
    // with the caret at 0 clears the whole part.
    const Case cases[] = {
        {kMask13, "12,345,   .  ", 7, "  , 12,345.  ", 11},
        {kMask13, "1 ,   ,   .  ", 1, "  ,   ,  1.  ", 11},
        {kMask13, "12,345,678.  ", 10, "12,345,678.  ", 11},
        {kMask12, "1,234,567.  ", 9, "1,234,567.  ", 10},
        {kMask10, "123,4  .  ", 5, "  1,234.  ", 8},
        {kMask10, "5  ,   .25", 1, "   ,  5.25", 8},
        {kMask10, "  1,234.50", 0, "   ,   .50", 8},
        {kMask5, "7 .  ", 1, " 7.  ", 3},
    };
    for (const auto& c : cases) {
        const auto moved = decimalPoint(c.mask, c.shown, c.caret);
        ASSERT_TRUE(moved) << c.shown;
        EXPECT_EQ(moved->text, c.result) << c.shown;
        EXPECT_EQ(moved->caret, c.resultCaret) << c.shown;
    }
}

// With the caret past the point there is nothing to move, so the result is empty.
TEST(AmountMask, DecimalPointPastThePointDoesNothing) {
    EXPECT_FALSE(decimalPoint(kMask13, "  ,   ,  1.5 ", 12));
    EXPECT_FALSE(decimalPoint(kMask5, "12.3 ", 4));
}
