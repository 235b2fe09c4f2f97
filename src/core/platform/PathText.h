#pragma once

#include <filesystem>
#include <string>

namespace salvora {

// A path from UTF-8 text, the form of every argument, setting and message. Windows keeps paths in
// UTF-16 and would otherwise read the bytes in the local code page.
std::filesystem::path pathFromUtf8(const std::string& text);

// A path as UTF-8 text (for SQLite, which takes UTF-8 file names on every system).
std::string utf8Path(const std::filesystem::path& path);

} // namespace salvora
