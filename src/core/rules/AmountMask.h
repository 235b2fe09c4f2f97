#pragma once

#include "common/Money.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace salvora {

// A masked amount field: '#' is a digit position, ',' and '.' are literals. The display format shows
// a value so that it lines up with the mask from the right.
struct AmountMask {
    std::string_view mask;
    std::string_view format;

    std::size_t width() const { return mask.size(); }
    // Index of the decimal point in the mask (0-based).
    std::size_t pointPosition() const { return mask.find('.'); }
};

inline constexpr AmountMask kMask13{"##,###,###.##", "##,###,##0.00"};
inline constexpr AmountMask kMask12{"#,###,###.##", "#,###,##0.00"};
inline constexpr AmountMask kMask10{"###,###.##", "###,##0.00"};
inline constexpr AmountMask kMask5{"##.##", "#0.00"};

// The salary amount field (getMaskAmt).
const AmountMask& maskForSalary();

// The payment amount field by payment type (getMaskPayAmt): SOCSO "4" and EIS "A" the 5-position
// mask, income tax "5" the 10-position mask, every other type 12 positions, or 13 for an amount of
// 10,000,000.00 or more.
const AmountMask& maskForPayType(std::string_view payType, Money amount);

// The text a mask shows for an amount: the formatted value ending at the right edge, every position
// before it blank. An amount the mask cannot hold (too wide, or negative) is a run-time error.
std::string placeInMask(const AmountMask& mask, Money amount);

// The amount a mask shows. Blanks count for nothing: "15,00 ,   .  " is 1,500.00, ". 5" is 0.50 and
// an empty field is 0.00.
Money maskedValue(const AmountMask& mask, std::string_view shown);

// A masked text with its caret (the count of positions before it).
struct MaskedText {
    std::string text;
    std::size_t caret = 0;
};

// The decimal-point key at caret: the digits typed before the caret move to end directly left of the
// decimal point, the rest of the whole part is cleared, the decimals stay, and the caret goes just
// after the point. Nothing to do (no value) when the caret is already past the point.
std::optional<MaskedText> decimalPoint(const AmountMask& mask, std::string_view shown, std::size_t caret);

} // namespace salvora
