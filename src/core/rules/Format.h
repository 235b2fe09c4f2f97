#pragma once

#include "common/Money.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace salvora {

// Shows an amount with a number format such as "#,##0.00" or "##,##0": '0' is a digit always shown,
// '#' a digit shown only when needed, a ',' anywhere in the whole part groups thousands, '.' starts the
// decimals. Dropped decimals are rounded half away from zero. A value wider than the format is shown
// in full; a negative value gets a leading "-". An unknown format character is a run-time error.
std::string formatAmount(Money amount, std::string_view pattern);

// The same formats for whole numbers (record counts, row and page numbers).
std::string formatWhole(long long value, std::string_view pattern);

// Reads an amount typed in ringgit: "," separators are removed, surrounding blanks ignored, an empty
// text (or a lone "." left by an empty amount mask) is zero; an optional leading sign; at most two
// decimals. Anything else (letters, blanks between digits, a third decimal, a value out of range) is
// refused rather than guessed.
std::optional<Money> parseAmount(std::string_view text);

// An amount as whole sen, plain digits zero-padded to width: 1234.50 in 10 → "0000123450". A negative
// amount or one too wide for the field is a run-time error: a file field is never cut or signed.
std::string formatSen(Money amount, std::size_t width);

} // namespace salvora
