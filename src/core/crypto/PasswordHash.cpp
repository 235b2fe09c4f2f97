/*
 * Hashes and checks passwords with libsodium's Argon2id, at a work cost read from the
 * PasswordHashCost setting. Each public call first runs initSodium, which initialises the library
 * once and throws on every call if that failed.
 */
#include "crypto/PasswordHash.h"

#include "common/Error.h"
#include "platform/Settings.h"

#include <sodium.h>

namespace salvora::crypto {

namespace {

void initSodium() {
    // The static runs sodium_init only on the first call and keeps its result. Later calls
    // therefore see the same failure.
    static const int result = sodium_init();
    if (result < 0)
        throw Error(result, "The cryptographic library could not be initialised.", "Salvora");
}

struct Limits {
    unsigned long long ops;
    std::size_t mem;
};

Limits limitsOf(HashCost cost) {
    if (cost == HashCost::Min)
        return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

} // namespace

HashCost hashCostFromSettings(const Settings& settings) {
    const auto value = settings.value("PasswordHashCost");
    if (value == "interactive")
        return HashCost::Interactive;
    if (value == "min")
        return HashCost::Min;
    throw Error(0, "Unknown PasswordHashCost setting: " + value, "Salvora");
}

std::string hashPassword(const std::string& password, HashCost cost) {
    initSodium();
    const auto limits = limitsOf(cost);
    char hash[crypto_pwhash_STRBYTES];
    // The result is a NUL-terminated text that carries the algorithm, the cost and the salt, so
    // verifying needs only the stored text.
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), limits.ops, limits.mem,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw Error(0, "Out of memory while hashing a password.", "Salvora");
    return hash;
}

bool verifyPassword(const std::string& storedHash, const std::string& password) {
    initSodium();
    // A value without the Argon2id prefix, such as the older encoding, is refused here before
    // libsodium ever parses it.
    if (!isPasswordHash(storedHash))
        return false;
    return crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) == 0;
}

bool isPasswordHash(const std::string& stored) {
    // rfind from position 0 is a starts-with test.
    return stored.rfind("$argon2id$", 0) == 0;
}

} // namespace salvora::crypto
