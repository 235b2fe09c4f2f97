/*
 * Maps the one-character row type codes (fld_AcType) to payment categories from a single table.
 * Lookups by code, code lists by category and SQL IN conditions are all derived from that table,
 * so every caller agrees on which code is which payment.
 */
#include "rules/PaymentCategory.h"

#include <algorithm>
#include <array>
#include <utility>

namespace salvora {

namespace {

constexpr std::array<std::pair<std::string_view, Category>, 14> kTypes = {{
    {"0", Category::Salary},
    {"1", Category::Salary},
    {"2", Category::Salary},
    {"3", Category::Epf},
    {"4", Category::Socso},
    {"5", Category::Tax},
    {"7", Category::Loan},
    {"8", Category::Loan},
    {"9", Category::Loan},
    {"A", Category::Eis},
    {"B", Category::Other},
    {"C", Category::Other},
    {"D", Category::Other},
    {"E", Category::Other},
}};

constexpr std::string_view kOtherPaymentTypes = "BCDE";

constexpr bool allOneCharacter() {
    for (const auto& [code, category] : kTypes)
        if (code.size() != 1)
            return false;
    return true;
}
// lineCategory compares single characters, as it runs for every line of a month.
static_assert(allOneCharacter());

} // namespace

// The size test comes first, so front() is never read on an empty text; a longer code such as "10"
// gives nothing.
std::optional<Category> lineCategory(std::string_view acType) {
    if (acType.size() != 1)
        return std::nullopt;
    for (const auto& [code, category] : kTypes)
        if (code.front() == acType.front())
            return category;
    return std::nullopt;
}

std::vector<std::string_view> typeCodes(Category category) {
    std::vector<std::string_view> codes;
    for (const auto& [code, of] : kTypes)
        if (of == category)
            codes.push_back(code);
    return codes;
}

// Codes appear in table order, each quoted: {Socso, Epf} gives "fld_AcType IN ('3', '4')" whatever
// the order of the list.
std::string typeCodeCondition(std::initializer_list<Category> categories, std::string_view column) {
    std::string codes;
    for (const auto& [code, of] : kTypes)
        if (std::find(categories.begin(), categories.end(), of) != categories.end())
            codes += (codes.empty() ? "'" : ", '") + std::string(code) + "'";
    return std::string(column) + " IN (" + codes + ")";
}

bool isStatutory(Category category) {
    return category == Category::Epf || category == Category::Socso || category == Category::Tax ||
           category == Category::Eis;
}

// The result is the position in "BCDE" plus one: "C" is at position 1, which gives '2'.
char otherPaymentDigit(std::string_view acType) {
    return static_cast<char>('1' + kOtherPaymentTypes.find(acType));
}

} // namespace salvora
