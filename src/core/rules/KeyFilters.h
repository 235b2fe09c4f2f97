#pragma once

#include <string>
#include <string_view>

namespace salvora {

// The character classes a text field accepts, one per kind of field.
enum class KeyFilter { ANSpecialKeysOnly, DescKeysOnly, TelKeysOnly, AlphaNumKeysOnly, NumKeysOnly };

inline constexpr char32_t kBackspace = 8;

// Whether a typed key passes the filter. Backspace passes every filter; classes are matched
// case-sensitively on the single character, and only ASCII letters count as letters.
bool acceptsKey(KeyFilter filter, char32_t key);

// The text (UTF-8) with every character removed that typing could not have entered, so that pasting
// cannot bring in what the filter refuses. Control characters, Backspace included, insert nothing.
std::string filterText(KeyFilter filter, std::string_view text);

} // namespace salvora
