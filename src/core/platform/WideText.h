#pragma once

#include <string>

namespace salvora {

// UTF-8 text to UTF-16 and back, for the wide-character Windows calls.
std::wstring wideText(const std::string& utf8);
std::string utf8Text(const std::wstring& wide);

} // namespace salvora
