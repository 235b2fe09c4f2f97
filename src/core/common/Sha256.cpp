/*
 * Computes SHA-256 through libsodium's incremental interface. A Sha256 is initialised on
 * construction, fed parts with add and finalised once by hex; sha256Hex is the one-shot case of
 * that sequence.
 */
#include "common/Sha256.h"

#include <sodium.h>

namespace salvora {

std::string sha256Hex(std::string_view bytes) {
    Sha256 digest;
    digest.add(bytes);
    return digest.hex();
}

Sha256::Sha256() {
    crypto_hash_sha256_init(&m_state);
}

void Sha256::add(std::string_view bytes) {
    crypto_hash_sha256_update(&m_state, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string Sha256::hex() {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&m_state, digest);
    // Two hex digits for each digest byte, plus the terminating null that sodium_bin2hex writes.
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

} // namespace salvora
