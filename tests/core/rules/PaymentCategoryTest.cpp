/*
 * Checks how a one-character type code maps to a payment category. Also checks how a list of
 * categories becomes an SQL IN condition on the type-code column.
 */
#include "rules/PaymentCategory.h"

#include <gtest/gtest.h>

#include <optional>

namespace salvora {
namespace {

TEST(PaymentCategory, EachTypeCodeAndTextsThatAreNone) {
    // Only single uppercase codes with a rule map to a category. Lowercase, empty, padded and
    // two-character texts give no category, and so do the unassigned codes 6 and F.
    const std::pair<const char*, std::optional<Category>> cases[] = {
        {"0", Category::Salary}, {"2", Category::Salary}, {"3", Category::Epf},  {"4", Category::Socso},
        {"5", Category::Tax},    {"7", Category::Loan},   {"9", Category::Loan}, {"A", Category::Eis},
        {"B", Category::Other},  {"E", Category::Other},  {"6", std::nullopt},   {"F", std::nullopt},
        {"a", std::nullopt},     {"", std::nullopt},      {"00", std::nullopt},  {"A ", std::nullopt},
        {"3A", std::nullopt},
    };
    for (const auto& [code, category] : cases)
        EXPECT_EQ(lineCategory(code), category) << '"' << code << '"';
}

TEST(PaymentCategory, TypeCodeConditionsListTheCodesOfTheCategories) {
    // With no column given, the condition uses fld_AcType. The codes come out in ascending order
    // and are merged across categories: Tax and Epf listed in that order still give ('3', '5').
    EXPECT_EQ(typeCodeCondition({Category::Salary}), "fld_AcType IN ('0', '1', '2')");
    EXPECT_EQ(typeCodeCondition({Category::Tax, Category::Epf}, "m.fld_AcType"),
              "m.fld_AcType IN ('3', '5')");
    EXPECT_EQ(typeCodeCondition({Category::Loan, Category::Other}),
              "fld_AcType IN ('7', '8', '9', 'B', 'C', 'D', 'E')");
}

} // namespace
} // namespace salvora
