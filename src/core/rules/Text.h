#pragma once

#include "rules/Date.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace salvora {

// Removes surrounding blanks (spaces), as the system trims every value it reads.
std::string trim(std::string_view value);
// The same, read in place: for loops over many values that need no copy of each.
std::string_view trimmedView(std::string_view value);

// Number of characters (not bytes) of a UTF-8 text.
std::size_t characterCount(std::string_view text);

// Upper case of the ASCII letters; other characters are kept as they are.
std::string upper(std::string_view value);

// Whether a Y/N flag of the database (an activation, a first-time mode) is set: "Y" in either case,
// blanks around it ignored.
bool isYes(std::string_view flag);

// A character as the database's NOCASE columns compare it: the ASCII capitals as small letters.
inline char foldNoCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Orders two texts as the database orders its NOCASE columns: byte by byte with the ASCII letters
// folded to one case, and a text before every longer text it begins. Negative, zero or positive.
int compareNoCase(std::string_view a, std::string_view b);

// The value trimmed, preceded by "0" characters up to n characters. A longer value is never cut.
std::string lpad(std::string_view value, std::size_t n);
// The same added to the end of `out`.
void appendLpad(std::string& out, std::string_view value, std::size_t n);

// The value trimmed, followed by blanks and cut to exactly n characters. Characters, not bytes, are
// counted, so a multi-byte character is never split.
std::string rpad(std::string_view value, std::size_t n);
// The same added to the end of `out`.
void appendRpad(std::string& out, std::string_view value, std::size_t n);

// "DD/MM/YYYY" → "YYYYMMDD": characters 7 to 10, 4 to 5 and 1 to 2 of the text. A short text gives a
// short result, never an error.
std::string Fmt_Date(std::string_view ddmmyyyy);

// a when b is 0; otherwise the remainder of a / b taken with the sign of b.
long long Modulus(long long a, long long b);

// The shared numeric test: surrounding blanks removed, the text is an optional sign, digits and at
// most one decimal point, with at least one digit.
bool isNumeric(std::string_view value);

// True for a non-empty text of the digits 0-9 only (no blanks, no sign, no decimal point).
bool isDigits(std::string_view value);

// The value of a numeric text when it is a whole number that fits; nothing for a text that is not
// numeric, has a non-zero fraction or is too large. "000000000000" and "0.00" give 0.
std::optional<long long> numericInteger(std::string_view value);

// Today as "DD/MM/YYYY"; the overload formats a given date (tests fix "today" with it).
std::string getCurrentDate();
std::string getCurrentDate(const Date& date);

} // namespace salvora
