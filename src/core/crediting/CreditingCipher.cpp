#include "crediting/CreditingCipher.h"

#include "common/Error.h"

namespace salvora::crediting {

namespace {

constexpr unsigned char kDefaultCode = 0x20;

bool isTableCharacter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '/' || c == '@' ||
           c == '\'' || c == '-';
}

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
        key += static_cast<char>(high ? 16 * value : value);
    }
    return key;
}

unsigned char sequenceByte(std::int64_t k) {
    return static_cast<unsigned char>(k % 256);
}

CreditingCipher::CreditingCipher(std::string_view keyConstant, std::string_view startDate8) {
    const auto key1 = keyOfDigits(keyConstant, 6, true, "The cipher key (setting CipherKey)");
    const auto key2 = keyOfDigits(startDate8.substr(startDate8.size() < 7 ? 0 : startDate8.size() - 7), 7,
                                  false, "The start date");
    for (std::size_t p = 0; p < kPeriod; ++p)
        m_mask[p] = static_cast<unsigned char>(key1[p % 6] ^ key2[p % 7]);
}

unsigned char CreditingCipher::code(char c) {
    auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z')
        u = static_cast<unsigned char>(u - 'a' + 'A');
    return isTableCharacter(u) ? u : kDefaultCode;
}

bool CreditingCipher::isTableCode(unsigned char c) {
    return c == kDefaultCode || isTableCharacter(c);
}

std::string CreditingCipher::encipher(std::string_view plain, unsigned char sequence) const {
    std::string out(plain.size(), '\0');
    for (std::size_t p = 0; p < plain.size(); ++p)
        out[p] = static_cast<char>(code(plain[p]) ^ m_mask[p % kPeriod] ^ sequence);
    return out;
}

std::string CreditingCipher::decipher(std::string_view enciphered, unsigned char sequence) const {
    std::string out(enciphered.size(), '\0');
    for (std::size_t p = 0; p < enciphered.size(); ++p)
        out[p] =
            static_cast<char>(static_cast<unsigned char>(enciphered[p]) ^ m_mask[p % kPeriod] ^ sequence);
    return out;
}

} // namespace salvora::crediting
