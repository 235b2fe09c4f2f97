#pragma once

#include <optional>
#include <string>

namespace salvora::session {

// The system's 18-character password encoding, kept for stored values written before passwords were
// hashed. Existing databases depend on the table and the permutation: they never change.

// The 3-character code of one character; empty for a character outside A-Z, 0-9, a-z.
std::string EbcPass(char c);

// The password trimmed, its first six characters coded and the codes reordered by the fixed
// permutation. A password with a character outside the table encodes to fewer than 18 characters.
std::string encodePassword(const std::string& plain);

// The plain password behind an 18-character encoded value; nothing when the value is not one.
// Only used to replace a stored encoded value by a hash.
std::optional<std::string> decodePassword(const std::string& encoded);

} // namespace salvora::session
