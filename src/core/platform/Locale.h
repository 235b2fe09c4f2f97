#pragma once

#include <string>

namespace salvora {

// The language the system runs under, as the login screen tests it: a locale name ("en_MY.UTF-8"),
// its Windows language identifier (0 when unknown) and its Windows display name ("English (Malaysia)";
// the locale name itself when unknown).
struct SystemLanguage {
    std::string localeName;
    int languageId = 0;
    std::string displayName;

    // English (United States), (United Kingdom), (Malaysia) or (Singapore).
    bool accepted() const;
};

// The language of a locale name, POSIX ("en_MY.UTF-8") or Windows ("en-MY"); "C" and "POSIX" count as
// English (United States).
SystemLanguage systemLanguage(const std::string& localeName);

// The language the user runs under: on Windows the user's locale name, elsewhere the environment
// (LC_ALL, else LC_CTYPE, else LANG, else "C").
SystemLanguage currentSystemLanguage();

} // namespace salvora
