/*
 * Encodes a password into the legacy 18-character form and back. Each of the first six characters
 * of the trimmed password is replaced by its three-character code from the table, and the joined
 * codes are reordered by a fixed permutation. Decoding puts each character back at its permuted
 * position and then reads the codes three at a time.
 */
#include "session/EbcPass.h"

#include "rules/Text.h"
#include "session/Password.h"

#include <array>
#include <cstddef>

namespace salvora::session {

namespace {

struct Code {
    char plain;
    const char* code;
};

constexpr std::array<Code, 62> kCodes = {{
    {'A', "QeR"}, {'B', "CzJ"}, {'C', "rEs"}, {'D', "mKm"}, {'E', "wQw"}, {'F', "eRi"}, {'G', "evs"},
    {'H', "2dI"}, {'I', "JOk"}, {'J', "PBq"}, {'K', "4Yp"}, {'L', "9gk"}, {'M', "kfn"}, {'N', "w7K"},
    {'O', "oZE"}, {'P', "v2t"}, {'Q', "F4y"}, {'R', "X6f"}, {'S', "Uh0"}, {'T', "f5R"}, {'U', "eVO"},
    {'V', "eWc"}, {'W', "0sG"}, {'X', "ndm"}, {'Y', "tfL"}, {'Z', "mka"}, {'0', "oSo"}, {'1', "7vd"},
    {'2', "RN6"}, {'3', "nis"}, {'4', "v5H"}, {'5', "AHi"}, {'6', "JaR"}, {'7', "8uU"}, {'8', "89z"},
    {'9', "8p9"}, {'a', "d2Z"}, {'b', "j3m"}, {'c', "j5V"}, {'d', "zps"}, {'e', "ZIa"}, {'f', "rW5"},
    {'g', "aIx"}, {'h', "Zq0"}, {'i', "afn"}, {'j', "7TD"}, {'k', "JlA"}, {'l', "14C"}, {'m', "5QD"},
    {'n', "SwM"}, {'o', "rX4"}, {'p', "it9"}, {'q', "iOy"}, {'r', "Rdo"}, {'s', "9ze"}, {'t', "57a"},
    {'u', "LZa"}, {'v', "CKo"}, {'w', "RC5"}, {'x', "CGD"}, {'y', "GMH"}, {'z', "CXb"},
}};

// Output position i takes the character at input position kPermutation[i].
constexpr std::array<std::size_t, 18> kPermutation = {6,  8,  2,  1,  15, 4, 7, 16, 5,
                                                      13, 10, 17, 12, 14, 0, 9, 11, 3};

constexpr std::size_t kCodeLength = 3;

} // namespace

// Linear search over the 62 entries; e.g. '!' or a space has no entry and yields an empty string.
std::string EbcPass(char c) {
    for (const auto& entry : kCodes)
        if (entry.plain == c)
            return entry.code;
    return {};
}

std::string encodePassword(const std::string& plain) {
    const std::string text = trim(plain);
    std::string codes;
    for (std::size_t i = 0; i < kPasswordLength && i < text.size(); ++i)
        codes += EbcPass(text[i]);
    std::string encoded;
    // Positions past the end of a shorter code string are skipped: a four-character password gives
    // 12 code characters, and exactly the 12 permutation entries below 12 contribute.
    for (const auto from : kPermutation)
        if (from < codes.size())
            encoded += codes[from];
    return encoded;
}

std::optional<std::string> decodePassword(const std::string& encoded) {
    if (encoded.size() != kPermutation.size())
        return std::nullopt;
    std::string codes(encoded.size(), ' ');
    // The permutation holds each index 0 to 17 once, so this loop is the exact inverse of the
    // reordering in encodePassword.
    for (std::size_t i = 0; i < kPermutation.size(); ++i)
        codes[kPermutation[i]] = encoded[i];
    std::string plain;
    for (std::size_t at = 0; at < codes.size(); at += kCodeLength) {
        const auto code = codes.substr(at, kCodeLength);
        const Code* found = nullptr;
        for (const auto& entry : kCodes)
            if (code == entry.code)
                found = &entry;
        // Any three-character chunk outside the table makes the whole value undecodable; a success
        // always yields six characters.
        if (!found)
            return std::nullopt;
        plain += found->plain;
    }
    return plain;
}

} // namespace salvora::session
