#include "common/Sha256.h"

#include <gtest/gtest.h>

#include <string>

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

} // namespace
} // namespace salvora
