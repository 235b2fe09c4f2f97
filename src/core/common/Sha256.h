#pragma once

#include <sodium/crypto_hash_sha256.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace salvora {

// The SHA-256 digest of the bytes as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view bytes);

// The same digest of bytes given in parts, so that they need not be joined first.
class Sha256 {
public:
    Sha256();
    void add(std::string_view bytes);
    // The digest of everything added, as sha256Hex gives it; nothing may be added after.
    std::string hex();

    // Whether the digests are taken with the processor's SHA instructions, several times faster than
    // libsodium's portable code, which serves where the processor has none.
    static bool usesShaInstructions();

private:
    // With the instructions: the running hash, the bytes added so far, and those not yet in a block.
    struct Blocks {
        std::array<std::uint32_t, 8> hash;
        std::uint64_t bytes = 0;
        std::array<unsigned char, 64> pending{};
    };

    bool m_instructions;
    Blocks m_blocks{};
    crypto_hash_sha256_state m_state{};
};

} // namespace salvora
