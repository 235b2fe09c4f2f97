#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace salvora::crediting {

// enckey: each decimal digit d becomes the byte 16 × d (high) or d (not high).
std::string enckey(std::string_view digits, bool high);

// The sequence byte of the k-th enciphered record of a file (k counted from 1): k modulo 256.
unsigned char sequenceByte(std::int64_t k);

// The record cipher shared with the bank. Every character is first replaced by its code in the
// character code table (the 41 characters A-Z . / @ ' - 0-9 keep their ASCII code, lower case is looked
// up as capitals, every other character has the common code of the blank), then XORed with key 1 (the
// key constant), key 2 (the last seven digits of the start date) and the record's sequence byte. Both
// keys restart at their first byte in every record.
class CreditingCipher {
public:
    // keyConstant: six decimal digits; startDate8: the start date as YYYYMMDD.
    CreditingCipher(std::string_view keyConstant, std::string_view startDate8);

    std::string encipher(std::string_view plain, unsigned char sequence) const;
    // The same added to the end of `out`: a file's records go one after another into one buffer.
    void appendEnciphered(std::string_view plain, unsigned char sequence, std::string& out) const;
    // The table codes of the plain record; as the codes are ASCII, this is the record as the bank reads
    // it (characters outside the table come back as blanks).
    std::string decipher(std::string_view enciphered, unsigned char sequence) const;
    // The same into `out`, whose room is kept from record to record.
    void decipher(std::string_view enciphered, unsigned char sequence, std::string& out) const;

    static unsigned char code(char c);
    // The position of the first byte of a deciphered record that is no code of the table (none of the
    // 41 characters nor the common default code), or npos.
    static std::size_t firstNonCode(std::string_view text);

private:
    static constexpr std::size_t kPeriod = 42; // key 1 repeats every 6 bytes, key 2 every 7

    // Writes in.size() bytes at `out`.
    template <typename Byte>
    void apply(std::string_view in, unsigned char sequence, char* out, Byte byte) const;

    std::array<unsigned char, kPeriod> m_mask{};
};

} // namespace salvora::crediting
