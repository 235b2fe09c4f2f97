/*
 * Reads one parameter type's entries from tbl_Param as drop-down items: the query trims and
 * upper-cases the codes, upper-cases the descriptions and sorts by the description column (ORDER
 * BY 2).
 */
#include "profile/ParamList.h"

#include "data/ClsSalvora.h"

namespace salvora::profile {

std::vector<ParamItem> readParamList(const data::ClsSalvora& db, int type) {
    auto rows = db.returnRS("SELECT upper(trim(fld_ParamCode)) AS fld_ParamCode, upper(fld_ParamDesc) AS "
                            "fld_ParamDesc FROM tbl_Param WHERE fld_ParamType = ? ORDER BY 2",
                            {type});
    std::vector<ParamItem> items;
    for (; !rows.eof(); rows.moveNext())
        items.push_back({rows.field("fld_ParamCode").text(), rows.field("fld_ParamDesc").text()});
    return items;
}

} // namespace salvora::profile
