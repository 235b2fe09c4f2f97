#include "rules/PaidAmount.h"

#include "rules/PaymentCategory.h"

namespace salvora {

std::string emptyAmountCondition(PaymentTable table, std::string_view row) {
    const std::string prefix(row);
    if (table == PaymentTable::Other)
        return "(" + prefix + "fld_Amount1 IS NULL)";
    // The row types that pay both fld_Amount1 and fld_Amount2: EPF, SOCSO, income tax, EIS.
    const auto twoShares = typeCodeCondition({Category::Epf, Category::Socso, Category::Tax, Category::Eis},
                                             prefix + "fld_AcType");
    return "(" + prefix + "fld_Amount1 IS NULL OR (" + prefix + "fld_Amount2 IS NULL AND " + twoShares + "))";
}

std::string payableCondition() {
    return "fld_Amount1 + ifnull(fld_Amount2, 0) > 0";
}

} // namespace salvora
