#pragma once

#include "common/Dialogs.h"
#include "profile/CoProfile.h"

#include <string>

namespace salvora::profile {

inline constexpr const char* kInvalidEPF = "Kindly enter a valid Company EPF No. ";
inline constexpr const char* kInvalidSocso = "Kindly enter a valid Company Socso No. ";
inline constexpr const char* kInvalidTaxHQ = "Kindly enter a valid Company Tax HQ No. ";
inline constexpr const char* kInvalidTax = "Kindly enter a valid Company Tax No. ";
inline constexpr const char* kInvalidAcNo = "Invalid Orvane Deposit Account No.!";

// Leaving a number field. A refused number is emptied in the profile and the outcome names its field
// for the focus; a pass may still have changed the profile (a group switched off, a registration set
// to "Y", a tax number copied).

// txtCoEPF; storedEPF is the number loaded at login (strCoEPF): a new or changed number needs a new
// first-time registration.
Outcome leaveCoEPF(CoProfile& profile, const std::string& storedEPF);
// txtCoSocso, upper-cased first; storedSocso is strCoSocso.
Outcome leaveCoSocso(CoProfile& profile, const std::string& storedSocso);
// txtCoTaxHQ: an empty HQ number switches the tax group off and empties both fields; a valid one is
// copied into an empty branch field.
Outcome leaveCoTaxHQ(CoProfile& profile);
// txtCoTax: an empty branch number takes the HQ number; a valid one is copied into an empty HQ field.
Outcome leaveCoTax(CoProfile& profile);
// txtCoAcNo: a valid deposit account at the issuing bank is shown in its display mask; an invalid one
// is refused (critical icon) and stays as typed; an empty field passes.
Outcome leaveCoAcNo(CoProfile& profile);

} // namespace salvora::profile
