#pragma once

#include "common/Money.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace salvora::entry {

inline constexpr std::string_view kLoanPayType = "999";

// What the payment panel shows for a payment type: labels, the amount mask and the number's limits.
struct PaymentType {
    std::string_view code;
    std::string_view numberLabel;
    std::string_view amount1Label;
    std::string_view amount2Label; // empty: the second amount box is hidden
    std::string_view mask;         // both amount boxes when the type is chosen
    std::string_view loadedMask;   // when a stored row of the type is loaded
    int typingLimit;               // the number's length limit while typing
    int enteringLimit;             // the limit set on entering the number field
};

// The five payment types of the panel ("3", "4", "A", "5", "999").
const std::vector<PaymentType>& paymentTypes();

// The type of a code; the loan categories "7", "8" and "9" are shown as "999". Nothing for other codes.
const PaymentType* paymentType(std::string_view code);

// The type code the panel shows for a stored row type.
std::string shownPayType(std::string_view acType);

// The income-tax number as the panel shows it, "00000000000000(0)": the digits padded to 15, the
// last one in brackets. A number longer than 15 digits is shown as typed.
std::string taxDisplay(std::string_view number);

// Leaving the number field: the income-tax form for tax numbers, upper case for the others.
std::string leavePayNumber(std::string_view payType, std::string_view number);

// Leaving an amount box: EPF amounts are paid in whole ringgit, so a cent part rounds up.
Money leavePayAmount(std::string_view payType, Money amount);

// The contents of the field-help box for a type: a heading, two column titles, the example rows and
// the note under them.
struct HelpRow {
    std::string left;
    std::string right;
    bool acrossBoth = false; // one text over both columns
};
struct HelpContent {
    std::string heading;
    std::string leftTitle;
    std::string rightTitle;
    std::vector<HelpRow> rows;
    std::string note;
};
// Nothing for a type without help: the box then closes at once.
std::optional<HelpContent> fieldHelp(std::string_view payType);

} // namespace salvora::entry
