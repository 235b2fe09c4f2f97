/*
 * Tests ContributionLimits, built from Settings and a date, which gives a ceiling per contribution
 * kind and checks totals against it. SOCSO and EIS default to statutoryCeiling for the month of
 * the date unless a setting replaces that table. EPF, tax and loan ceilings come from settings,
 * with the values shown when none is set. contributionOf maps row type codes onto these kinds.
 */
#include "rules/Limits.h"

#include "common/Error.h"
#include "platform/Settings.h"
#include "rules/Date.h"

#include <gtest/gtest.h>

namespace salvora {
namespace {

Money sen(std::int64_t value) {
    return Money::fromSen(value);
}

TEST(Limits, SettingCeilingsAreInclusiveInSen) {
    // With empty Settings the ceilings are the listed ones. withinLimit passes a total equal to
    // the ceiling and refuses one sen more.
    const ContributionLimits limits{Settings(), Date{2026, 1, 1}};
    const struct {
        Contribution kind;
        std::int64_t limitSen;
    } cases[] = {
        {Contribution::Epf, 99999900},
        {Contribution::Tax, 9999999999},
        {Contribution::Loan, 999999999},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(limits.limit(c.kind), sen(c.limitSen));
        EXPECT_TRUE(limits.withinLimit(c.kind, sen(c.limitSen)));
        EXPECT_FALSE(limits.withinLimit(c.kind, sen(c.limitSen + 1)));
    }
}

// Each period from its first month; the month before belongs to the period before. A total of exactly
// the ceiling passes, one sen more is refused.
TEST(Limits, SocsoAndEisFollowTheCeilingOfTheMonth) {
    // Days on both sides of each change are listed. The last day before a change keeps the old
    // ceiling, and any day of the changing month gets the new one.
    const struct {
        Date day;
        std::int64_t socsoSen;
        std::int64_t eisSen;
    } cases[] = {
        {{2018, 6, 30}, 8880, 1580},  {{2019, 1, 1}, 8880, 1580},    {{2019, 12, 15}, 8880, 1580},
        {{2022, 8, 31}, 8880, 1580},  {{2022, 9, 1}, 11140, 1980},   {{2024, 9, 30}, 11140, 1980},
        {{2024, 10, 1}, 13390, 2380}, {{2024, 10, 31}, 13390, 2380}, {{2026, 12, 13}, 13390, 2380},
    };
    for (const auto& c : cases) {
        const ContributionLimits limits{Settings(), c.day};
        const auto when = formatDate(c.day);
        EXPECT_TRUE(limits.withinLimit(Contribution::Socso, sen(c.socsoSen))) << when;
        EXPECT_FALSE(limits.withinLimit(Contribution::Socso, sen(c.socsoSen + 1))) << when;
        EXPECT_TRUE(limits.withinLimit(Contribution::Eis, sen(c.eisSen))) << when;
        EXPECT_FALSE(limits.withinLimit(Contribution::Eis, sen(c.eisSen + 1))) << when;
        EXPECT_EQ(statutoryCeiling(Contribution::Socso, c.day), sen(c.socsoSen)) << when;
        EXPECT_EQ(statutoryCeiling(Contribution::Eis, c.day), sen(c.eisSen)) << when;
    }
    // EPF has no statutory table, so statutoryCeiling is empty for it.
    EXPECT_FALSE(statutoryCeiling(Contribution::Epf, Date{2026, 1, 1}));
}

TEST(Limits, SocsoAndEisMayFollowTheirOwnMonths) {
    // The second date applies to EIS only, giving the newer EIS ceiling beside the older SOCSO
    // one.
    const ContributionLimits limits{Settings(), Date{2022, 8, 1}, Date{2024, 10, 1}};
    EXPECT_EQ(limits.limit(Contribution::Socso), sen(8880));
    EXPECT_EQ(limits.limit(Contribution::Eis), sen(2380));
}

TEST(Limits, ASettingReplacesTheTableInEveryMonth) {
    Settings settings;
    // Setting values are amounts in whole units with commas allowed, so 104.15 is 10415 sen and
    // 1,000 is 100000 sen.
    settings.set("SocsoLimit", "104.15");
    settings.set("EisLimit", "1,000");
    for (const Date day : {Date{2019, 1, 1}, Date{2022, 9, 1}, Date{2026, 1, 1}}) {
        const ContributionLimits limits{settings, day};
        EXPECT_TRUE(limits.withinLimit(Contribution::Socso, sen(10415)));
        EXPECT_FALSE(limits.withinLimit(Contribution::Socso, sen(10416)));
        EXPECT_EQ(limits.limit(Contribution::Eis), sen(100000));
    }
}

// An empty SOCSO or EIS setting counts as unset.
TEST(Limits, AnEmptySocsoOrEisSettingLeavesTheTable) {
    Settings settings;
    settings.set("SocsoLimit", "");
    settings.set("EisLimit", "");
    const ContributionLimits limits{settings, Date{2026, 1, 1}};
    EXPECT_EQ(limits.limit(Contribution::Socso), sen(13390));
    EXPECT_EQ(limits.limit(Contribution::Eis), sen(2380));
}

// Text that is not a non-negative amount with at most two decimals throws Error.
TEST(Limits, ASettingThatIsNotAnAmountIsAnError) {
    for (const char* key : {"TaxLimit", "SocsoLimit"})
        for (const char* text : {"abc", "88.805", "-1"}) {
            Settings settings;
            settings.set(key, text);
            EXPECT_THROW((ContributionLimits{settings, Date{2026, 1, 1}}), Error)
                << key << " \"" << text << '"';
        }
    Settings settings;
    settings.set("TaxLimit", "");
    // An empty TaxLimit is not treated as unset and also throws.
    EXPECT_THROW((ContributionLimits{settings, Date{2026, 1, 1}}), Error);
}

// Codes 3, 4, A and 5 are EPF, SOCSO, EIS and tax, and 7 to 9 are loans. Any other code, including
// empty, has no kind. settingKey gives the setting name that holds a kind's ceiling.
TEST(Limits, RowTypes) {
    EXPECT_EQ(contributionOf("3"), Contribution::Epf);
    EXPECT_EQ(contributionOf("4"), Contribution::Socso);
    EXPECT_EQ(contributionOf("A"), Contribution::Eis);
    EXPECT_EQ(contributionOf("5"), Contribution::Tax);
    for (const char* loan : {"7", "8", "9"})
        EXPECT_EQ(contributionOf(loan), Contribution::Loan);
    for (const char* other : {"0", "1", "2", "B", "999", ""})
        EXPECT_FALSE(contributionOf(other)) << other;
    EXPECT_EQ(ContributionLimits::settingKey(Contribution::Loan), "LoanLimit");
}

} // namespace
} // namespace salvora
