#include "rules/Limits.h"

#include "common/Error.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

namespace salvora {
namespace {

Money sen(std::int64_t value) {
    return Money::fromSen(value);
}

TEST(Limits, DefaultsAreInclusiveCeilingsInSen) {
    const ContributionLimits limits{Settings()};
    const struct {
        Contribution kind;
        std::int64_t limitSen;
    } cases[] = {
        {Contribution::Epf, 99999900},   {Contribution::Socso, 8880},     {Contribution::Eis, 1580},
        {Contribution::Tax, 9999999999}, {Contribution::Loan, 999999999},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(limits.limit(c.kind), sen(c.limitSen));
        EXPECT_TRUE(limits.withinLimit(c.kind, sen(c.limitSen)));
        EXPECT_FALSE(limits.withinLimit(c.kind, sen(c.limitSen + 1)));
    }
}

TEST(Limits, ASettingReplacesTheCeiling) {
    Settings settings;
    settings.set("SocsoLimit", "104.15");
    settings.set("EisLimit", "1,000");
    const ContributionLimits limits{settings};
    EXPECT_TRUE(limits.withinLimit(Contribution::Socso, sen(10415)));
    EXPECT_FALSE(limits.withinLimit(Contribution::Socso, sen(10416)));
    EXPECT_EQ(limits.limit(Contribution::Eis), sen(100000));
}

TEST(Limits, ASettingThatIsNotAnAmountIsAnError) {
    for (const char* text : {"", "abc", "88.805", "-1"}) {
        Settings settings;
        settings.set("TaxLimit", text);
        EXPECT_THROW(ContributionLimits{settings}, Error) << '"' << text << '"';
    }
}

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
