#pragma once

#include "common/Dialogs.h"
#include "profile/CoProfile.h"
#include "session/Navigation.h"

#include <string>

namespace salvora::data {
class ClsSalvora;
}

namespace salvora::profile {

inline constexpr const char* kConfirmSave =
    "Please confirm if you have entered the EPF/SOCSO/IRB Reference Numbers correctly?";
inline constexpr const char* kSaved = "Company Profile successfully saved!";
inline constexpr const char* kSaveErrorPrefix = "Error in  frmCoProfile-Click btnSave: ";

// The checks before a save: chkcoref first (an activated group with an empty number is saved switched
// off rather than refused), then the first refusal, information icon, with its field emptied where
// the rule says so.
Outcome checkSave(CoProfile& profile);

// Every column the profile writes, as stored: codes and free text trimmed and upper-cased (apostrophes
// kept), the numbers trimmed, the account in both forms or both empty when it is not valid.
struct ProfileRow {
    std::string fld_CoCode;
    std::string fld_CoName;
    std::string fld_CoEPF;
    std::string fld_EPFMode;
    std::string fld_CoTaxHQ;
    std::string fld_CoTax;
    std::string fld_CoSocso;
    std::string fld_StateCode;
    std::string fld_CoPIC;
    std::string fld_CoTel;
    std::string fld_ActEPF;
    std::string fld_ActSocso;
    std::string fld_ActTax;
    std::string fld_SocsoMode;
    std::string fld_CoAcNo;
    std::string fld_OriCoAcNo;
};
ProfileRow profileRow(const CoProfile& profile);

// One transaction: the identity row gets every column; when it was still the initial identity of a
// new database, the month's transactions (tbl_Transaction) are emptied as well. A missing identity
// row or a database error throws and nothing is written.
void writeCoProfile(const data::ClsSalvora& db, const ProfileRow& row);

// btnSave: the checks, the confirmation, the write and the success message, each shown through
// dialogs; the login screen follows a save. A run-time error is shown behind the save's prefix and
// the screen stays.
session::Step saveCoProfile(CoProfile& profile, const data::ClsSalvora& db, Dialogs& dialogs);

} // namespace salvora::profile
