#pragma once

#include <sodium/crypto_hash_sha256.h>

#include <string>
#include <string_view>

namespace salvora {

// The SHA-256 digest of the bytes as 64 lower-case hexadecimal digits (libsodium's).
std::string sha256Hex(std::string_view bytes);

// The same digest of bytes given in parts, so that they need not be joined first.
class Sha256 {
public:
    Sha256();
    void add(std::string_view bytes);
    // The digest of everything added, as sha256Hex gives it; nothing may be added after.
    std::string hex();

private:
    crypto_hash_sha256_state m_state{};
};

} // namespace salvora
