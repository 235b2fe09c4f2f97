#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace salvora {
class Settings;
}

namespace salvora::data {
class Database;
}

namespace salvora::session {

inline constexpr std::size_t kPasswordLength = 6;

// Whether a typed password matches a stored value: a salted hash, or the 18-character encoding an
// older version stored. An empty stored value matches nothing.
bool passwordMatches(const std::string& typed, const std::string& stored);

// The form in which a password is stored: a salted hash of the trimmed password.
std::string storedPassword(const std::string& plain, const Settings& settings);

// True when every character of the text is a letter or a digit (the only characters a password field
// accepts).
bool lettersAndDigitsOnly(const std::string& text);

// One row of tbl_SetPassword.
struct SetPassword {
    std::int64_t rowId = 0;
    std::string stored;
};

std::vector<SetPassword> readSetPasswords(data::Database& db);

// The first set-up password the typed one matches.
std::optional<SetPassword> matchingSetPassword(const std::vector<SetPassword>& rows,
                                               const std::string& typed);

// Whether every stored password is a hash already: then a login writes nothing.
bool storedPasswordsCurrent(data::Database& db);

// After a successful login: values still in the older encoding are replaced by hashes, the matched
// set-up password, and the login password with the previous one when the login password matched.
void upgradeStoredPasswords(data::Database& db, const std::string& typed,
                            const std::optional<SetPassword>& setup, bool loginMatched,
                            const Settings& settings);

} // namespace salvora::session
