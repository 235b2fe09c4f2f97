#pragma once

#include "session/Session.h"

#include <optional>
#include <string>

namespace salvora::session {

// The first row of tbl_Identity as read, each value trimmed and empty where the column is null.
struct IdentityRow {
    std::string fld_CoCode;
    std::string fld_CoName;
    std::string fld_Source;
    std::string fld_License;
    std::string fld_Version;
    std::string fld_InstDate;
    std::string fld_OriCoAcNo;
    std::string fld_CoAcNo;
    std::string fld_SVVersion;
    std::string fld_CoEPF;
    std::string fld_CoSocso;
    std::string fld_CoTaxHQ;
    std::string fld_CoTax;
    std::string fld_CoPIC;
    std::string fld_CoTel;
    std::string fld_StateCode;
    std::string fld_EPFMode;
    std::string fld_SocsoMode;
    std::string fld_ActEPF;
    std::string fld_ActSocso;
    std::string fld_ActTax;
    std::string fld_ProcTime;
};

inline constexpr const char* kIdentityError = "[Identity Error]";
inline constexpr const char* kDefaultReleaseDate = "30/06/2018";

// Sets the identity-derived session values from the row (or their defaults when there is none) and
// applies the corrections for placeholder employer numbers. Nothing is written back. A stored EPF or
// tax number that is not numeric throws, leaving the corrections after it undone.
void applyIdentity(Session& session, const std::optional<IdentityRow>& row);

} // namespace salvora::session
