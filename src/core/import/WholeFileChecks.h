#pragma once

#include "common/Dialogs.h"
#include "import/LoadedRow.h"

#include <functional>

// What follows a load that kept every record of the file: the checks over all rows, the completion
// of the payment rows from their employee's salary row, and the final check of SOCSO and EIS numbers.
// A check hands each case it finds to a RowProblem with the row (none when the case is the file's as
// a whole), in the order the upload meets them, and stops when that answers false.
namespace salvora::payroll {

using RowProblem = std::function<bool(const Outcome& problem, const LoadedRow* row)>;

// Duplicate salary accounts, crediting dates given for all salary rows or for none, all in one month.
// The month is compared only when the dates are consistent. False when stopped.
bool checkSalaryRows(const LoadedRows& rows, const RowProblem& problem);

// Every payment row: no duplicate statutory or loan row, a salary row for its employee, and the
// particulars a statutory row needs from that salary row.
bool checkPaymentRows(const LoadedRows& rows, const RowProblem& problem);

// At most 9999 employees.
bool checkEmployeeCount(const LoadedRows& rows, const RowProblem& problem);

// Every row of an employee takes the particulars of the salary row (blank ones filled with their
// defaults) and the spouse code of the income-tax row; without a tax row the spouse code is "0".
void completeRows(LoadedRows& rows);

// SOCSO and EIS numbers by the identification type each row now carries from its salary row.
bool ChkSOCSO(const LoadedRows& rows, const RowProblem& problem);

} // namespace salvora::payroll
