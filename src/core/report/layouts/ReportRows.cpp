/*
 * Turns a record set into a report RowSet. The column names come from the ReportColumn list, in
 * its order, and each record becomes one row whose cells cellOf converts by each column's kind.
 */
#include "report/layouts/ReportRows.h"

namespace salvora::report {

namespace {

// A null field becomes the empty cell whatever the kind. Text, and any kind the switch does not
// match, reads the field as text.
Value cellOf(const data::Value& value, ColumnKind kind) {
    if (value.isNull())
        return std::monostate{};
    switch (kind) {
    case ColumnKind::Amount:
        return value.money();
    case ColumnKind::Whole:
        return value.integer();
    case ColumnKind::Text:
        break;
    }
    return value.text();
}

} // namespace

RowSet rowSetOf(data::RecordSet rows, const std::vector<ReportColumn>& columns) {
    std::vector<std::string> names;
    for (const ReportColumn& column : columns)
        names.push_back(column.name);
    RowSet result(std::move(names));
    for (; !rows.eof(); rows.moveNext()) {
        std::vector<Value> values;
        for (const ReportColumn& column : columns)
            values.push_back(cellOf(rows.field(column.name), column.kind));
        result.addRow(std::move(values));
    }
    return result;
}

} // namespace salvora::report
