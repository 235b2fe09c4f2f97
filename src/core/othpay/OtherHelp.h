#pragma once

namespace salvora::othpay {

// The note of "?" on the other-payments screen (frmMsgOth).
inline constexpr const char* kHelpHeading = "NOTE :";
inline constexpr const char* kHelpFormF =
    "1) Form F Payment                     : Reference No is MANDATORY and is numeric.";
inline constexpr const char* kHelpNoReference =
    "2) Dividend Loss/Late Payment : If there's no Reference number, please key in \"0\" at the column. ";

} // namespace salvora::othpay
