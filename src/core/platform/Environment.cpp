/*
 * Reads one environment variable as UTF-8 text. On Windows it goes through the UTF-16 environment.
 * A variable set to empty yields an empty string, not nothing.
 */
#include "platform/Environment.h"

#include <cstdlib>

#ifdef _WIN32
#include "platform/WideText.h"
#endif

namespace salvora {

std::optional<std::string> environmentValue(const std::string& name) {
#ifdef _WIN32
    const wchar_t* value = _wgetenv(wideText(name).c_str());
    if (!value)
        return std::nullopt;
    return utf8Text(value);
#else
    const char* value = std::getenv(name.c_str());
    if (!value)
        return std::nullopt;
    return std::string(value);
#endif
}

} // namespace salvora
