#pragma once

#include "data/RecordSet.h"
#include "report/RowSet.h"

#include <string>
#include <vector>

namespace salvora::report {

// How a column of the database reaches a report: text, an amount in sen, or a whole number.
enum class ColumnKind { Text, Amount, Whole };

struct ReportColumn {
    std::string name;
    ColumnKind kind = ColumnKind::Text;
};

// Every row of a result set as report rows, with the named columns; a null stays an empty cell.
RowSet rowSetOf(data::RecordSet rows, const std::vector<ReportColumn>& columns);

} // namespace salvora::report
