/*
 * Cuts fixed-position fields out of a record held as a view, trims them and upper-cases the codes.
 * It converts Windows-1252 text to UTF-8 for messages and storage. readCurrentRecord reads every
 * current-layout field into a CurrentRecord in one pass.
 */
#include "import/PayrollRecord.h"

#include "rules/Text.h"
#include "rules/Windows1252.h"

namespace salvora::payroll {

std::string_view PayrollRecord::raw(FieldPosition field) const {
    // Positions count from 1. A field that starts past the end is empty, and substr shortens one
    // that runs past it. For example, kAmount2 {135,10} on a 140-character record gives 6
    // characters.
    const std::size_t start = field.position - 1;
    if (start >= m_text.size())
        return {};
    return m_text.substr(start, field.width);
}

std::string PayrollRecord::field(FieldPosition field) const {
    return trim(raw(field));
}

std::string PayrollRecord::upperField(FieldPosition field) const {
    return windows1252::toUpper(trim(raw(field)));
}

std::string utf8(std::string_view windows1252Text) {
    return windows1252::toUtf8(windows1252Text);
}

std::string CurrentRecord::bankCode() const {
    return windows1252::toUpper(bank);
}

std::string CurrentRecord::bankAccount() const {
    // The bank is joined as it stands, not upper-cased, unlike bankCode.
    return utf8(bank + " " + account);
}

CurrentRecord readCurrentRecord(std::string_view text) {
    const PayrollRecord record(text);
    using namespace current;
    return {record.upperField(kIndicator), record.field(kBank),        record.field(kAccount),
            record.field(kCrDate),         record.field(kPayee),       record.field(kStaffId),
            record.field(kName),           record.upperField(kIdType), record.field(kIdNo),
            record.upperField(kCountry),   record.field(kMStatus),     record.field(kAmount1),
            record.field(kAmount2)};
}

} // namespace salvora::payroll
