/*
 * Checks the character code table and the six-character password encoding built on it. It also
 * checks that the decoder gives back the password from an encoded value. The encoded texts are
 * stored in existing databases, so the table and the encoding must not change.
 */
#include "session/EbcPass.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace salvora::session {
namespace {

const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz";

TEST(EbcPass, EveryLetterAndDigitHasItsOwnCodeOfThreeLettersOrDigits) {
    std::set<std::string> codes;
    for (const char c : kAlphabet) {
        const auto code = EbcPass(c);
        ASSERT_EQ(code.size(), 3u) << c;
        for (const char k : code)
            EXPECT_NE(kAlphabet.find(k), std::string::npos) << c;
        codes.insert(code);
    }
    // One distinct code per character, so 62 codes in all.
    EXPECT_EQ(codes.size(), kAlphabet.size());
    // Space, punctuation, tab and a byte outside ASCII have no code and give an empty text.
    for (const char c : std::string(" !-_'\t\xE9"))
        EXPECT_EQ(EbcPass(c), "") << int(c);
}

// The stored values of existing databases depend on these exact texts.
TEST(EbcPass, EncodingIsFixed) {
    EXPECT_EQ(encodePassword("246135"), "JR0TK9iNNwqsgmU6rg");
    EXPECT_EQ(encodePassword("Sv2019"), "R68m3RKeglA27zYgqE");
}

TEST(EbcPass, EncodingTrimsAndIsCaseSensitive) {
    EXPECT_EQ(encodePassword("  ab12Cd "), encodePassword("ab12Cd"));
    EXPECT_EQ(encodePassword("ab12Cd").size(), 18u);
    EXPECT_NE(encodePassword("AB12CD"), encodePassword("ab12cd"));
    EXPECT_NE(encodePassword("abc123"), encodePassword("abc132"));
}

TEST(EbcPass, ShortOrForeignCharactersGiveFewerThanEighteen) {
    EXPECT_EQ(encodePassword("ab12c").size(), 15u);
    // A character without a code drops its three code characters, so "ab!12c" gives five codes, 15
    // characters.
    EXPECT_EQ(encodePassword("ab!12c").size(), 15u);
    EXPECT_EQ(encodePassword(""), "");
    // Only the first six characters count.
    EXPECT_EQ(encodePassword("abc1234"), encodePassword("abc123"));
}

TEST(EbcPass, DecodeGivesBackThePasswordOfAnEncodedValue) {
    for (const std::string plain : {"246135", "Sv2019", "zZ09aA"})
        EXPECT_EQ(decodePassword(encodePassword(plain)), plain);
    // Decoding needs a full-length value made of valid codes. Otherwise it gives no value.
    EXPECT_EQ(decodePassword("short"), std::nullopt);
    EXPECT_EQ(decodePassword("!!!!!!!!!!!!!!!!!!"), std::nullopt);
}

} // namespace
} // namespace salvora::session
