/*
 * Converts between UTF-8 strings and filesystem paths by copying bytes through std::u8string, so
 * Windows does not apply the local code page.
 */
#include "platform/PathText.h"

namespace salvora {

std::filesystem::path pathFromUtf8(const std::string& text) {
    // The char bytes are copied as char8_t, so the path reads them as UTF-8.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string utf8Path(const std::filesystem::path& path) {
    const auto text = path.u8string();
    return {text.begin(), text.end()};
}

} // namespace salvora
