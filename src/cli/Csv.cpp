/*
 * Writes CSV: a field is quoted only when it holds a comma, quote or newline, with each inner
 * quote doubled, and fields are joined by commas.
 */
#include "Csv.h"

namespace salvora::cli {

std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos)
        return text;
    // For example, a"b,c becomes "a""b,c".
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string csvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i ? "," : "") + csvField(fields[i]);
    return line;
}

} // namespace salvora::cli
