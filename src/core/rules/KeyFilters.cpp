#include "rules/KeyFilters.h"

#include <array>

namespace salvora {

namespace {

struct CharacterClass {
    KeyFilter filter;
    bool letters;
    bool digits;
    std::string_view others;
};

constexpr std::array<CharacterClass, 5> kClasses{{
    {KeyFilter::ANSpecialKeysOnly, true, false, "/_,'@. -"},
    {KeyFilter::DescKeysOnly, true, true, "()/_,'@. -"},
    {KeyFilter::TelKeysOnly, true, true, "- "},
    {KeyFilter::AlphaNumKeysOnly, true, true, ""},
    {KeyFilter::NumKeysOnly, false, true, ""},
}};

const CharacterClass& classOf(KeyFilter filter) {
    return kClasses.at(static_cast<std::size_t>(filter));
}

// The table is read by the filter's value: its rows stay in the order of the enumeration.
constexpr bool inEnumOrder() {
    for (std::size_t i = 0; i < kClasses.size(); ++i)
        if (static_cast<std::size_t>(kClasses[i].filter) != i)
            return false;
    return true;
}
static_assert(inEnumOrder());

bool isLetter(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}
bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

bool inClass(const CharacterClass& accepted, char32_t c) {
    if (isLetter(c))
        return accepted.letters;
    if (isDigit(c))
        return accepted.digits;
    return c < 0x80 && accepted.others.find(static_cast<char>(c)) != std::string_view::npos;
}

} // namespace

bool acceptsKey(KeyFilter filter, char32_t key) {
    return key == kBackspace || inClass(classOf(filter), key);
}

std::string filterText(KeyFilter filter, std::string_view text) {
    // Every accepted character is ASCII, so the bytes of a multi-byte UTF-8 character (all >= 0x80)
    // are dropped whole and the result stays valid UTF-8.
    const auto& accepted = classOf(filter);
    std::string result;
    for (const char byte : text) {
        const auto c = static_cast<char32_t>(static_cast<unsigned char>(byte));
        if (inClass(accepted, c))
            result += byte;
    }
    return result;
}

} // namespace salvora
