/*
 * Turns a report value into display text by visiting the Value variant with CellText, which holds
 * the field's format and has one overload for each alternative.
 */
#include "report/CellFormat.h"

#include "rules/Format.h"

namespace salvora::report {

namespace {

struct CellText {
    const std::string& format;

    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(Money amount) const {
        return formatAmount(amount, format.empty() ? "0.00" : format);
    }
    std::string operator()(std::int64_t whole) const {
        // Without a format, std::to_string is used, so 1234 shows as "1234".
        return format.empty() ? std::to_string(whole) : formatWhole(whole, format);
    }
};

} // namespace

std::string formatCell(const Value& value, const std::string& format) {
    return std::visit(CellText{format}, value);
}

} // namespace salvora::report
