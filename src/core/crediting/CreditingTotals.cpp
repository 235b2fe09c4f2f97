/*
 * Accumulates the trailer figures one detail line at a time: per-category amounts and counts, the
 * overall detail count, paid salary lines, a decimal-string sum of EPF member numbers, and a check
 * hash built from each line's account field and amount. lineHash, hashAmount and addDecimal can
 * also be used apart from add.
 */
#include "crediting/CreditingTotals.h"

#include <algorithm>
#include <charconv>

namespace salvora::crediting {

namespace {

// Non-digits, such as separators in an account field or a minus sign, count as 0.
int digitValue(char c) {
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

constexpr std::size_t kHashWidth = 18;

} // namespace

void CreditingTotals::add(Category category, std::string_view accountField, Money amount1, Money amount2,
                          std::string_view epfMember) {
    KindTotals& kind = of(category);
    kind.amount1 += amount1;
    // amount2 is summed only for statutory categories; for the others it is ignored here and in
    // hashAmount.
    if (isStatutory(category))
        kind.amount2 += amount2;
    ++kind.count;
    ++detailCount;
    // Counts only salary lines with a positive amount; a zero salary line still counts in
    // kind.count.
    if (category == Category::Salary && amount1 > Money())
        ++paidSalaryCount;
    if (category == Category::Epf)
        epfMemberSum = addDecimal(epfMemberSum, epfMember);
    hashTotal += lineHash(accountField, hashAmount(category, amount1, amount2));
}

Money hashAmount(Category category, Money amount1, Money amount2) {
    return isStatutory(category) ? amount1 + amount2 : amount1;
}

std::int64_t lineHash(std::string_view accountField, Money amount) {
    // The amount's text right-aligned in the hash's width behind zeros; a longer text is read from its
    // start. Made in place: the writer and the read-back take it for every line of a month.
    char text[24];
    const auto length =
        static_cast<std::size_t>(std::to_chars(text, text + sizeof text, amount.sen()).ptr - text);
    char padded[kHashWidth];
    const std::size_t zeros = length < kHashWidth ? kHashWidth - length : 0;
    std::fill_n(padded, zeros, '0');
    std::copy_n(text, kHashWidth - zeros, padded + zeros);
    std::int64_t hash = 0;
    // Each of the 18 positions adds (a+1)*(m+1), so one line contributes 18 to 1800; e.g. an empty
    // account with amount 0 gives 18.
    for (std::size_t p = 0; p < kHashWidth; ++p) {
        const int a = p < accountField.size() ? digitValue(accountField[p]) : 0;
        const int m = digitValue(padded[p]);
        hash += (a + 1) * (m + 1);
    }
    return hash;
}

std::string addDecimal(std::string_view a, std::string_view b) {
    std::string sum;
    int carry = 0;
    // Adds from the last digit leftward while digits or a carry remain, e.g. "999" + "1" gives
    // "1000"; leading zeros are then stripped, and a zero sum gives "0".
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        const int x = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        const int y = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        const int s = x + y + carry;
        sum += static_cast<char>('0' + s % 10);
        carry = s / 10;
    }
    std::reverse(sum.begin(), sum.end());
    const auto first = sum.find_first_not_of('0');
    return first == std::string::npos ? "0" : sum.substr(first);
}

} // namespace salvora::crediting
