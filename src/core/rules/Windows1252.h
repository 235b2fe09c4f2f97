#pragma once

#include <string>
#include <string_view>

// The payroll file and the bank's parameter update are single-byte Windows-1252 text; inside the
// program text is UTF-8. Positions in the payroll file count bytes, so records are cut and upper-cased
// in Windows-1252 and turned into UTF-8 field by field.
namespace salvora::windows1252 {

// The Unicode code point of a byte; 0 for the five codes the code page leaves undefined (and for 0).
char32_t codePoint(unsigned char byte);

// False for the bytes that are not text: control characters and the five codes the code page leaves
// undefined.
bool isText(unsigned char byte);

std::string toUtf8(std::string_view text);

// Upper case as the code page defines it (accented letters included; "ß" and "µ" have no capital).
std::string toUpper(std::string_view text);

} // namespace salvora::windows1252
