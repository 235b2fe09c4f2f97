/*
 * Builds the record cipher shared with the bank. The constructor folds key 1 (six digits, each
 * times 16) and key 2 (the last seven digits of the start date) into one 42-byte mask, because 42
 * is the first length at which both keys line up again. Every record is then passed through
 * `apply`: enciphering maps each byte to its table code first, deciphering takes the bytes as they
 * are, and both XOR the byte with the mask and the record's sequence byte. Since XOR undoes
 * itself, deciphering gives back the table codes. Both lookup tables are built at compile time.
 */
#include "crediting/CreditingCipher.h"

#include "common/Error.h"

#include <algorithm>

namespace salvora::crediting {

namespace {

constexpr unsigned char kDefaultCode = 0x20;

constexpr bool isTableCharacter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '/' || c == '@' ||
           c == '\'' || c == '-';
}

// The code of every byte and whether a byte is a code, looked up rather than worked out: the writer and
// the read-back pass every byte of a month's file through them.
constexpr std::array<unsigned char, 256> kCodes = [] {
    std::array<unsigned char, 256> codes{};
    for (unsigned c = 0; c < codes.size(); ++c) {
        // A lower-case letter is tried as its capital, so 'q' gets the code of 'Q'. Every byte
        // outside the 41 table characters gets `kDefaultCode`.
        const auto capital = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        codes[c] = isTableCharacter(capital) ? capital : kDefaultCode;
    }
    return codes;
}();

constexpr std::array<bool, 256> kIsCode = [] {
    std::array<bool, 256> isCode{};
    for (unsigned c = 0; c < isCode.size(); ++c)
        isCode[c] = c == kDefaultCode || isTableCharacter(static_cast<unsigned char>(c));
    return isCode;
}();

// The length is checked here and the digits in `enckey`. So a six-character key holding a letter
// fails with error 13, not with the length message.
std::string keyOfDigits(std::string_view digits, std::size_t length, bool high, const char* what) {
    if (digits.size() != length)
        throw Error(1, std::string(what) + " must have " + std::to_string(length) + " digits", "Salvora");
    return enckey(digits, high);
}

} // namespace

std::string enckey(std::string_view digits, bool high) {
    std::string key;
    key.reserve(digits.size());
    for (char d : digits) {
        if (d < '0' || d > '9')
            throw Error(13, "Type mismatch: a cipher key may only hold decimal digits", "Salvora");
        const int value = d - '0';
        // With high set, the digit '3' becomes the byte 48 (0x30); without it, the byte 3.
        key += static_cast<char>(high ? 16 * value : value);
    }
    return key;
}

unsigned char sequenceByte(std::int64_t k) {
    // For example, the 257th record gets the sequence byte 1, the same as the first.
    return static_cast<unsigned char>(k % 256);
}

CreditingCipher::CreditingCipher(std::string_view keyConstant, std::string_view startDate8) {
    const auto key1 = keyOfDigits(keyConstant, 6, true, "The cipher key (setting CipherKey)");
    // For a YYYYMMDD text only the first year digit is dropped. A text shorter than seven
    // characters is passed whole and fails the length check.
    const auto key2 = keyOfDigits(startDate8.substr(startDate8.size() < 7 ? 0 : startDate8.size() - 7), 7,
                                  false, "The start date");
    for (std::size_t p = 0; p < kPeriod; ++p)
        m_mask[p] = static_cast<unsigned char>(key1[p % 6] ^ key2[p % 7]);
}

unsigned char CreditingCipher::code(char c) {
    return kCodes[static_cast<unsigned char>(c)];
}

std::size_t CreditingCipher::firstNonCode(std::string_view text) {
    const auto found = std::find_if(text.begin(), text.end(),
                                    [](char c) { return !kIsCode[static_cast<unsigned char>(c)]; });
    // Empty text, or text made only of codes, gives npos.
    return found == text.end() ? std::string_view::npos : static_cast<std::size_t>(found - text.begin());
}

// The keys restart every period: the record is taken a period at a time, so that the mask is indexed
// directly rather than by a remainder per byte.
template <typename Byte>
void CreditingCipher::apply(std::string_view in, unsigned char sequence, char* out, Byte byte) const {
    for (std::size_t start = 0; start < in.size(); start += kPeriod) {
        // A 100-byte record is taken as 42, 42 and then 16 bytes; the last piece uses mask[0..15].
        const std::size_t count = std::min(kPeriod, in.size() - start);
        for (std::size_t p = 0; p < count; ++p)
            out[start + p] = static_cast<char>(byte(in[start + p]) ^ m_mask[p] ^ sequence);
    }
}

std::string CreditingCipher::encipher(std::string_view plain, unsigned char sequence) const {
    std::string out;
    appendEnciphered(plain, sequence, out);
    return out;
}

void CreditingCipher::appendEnciphered(std::string_view plain, unsigned char sequence,
                                       std::string& out) const {
    const std::size_t start = out.size();
    // `out` is grown in place, so the records already in it stay where they are and the new one is
    // written straight after them.
    out.resize(start + plain.size());
    apply(plain, sequence, out.data() + start, code);
}

std::string CreditingCipher::decipher(std::string_view enciphered, unsigned char sequence) const {
    std::string out;
    decipher(enciphered, sequence, out);
    return out;
}

void CreditingCipher::decipher(std::string_view enciphered, unsigned char sequence, std::string& out) const {
    out.resize(enciphered.size());
    apply(enciphered, sequence, out.data(), [](char c) { return static_cast<unsigned char>(c); });
}

} // namespace salvora::crediting
