#pragma once

#include <string>

namespace salvora {
class Settings;
}

namespace salvora::crypto {

// How much work a password hash costs: "interactive" for real use, "min" for tests only.
enum class HashCost { Interactive, Min };

// The setting PasswordHashCost; an unknown value is refused, never guessed.
HashCost hashCostFromSettings(const Settings& settings);

// A salted Argon2id hash in libsodium's self-describing text form.
std::string hashPassword(const std::string& password, HashCost cost);
// True when the password matches the stored hash; false for a wrong password or a value that is not
// a hash.
bool verifyPassword(const std::string& storedHash, const std::string& password);
// True when a stored value is such a hash (and not the older 18-character encoding).
bool isPasswordHash(const std::string& stored);

} // namespace salvora::crypto
