#pragma once

#include "common/Dialogs.h"

namespace salvora::data {
class Database;
}

// What follows a load that stored every record of the file: the checks over all rows, the completion
// of the payment rows from their employee's salary row, and the final check of SOCSO and EIS numbers.
// A failed check's outcome carries its message and icon; the caller empties tbl_Transaction.
namespace salvora::payroll {

// Duplicate salary accounts, crediting dates given for all salary rows or for none, all in one month.
Outcome checkSalaryRows(data::Database& db);

// Every payment row: no duplicate statutory or loan row, a salary row for its employee, and the
// particulars a statutory row needs from that salary row.
Outcome checkPaymentRows(data::Database& db);

// At most 9999 employees.
Outcome checkEmployeeCount(data::Database& db);

// Every row of an employee takes the particulars of the salary row (blank ones filled with their
// defaults) and the spouse code of the income-tax row; without a tax row the spouse code is "0".
void completeRows(data::Database& db);

// SOCSO and EIS numbers by the identification type each row now carries from its salary row.
Outcome ChkSOCSO(data::Database& db);

} // namespace salvora::payroll
