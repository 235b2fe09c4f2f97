/*
 * Reads column values that may be empty as money or integers, an empty value giving zero or no
 * value, and cuts a UTF-8 text after a count of characters.
 */
#include "entry/RecordKey.h"

namespace salvora::entry {

Money moneyOrZero(const data::Value& value) {
    return value.isNull() ? Money{} : value.money();
}

std::optional<Money> optionalMoney(const data::Value& value) {
    if (value.isNull())
        return std::nullopt;
    return value.money();
}

long long integerOrZero(const data::Value& value) {
    return value.isNull() ? 0 : value.integer();
}

std::string firstCharacters(std::string_view text, std::size_t n) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes are not counted: "aéb" with n 2 cuts before "b", giving "aé".
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        if (!continuation && count++ == n)
            return std::string(text.substr(0, i));
    }
    return std::string(text);
}

} // namespace salvora::entry
