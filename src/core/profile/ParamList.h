#pragma once

#include <string>
#include <vector>

namespace salvora::data {
class ClsSalvora;
}

namespace salvora::profile {

inline constexpr int kStateList = 1;
inline constexpr int kYesNoList = 6;

// One entry of a drop-down list: the code it yields and the description it shows.
struct ParamItem {
    std::string code;
    std::string desc;
};

// A parameter list as the drop-down lists read it: codes trimmed and upper-cased, descriptions
// upper-cased and in their order.
std::vector<ParamItem> readParamList(const data::ClsSalvora& db, int type);

} // namespace salvora::profile
