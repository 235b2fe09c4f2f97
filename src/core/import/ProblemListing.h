#pragma once

#include "import/PayrollCheck.h"

#include <string>
#include <vector>

namespace salvora::payroll {

// The columns of a problem list.
const std::vector<std::string>& problemHeadings();

// A problem under those columns; a line or record position of 0 is left blank.
std::vector<std::string> problemRow(const FileProblem& problem);

// A problem on one line: "Line 12: S MBBE 5140123456789 AHMAD BIN ALI: " and the message; the earlier
// layout adds the record's place in its line ("Line 3, record 2: ..."); a problem of the file as a
// whole reads "File: " and the message.
std::string problemLine(const FileProblem& problem);

// The whole list, one line each: the problems, the notes ("Note: ..."), then the counts line.
std::vector<std::string> checkLines(const CheckResult& result);

// The same as comma-separated values: the headings, one row per problem, the notes in the message
// column, and the counts line last.
std::vector<std::string> checkCsvLines(const CheckResult& result);

// The note that the list was cut, when it was.
std::vector<std::string> checkNotes(const CheckResult& result);

} // namespace salvora::payroll
