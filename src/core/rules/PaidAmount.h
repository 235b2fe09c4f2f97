#pragma once

#include <string>
#include <string_view>

namespace salvora {

// The tables that hold payment rows.
enum class PaymentTable { Transaction, Other };

// The SQL condition that holds for a payment row without the amount it would be paid: an empty
// fld_Amount1 on any row, or an empty fld_Amount2 on a row whose two shares are both paid (EPF, SOCSO,
// income tax and EIS). A salary or loan row pays fld_Amount1 alone, so its empty fld_Amount2 is no gap.
// `row` prefixes every column ("NEW." in a trigger, "" in a query). The list, the crediting and the
// database's own guard all use this one condition.
std::string emptyAmountCondition(PaymentTable table, std::string_view row = {});

// The SQL condition that holds for a payment row of tbl_Transaction or tbl_Encrypt that pays something:
// its two amounts together above 0, an empty fld_Amount2 (a loan pays fld_Amount1 alone) counted as 0.
// The staging and the reports take their payment lines by this one condition.
std::string payableCondition();

} // namespace salvora
