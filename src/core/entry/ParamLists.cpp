/*
 * Reads drop-down entries, as code and description pairs, from tbl_Param. Both queries hand their
 * record set to itemsOf, which copies every row until end of file.
 */
#include "entry/ParamLists.h"

namespace salvora::entry {

namespace {

// The record set is taken by value so the loop can advance it. An empty set gives an empty list.
std::vector<ParamItem> itemsOf(data::RecordSet rs) {
    std::vector<ParamItem> items;
    for (; !rs.eof(); rs.moveNext())
        items.push_back({rs.field("fld_ParamCode").text(), rs.field("fld_ParamDesc").text()});
    return items;
}

} // namespace

std::vector<ParamItem> paramList(const data::ClsSalvora& db, int paramType) {
    // Ordering by rowid keeps the rows in the order they were stored.
    return itemsOf(db.returnRS(
        "SELECT fld_ParamCode, fld_ParamDesc FROM tbl_Param WHERE fld_ParamType = ? ORDER BY rowid",
        {paramType}));
}

std::vector<ParamItem> paymentTypeList(const data::ClsSalvora& db) {
    // Codes are trimmed and upper-cased in SQL, so " a" still matches. Text ordering then gives 3,
    // 4, 5, 999, A.
    return itemsOf(
        db.returnRS("SELECT upper(trim(fld_ParamCode)) AS fld_ParamCode, upper(fld_ParamDesc) AS "
                    "fld_ParamDesc FROM tbl_Param WHERE fld_ParamType = 0 AND upper(trim(fld_ParamCode)) "
                    "IN ('3', '4', '5', 'A', '999') ORDER BY fld_ParamCode"));
}

} // namespace salvora::entry
