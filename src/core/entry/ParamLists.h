#pragma once

#include "data/ClsSalvora.h"

#include <string>
#include <vector>

namespace salvora::entry {

// One entry of a drop-down bound to a parameter list: shows the description, returns the code.
struct ParamItem {
    std::string code;
    std::string desc;

    bool operator==(const ParamItem&) const = default;
};

// The parameter types the employee panel binds.
inline constexpr int kParamIdTypes = 2;
inline constexpr int kParamBanks = 3;
inline constexpr int kParamCountries = 4;
inline constexpr int kParamMaritalStatus = 5;

// A parameter list in the order it was delivered.
std::vector<ParamItem> paramList(const data::ClsSalvora& db, int paramType);

// The payment types of the payment panel: EPF, SOCSO, income tax, EIS and "999" for every loan
// category, code and description trimmed and upper-cased, in code order.
std::vector<ParamItem> paymentTypeList(const data::ClsSalvora& db);

} // namespace salvora::entry
