#include "rules/PaidAmount.h"

namespace salvora {

namespace {

// The row types that pay both fld_Amount1 and fld_Amount2: EPF, SOCSO, income tax, EIS.
constexpr std::string_view kTwoShareTypes = "('3', '4', '5', 'A')";

} // namespace

std::string emptyAmountCondition(PaymentTable table, std::string_view row) {
    const std::string prefix(row);
    if (table == PaymentTable::Other)
        return "(" + prefix + "fld_Amount1 IS NULL)";
    return "(" + prefix + "fld_Amount1 IS NULL OR (" + prefix + "fld_Amount2 IS NULL AND " + prefix +
           "fld_AcType IN " + std::string(kTwoShareTypes) + "))";
}

} // namespace salvora
