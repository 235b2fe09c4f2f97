/*
 * Reads salvora.ini once into a map and answers lookups in order of precedence. An environment
 * variable SALVORA_<KEY> comes first, then the file, then the built-in defaults table, then an
 * empty string. A missing file simply leaves the map empty.
 */
#include "platform/Settings.h"

#include "platform/Environment.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace salvora {

namespace {

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

} // namespace

const std::map<std::string, std::string>& Settings::defaults() {
    static const std::map<std::string, std::string> table = {
        {"ResetPassword", "246135"},         {"CipherKey", "739146"},
        {"SetupPassword", "Sv2019"},         {"TermsUrl", "https://salvora.orvane.example/terms"},
        {"PasswordHashCost", "interactive"}, {"EpfLimit", "999999.00"},
        {"TaxLimit", "99999999.99"},         {"LoanLimit", "9999999.99"},
        {"ChangeThreshold", "20"},
    };
    return table;
}

Settings::Settings(const std::filesystem::path& appFolder) {
    std::ifstream in(appFolder / "salvora.ini");
    std::string line;
    while (std::getline(in, line)) {
        const auto text = trimmed(line);
        // Blank lines, "#" and ";" comments and "[section]" headers are skipped, so sections do
        // not scope keys.
        if (text.empty() || text[0] == '#' || text[0] == ';' || text[0] == '[')
            continue;
        const auto eq = text.find('=');
        if (eq == std::string::npos)
            continue;
        // Key and value are trimmed around the first "=", and a later duplicate key overwrites an
        // earlier one. For example, " EpfLimit = 5000 " stores "EpfLimit" as "5000".
        m_values[trimmed(text.substr(0, eq))] = trimmed(text.substr(eq + 1));
    }
}

std::string Settings::value(const std::string& key) const {
    // An environment variable that is set wins even when empty. Its name is upper-cased, so
    // "EpfLimit" is read from SALVORA_EPFLIMIT, while file keys match case-sensitively.
    if (const auto env = environmentValue("SALVORA_" + upper(key)))
        return *env;
    if (auto it = m_values.find(key); it != m_values.end())
        return it->second;
    if (auto it = defaults().find(key); it != defaults().end())
        return it->second;
    // A key found nowhere yields an empty string.
    return {};
}

} // namespace salvora
