/*
 * Maps a locale name to its Windows language identifier and display name through a fixed table,
 * and decides whether it is one of the accepted English variants. The name is reduced to language
 * and territory before lookup. currentSystemLanguage supplies the name from the Windows user
 * locale or from POSIX environment variables, falling back to "C".
 */
#include "platform/Locale.h"

#include "platform/Environment.h"

#include <algorithm>
#include <array>

#ifdef _WIN32
#include "platform/WideText.h"

#include <windows.h>
#endif

namespace salvora {

namespace {

struct KnownLanguage {
    const char* locale;
    int languageId;
    const char* displayName;
};

// These are the table's identifiers for en_US, en_GB, en_MY and en_SG, the variants accepted()
// allows.
constexpr std::array kAcceptedIds = {1033, 2057, 17417, 18441};

// Lookup is by exact match on the locale field, so a bare "en" or an unlisted territory finds
// nothing.
constexpr std::array<KnownLanguage, 30> kLanguages = {{
    {"en_US", 1033, "English (United States)"},
    {"en_GB", 2057, "English (United Kingdom)"},
    {"en_MY", 17417, "English (Malaysia)"},
    {"en_SG", 18441, "English (Singapore)"},
    {"en_AU", 3081, "English (Australia)"},
    {"en_CA", 4105, "English (Canada)"},
    {"en_NZ", 5129, "English (New Zealand)"},
    {"en_IE", 6153, "English (Ireland)"},
    {"en_ZA", 7177, "English (South Africa)"},
    {"en_PH", 13321, "English (Philippines)"},
    {"en_HK", 15369, "English (Hong Kong SAR)"},
    {"en_IN", 16393, "English (India)"},
    {"ms_MY", 1086, "Malay (Malaysia)"},
    {"ms_BN", 2110, "Malay (Brunei Darussalam)"},
    {"zh_CN", 2052, "Chinese (Simplified, PRC)"},
    {"zh_SG", 4100, "Chinese (Simplified, Singapore)"},
    {"zh_TW", 1028, "Chinese (Traditional, Taiwan)"},
    {"zh_HK", 3076, "Chinese (Traditional, Hong Kong S.A.R.)"},
    {"ta_IN", 1097, "Tamil (India)"},
    {"id_ID", 1057, "Indonesian (Indonesia)"},
    {"th_TH", 1054, "Thai (Thailand)"},
    {"ja_JP", 1041, "Japanese (Japan)"},
    {"ko_KR", 1042, "Korean (Korea)"},
    {"fr_FR", 1036, "French (France)"},
    {"de_DE", 1031, "German (Germany)"},
    {"es_ES", 3082, "Spanish (Spain)"},
    {"it_IT", 1040, "Italian (Italy)"},
    {"nl_NL", 1043, "Dutch (Netherlands)"},
    {"pt_BR", 1046, "Portuguese (Brazil)"},
    {"ru_RU", 1049, "Russian (Russia)"},
}};

// "en_MY.UTF-8@euro" and Windows' "en-MY" -> "en_MY"; the C locale in any encoding counts as en_US.
std::string languageAndTerritory(const std::string& localeName) {
    // Encoding and modifier are cut at the first "." or "@". So "C.UTF-8" reduces to "C" and
    // counts as en_US.
    auto base = localeName.substr(0, localeName.find_first_of(".@"));
    if (base == "C" || base == "POSIX")
        return "en_US";
    // Windows "zh-TW" becomes "zh_TW", matching the POSIX spelling in the table.
    std::replace(base.begin(), base.end(), '-', '_');
    return base;
}

} // namespace

bool SystemLanguage::accepted() const {
    return std::find(kAcceptedIds.begin(), kAcceptedIds.end(), languageId) != kAcceptedIds.end();
}

SystemLanguage systemLanguage(const std::string& localeName) {
    const auto key = languageAndTerritory(localeName);
    const auto it = std::find_if(kLanguages.begin(), kLanguages.end(),
                                 [&](const KnownLanguage& language) { return key == language.locale; });
    // An unknown locale gets identifier 0, which accepted() rejects, and its raw name as the
    // display name.
    if (it == kLanguages.end())
        return {localeName, 0, localeName};
    return {localeName, it->languageId, it->displayName};
}

#ifdef _WIN32

SystemLanguage currentSystemLanguage() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    // If the locale name cannot be read, the user is treated as "C", that is en_US, which is
    // accepted.
    if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) == 0)
        return systemLanguage("C");
    return systemLanguage(utf8Text(name));
}

#else

SystemLanguage currentSystemLanguage() {
    // The first non-empty variable wins, so an empty LC_ALL falls through to LC_CTYPE.
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const auto value = environmentValue(variable); value && !value->empty())
            return systemLanguage(*value);
    return systemLanguage("C");
}

#endif

} // namespace salvora
