#include "rules/Csv.h"

#include <regex>

namespace salvora {

namespace {

bool isPlainNumber(const std::string& text) {
    static const std::regex kNumber(R"([+-]?[0-9]+(\.[0-9]+)?)");
    return std::regex_match(text, kNumber);
}

// The text as a spreadsheet shows it: a field it would take for a formula is kept as text.
std::string inert(const std::string& text) {
    constexpr const char* kFormulaStarts = "=+-@\t\r";
    if (text.empty() || std::string(kFormulaStarts).find(text.front()) == std::string::npos ||
        isPlainNumber(text))
        return text;
    return "'" + text;
}

std::string quoted(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string field = "\"";
    for (const char c : text)
        field += c == '"' ? std::string("\"\"") : std::string(1, c);
    return field + '"';
}

} // namespace

std::string csvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i ? "," : "") + quoted(inert(fields[i]));
    return line;
}

} // namespace salvora
