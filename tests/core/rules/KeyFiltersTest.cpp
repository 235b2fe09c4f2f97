/*
 * Tests acceptsKey, which decides for each filter whether a typed key is allowed, and filterText,
 * which filters pasted text. The key table fixes the accepted set of each of the five filters. A
 * sweep over every byte then checks that pasting keeps exactly what typing would accept.
 */
#include "rules/KeyFilters.h"

#include <gtest/gtest.h>

#include <array>

using salvora::acceptsKey;
using salvora::filterText;
using salvora::KeyFilter;

namespace {

// The order matches the columns of KeyCase::accepted.
constexpr std::array<KeyFilter, 5> kFilters{KeyFilter::ANSpecialKeysOnly, KeyFilter::DescKeysOnly,
                                            KeyFilter::TelKeysOnly, KeyFilter::AlphaNumKeysOnly,
                                            KeyFilter::NumKeysOnly};

struct KeyCase {
    char32_t key;
    // ANSpecialKeysOnly, DescKeysOnly, TelKeysOnly, AlphaNumKeysOnly, NumKeysOnly
    std::array<bool, 5> accepted;
};

// Only ASCII letters, digits and a few punctuation marks pass. Accented letters, non-Latin digits
// and full-width letters pass no filter, and backspace passes every filter.
constexpr KeyCase kKeys[] = {
    {U'a', {1, 1, 1, 1, 0}},
    {U'Z', {1, 1, 1, 1, 0}},
    {U'7', {0, 1, 1, 1, 1}},
    {U'-', {1, 1, 1, 0, 0}},
    {U' ', {1, 1, 1, 0, 0}},
    {U'/', {1, 1, 0, 0, 0}},
    {U'_', {1, 1, 0, 0, 0}},
    {U',', {1, 1, 0, 0, 0}},
    {U'\'', {1, 1, 0, 0, 0}},
    {U'@', {1, 1, 0, 0, 0}},
    {U'.', {1, 1, 0, 0, 0}},
    {U'(', {0, 1, 0, 0, 0}},
    {U')', {0, 1, 0, 0, 0}},
    {U'&', {0, 0, 0, 0, 0}},
    {U'"', {0, 0, 0, 0, 0}},
    {U'+', {0, 0, 0, 0, 0}},
    {U'\t', {0, 0, 0, 0, 0}},
    {0, {0, 0, 0, 0, 0}},
    {127, {0, 0, 0, 0, 0}},
    {U'\u00E9', {0, 0, 0, 0, 0}},
    {U'\u0663', {0, 0, 0, 0, 0}},
    // U+012D has '-' in its low byte: no filter may read only the low byte.
    {U'\u012D', {0, 0, 0, 0, 0}},
    {U'\uFF21', {0, 0, 0, 0, 0}},
    {salvora::kBackspace, {1, 1, 1, 1, 1}},
};

} // namespace

TEST(KeyFilters, AcceptedCharacterClassesPerFilter) {
    for (const auto& c : kKeys)
        for (std::size_t f = 0; f < kFilters.size(); ++f)
            EXPECT_EQ(acceptsKey(kFilters[f], c.key), c.accepted[f])
                << "filter " << f << ", key " << static_cast<unsigned>(c.key);
}

// Bytes from 128 up are dropped by every filter. Backspace, though accepted when typed, is never
// kept in pasted text.
TEST(KeyFilters, PasteKeepsExactlyWhatTypingAccepts) {
    std::string everyByte;
    for (int b = 1; b < 256; ++b)
        everyByte += static_cast<char>(b);
    for (const auto filter : kFilters) {
        std::string typed;
        for (char32_t c = 1; c < 128; ++c)
            if (c != salvora::kBackspace && acceptsKey(filter, c))
                typed += static_cast<char>(c);
        EXPECT_EQ(filterText(filter, everyByte), typed);
    }
}

TEST(KeyFilters, PastedTextFiltered) {
    struct Case {
        KeyFilter filter;
        std::string pasted;
        std::string kept;
    };
    // Non-ASCII UTF-8 bytes and control characters such as backspace, CR and LF are removed.
    // Spaces the filter allows stay in place.
    const Case cases[] = {
        {KeyFilter::NumKeysOnly, "1234-5678 90", "1234567890"},
        {KeyFilter::AlphaNumKeysOnly, "AB-12 \xC3\xA9x\b", "AB12x"},
        {KeyFilter::TelKeysOnly, "03-1234 5678 @ext.9", "03-1234 5678 ext9"},
        {KeyFilter::DescKeysOnly, "ACME (M) SDN. BHD. & \"CO\"", "ACME (M) SDN. BHD.  CO"},
        {KeyFilter::ANSpecialKeysOnly, "O'Brien, J. 3rd\r\n", "O'Brien, J. rd"},
        {KeyFilter::NumKeysOnly, "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filterText(c.filter, c.pasted), c.kept) << c.pasted;
}
