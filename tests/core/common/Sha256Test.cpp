#include "common/Sha256.h"

#include <gtest/gtest.h>

#include <sodium.h>

#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

namespace salvora {
namespace {

// The digest taken in parts is the digest of the whole, wherever the parts are cut; the known digests
// are those of the SHA-256 standard's examples.
TEST(Sha256, PartsGiveTheDigestOfTheWhole) {
    struct Case {
        std::string bytes;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 20));
        EXPECT_EQ(sha256Hex(c.bytes), c.digest);
        for (const std::size_t cut : {std::size_t{0}, std::size_t{1}, c.bytes.size() / 2, c.bytes.size()}) {
            if (cut > c.bytes.size())
                continue;
            Sha256 digest;
            digest.add(std::string_view(c.bytes).substr(0, cut));
            digest.add(std::string_view(c.bytes).substr(cut));
            EXPECT_EQ(digest.hex(), c.digest) << "cut at " << cut;
        }
    }
}

std::string libsodiumDigest(std::string_view bytes) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

// Where the processor has SHA instructions the digests are taken with them: every length around the
// block's edges and the padding's, and a month's file, in whole and in parts of every kind, against
// libsodium's portable code.
TEST(Sha256, AgreesWithLibsodiumAtEveryLengthAndCut) {
    std::string bytes(11u << 20, '\0');
    std::uint32_t seed = 2463534242u;
    for (auto& byte : bytes) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        byte = static_cast<char>(seed);
    }
    const std::string_view all(bytes);
    std::vector<std::size_t> lengths;
    for (std::size_t length = 0; length <= 300; ++length)
        lengths.push_back(length);
    for (const std::size_t length : {1000u, 4095u, 4096u, 65537u, 11u << 20})
        lengths.push_back(length);
    for (const std::size_t length : lengths) {
        const auto part = all.substr(0, length);
        const auto expected = libsodiumDigest(part);
        ASSERT_EQ(sha256Hex(part), expected) << length;
        for (const std::size_t step : {1u, 7u, 63u, 64u, 65u, 1000u}) {
            if (length > 4096 && step < 1000)
                continue;
            Sha256 digest;
            for (std::size_t at = 0; at < length; at += step)
                digest.add(part.substr(at, step));
            ASSERT_EQ(digest.hex(), expected) << length << " in parts of " << step;
        }
    }
    std::cout << "SHA instructions " << (Sha256::usesShaInstructions() ? "used" : "not available") << '\n';
}

} // namespace
} // namespace salvora
