/*
 * Formats and parses money amounts held in whole sen. A pattern text is read into a Pattern, and
 * layOut builds the text from a whole part and decimal digits, so formatAmount and formatWhole
 * share its padding, grouping, trailing-zero and sign rules. parseAmount reads text back into sen,
 * and formatSen writes fixed-width digit fields.
 */
#include "rules/Format.h"

#include "common/Error.h"
#include "rules/Text.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace salvora {

namespace {

struct Pattern {
    std::size_t minWholeDigits = 0;
    bool grouping = false;
    std::size_t decimals = 0;
    std::size_t requiredDecimals = 0;
};

// Before the point, each '0' is a digit always shown and a ',' anywhere turns on grouping. After
// the point, each '0' or '#' is a decimal place, and the last '0' sets how many must stay.
// "#,##0.00" gives 1 whole digit, grouping, 2 decimals and 2 required; any other character is
// error 5.
Pattern readPattern(std::string_view text) {
    Pattern pattern;
    const auto point = text.find('.');
    for (char c : text.substr(0, point)) {
        if (c == '0')
            ++pattern.minWholeDigits;
        else if (c == ',')
            pattern.grouping = true;
        else if (c != '#')
            throw Error(5, "Invalid number format \"" + std::string(text) + "\"", "Salvora");
    }
    if (point == std::string_view::npos)
        return pattern;
    for (char c : text.substr(point + 1)) {
        if (c != '0' && c != '#')
            throw Error(5, "Invalid number format \"" + std::string(text) + "\"", "Salvora");
        ++pattern.decimals;
        if (c == '0')
            pattern.requiredDecimals = pattern.decimals;
    }
    return pattern;
}

std::string groupThousands(const std::string& digits) {
    std::string result;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before every digit that has a multiple of three digits after it: 1234567
        // becomes 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            result += ',';
        result += digits[i];
    }
    return result;
}

std::uint64_t power10(std::size_t n) {
    std::uint64_t result = 1;
    while (n-- > 0)
        result *= 10;
    return result;
}

std::string zeroPadded(std::uint64_t value, std::size_t width) {
    return lpad(std::to_string(value), width);
}

// Lays out a value already scaled to the pattern's decimals: whole part and decimal digits.
std::string layOut(bool negative, std::uint64_t whole, std::string decimals, const Pattern& pattern) {
    while (decimals.size() > pattern.requiredDecimals && decimals.back() == '0')
        decimals.pop_back();
    // A zero whole part is empty unless the pattern demands digits, so "#.##" shows 50 sen as
    // ".5".
    std::string digits = whole == 0 ? std::string() : std::to_string(whole);
    if (digits.size() < pattern.minWholeDigits)
        digits.insert(0, pattern.minWholeDigits - digits.size(), '0');
    std::string text = pattern.grouping ? groupThousands(digits) : digits;
    if (!decimals.empty())
        text += "." + decimals;
    // A value that shows as zero never gets a minus sign: -40 sen with pattern "0" rounds to "0".
    const bool isZero = whole == 0 && decimals.find_first_not_of('0') == std::string::npos;
    return negative && !isZero ? "-" + text : text;
}

std::uint64_t magnitude(std::int64_t value) {
    // Negating in unsigned arithmetic keeps the most negative int64 in range.
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

} // namespace

std::string formatAmount(Money amount, std::string_view patternText) {
    const Pattern pattern = readPattern(patternText);
    const std::uint64_t sen = magnitude(amount.sen());
    if (pattern.decimals >= 2)
        return layOut(amount.sen() < 0, sen / 100,
                      zeroPadded(sen % 100, 2) + std::string(pattern.decimals - 2, '0'), pattern);
    // With fewer than two decimals, the sen are rounded half up on the magnitude, so away from
    // zero. With one decimal, 1,235 sen gives step 10 and 123 + 1 = 124, printed "12.4".
    const std::uint64_t step = power10(2 - pattern.decimals);
    const std::uint64_t rounded = sen / step + (sen % step >= step / 2 ? 1 : 0);
    const std::uint64_t unit = power10(pattern.decimals);
    const std::string decimals =
        pattern.decimals == 0 ? std::string() : zeroPadded(rounded % unit, pattern.decimals);
    return layOut(amount.sen() < 0, rounded / unit, decimals, pattern);
}

std::string formatWhole(long long value, std::string_view patternText) {
    const Pattern pattern = readPattern(patternText);
    return layOut(value < 0, magnitude(value), std::string(pattern.decimals, '0'), pattern);
}

std::optional<Money> parseAmount(std::string_view text) {
    std::string cleaned;
    for (char c : text)
        if (c != ',')
            cleaned += c;
    cleaned = trim(cleaned);
    // An empty field, or one holding only a point, reads as zero rather than as an error.
    if (cleaned.empty() || cleaned == ".")
        return Money{};
    bool negative = false;
    std::string_view rest = cleaned;
    if (rest.front() == '+' || rest.front() == '-') {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    const auto point = rest.find('.');
    const std::string_view whole = rest.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : rest.substr(point + 1);
    // A lone sign or more than two decimal places is refused; "5." reads 500 sen and ".5" reads 50
    // sen.
    if ((whole.empty() && decimals.empty()) || decimals.size() > 2)
        return std::nullopt;
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max();
    std::int64_t sen = 0;
    const auto addDigit = [&sen](char c) {
        // Refuses any non-digit, a second point or sign included, and any digit that would take
        // sen past the int64 maximum.
        if (c < '0' || c > '9' || sen > (limit - (c - '0')) / 10)
            return false;
        sen = sen * 10 + (c - '0');
        return true;
    };
    // The decimals are padded to two so the digits count in sen: "12.3" becomes 1230.
    for (char c : std::string(whole) + std::string(decimals) + std::string(2 - decimals.size(), '0'))
        if (!addDigit(c))
            return std::nullopt;
    return Money::fromSen(negative ? -sen : sen);
}

std::string formatSen(Money amount, std::size_t width) {
    // A negative amount is refused with error 5 and a digit string longer than width with error 6,
    // so the field never carries a sign or loses digits.
    if (amount.sen() < 0)
        throw Error(5, "Negative amount " + formatAmount(amount, "#,##0.00") + " in a file field", "Salvora");
    std::string digits = lpad(std::to_string(amount.sen()), width);
    if (digits.size() > width)
        throw Error(6,
                    "Amount " + formatAmount(amount, "#,##0.00") + " too large for a field of " +
                        std::to_string(width) + " digits",
                    "Salvora");
    return digits;
}

} // namespace salvora
