/*
 * Converts single-byte Windows-1252 text to UTF-8 and upper-cases it byte by byte. codePoint is
 * the single mapping: bytes 0x80 to 0x9F go through the table, and every other byte is its own
 * code point. isText and toUtf8 build on it. toUpper works on bytes alone, so its output is still
 * Windows-1252 and has the input's length.
 */
#include "rules/Windows1252.h"

#include <array>

namespace salvora::windows1252 {

namespace {

// Unicode code points of the bytes 0x80 to 0x9F; 0 marks the five undefined codes.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Every code point reaching here comes from codePoint, so it is below 0x10000 and three bytes
// always suffice; e.g. 0x20AC gives E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

unsigned char upperByte(unsigned char byte) {
    // The block 0xE0 to 0xFE sits 0x20 above its capitals, e.g. é 0xE9 becomes É 0xC9; 0xF7 is the
    // division sign and is left alone.
    if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7))
        return static_cast<unsigned char>(byte - 0x20);
    switch (byte) {
    case 0x9A: // š
    case 0x9C: // œ
    case 0x9E: // ž
        return static_cast<unsigned char>(byte - 0x10);
    case 0xFF: // ÿ
        return 0x9F;
    default:
        return byte;
    }
}

} // namespace

char32_t codePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

bool isText(unsigned char byte) {
    if (byte < 0x20 || byte == 0x7F)
        return false;
    return codePoint(byte) != 0;
}

std::string toUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const char32_t point = codePoint(byte);
        // A zero from codePoint marks an undefined code unless the byte itself is 0, which stays
        // U+0000; undefined codes become U+FFFD.
        appendUtf8(out, point != 0 || byte == 0 ? point : 0xFFFD);
    }
    return out;
}

std::string toUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(upperByte(static_cast<unsigned char>(c)));
    return out;
}

} // namespace salvora::windows1252
