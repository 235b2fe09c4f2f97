#pragma once

#include <string>
#include <vector>

namespace salvora::data {

// One row of tbl_Param as the database is delivered.
struct ParamRow {
    int type;
    std::string code;
    std::string desc;
};

// The parameter lists of types 0 to 9 that come with a new database.
const std::vector<ParamRow>& deliveredParams();

} // namespace salvora::data
