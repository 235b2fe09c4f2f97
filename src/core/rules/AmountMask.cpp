#include "rules/AmountMask.h"

#include "common/Error.h"
#include "rules/Format.h"

#include <cstdint>

namespace salvora {

namespace {

constexpr char kDigitPosition = '#';

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool fitsPosition(char maskChar, char c) {
    return maskChar == kDigitPosition ? isDigit(c) : c == maskChar;
}

// The mask as an empty field shows it: literals in place, digit positions blank.
std::string blankText(const AmountMask& mask) {
    std::string text(mask.mask);
    for (char& c : text)
        if (c == kDigitPosition)
            c = ' ';
    return text;
}

} // namespace

const AmountMask& maskForSalary() {
    return kMask13;
}

const AmountMask& maskForPayType(std::string_view payType, Money amount) {
    if (payType == "4" || payType == "A")
        return kMask5;
    if (payType == "5")
        return kMask10;
    return formatAmount(amount, "#######0.00").size() < 11 ? kMask12 : kMask13;
}

std::string placeInMask(const AmountMask& mask, Money amount) {
    const std::string value = formatAmount(amount, mask.format);
    const std::size_t width = mask.width();
    bool fits = value.size() <= width;
    for (std::size_t i = 0; fits && i < value.size(); ++i)
        fits = fitsPosition(mask.mask[width - value.size() + i], value[i]);
    if (!fits)
        throw Error(380, "Amount " + value + " does not fit the mask " + std::string(mask.mask), "Salvora");
    std::string text = blankText(mask);
    text.replace(width - value.size(), value.size(), value);
    return text;
}

Money maskedValue(const AmountMask& mask, std::string_view shown) {
    // Blanks are skipped: digits typed from the left of a part read as if typed from its right, and an
    // empty field is 0.00. Every mask has two decimal positions.
    const std::size_t point = mask.pointPosition();
    std::int64_t whole = 0;
    std::int64_t sen = 0;
    int decimals = 0;
    for (std::size_t i = 0; i < mask.width() && i < shown.size(); ++i) {
        if (mask.mask[i] != kDigitPosition || !isDigit(shown[i]))
            continue;
        if (i < point)
            whole = whole * 10 + (shown[i] - '0');
        else if (decimals++ < 2)
            sen = sen * 10 + (shown[i] - '0');
    }
    for (; decimals < 2; ++decimals)
        sen *= 10;
    return Money::fromSen(whole * 100 + sen);
}

std::optional<MaskedText> decimalPoint(const AmountMask& mask, std::string_view shown, std::size_t caret) {
    const std::size_t point = mask.pointPosition();
    if (caret > point)
        return std::nullopt;
    std::string typed;
    for (char c : shown.substr(0, caret))
        if (isDigit(c))
            typed += c;
    MaskedText result{blankText(mask), point + 1};
    for (std::size_t i = point; i < mask.width() && i < shown.size(); ++i)
        result.text[i] = shown[i];
    // The typed digits fill the digit positions of the whole part from the right.
    auto digit = typed.rbegin();
    for (std::size_t position = point; position > 0 && digit != typed.rend(); --position)
        if (mask.mask[position - 1] == kDigitPosition)
            result.text[position - 1] = *digit++;
    return result;
}

} // namespace salvora
