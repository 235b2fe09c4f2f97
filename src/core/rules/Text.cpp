/*
 * Text helpers shared by the rules: blank trimming, UTF-8 character counting and padding, ASCII
 * case folding, numeric parsing, date reordering and a remainder that takes the sign of the
 * divisor. The numeric tests all go through readDecimal on the trimmed text. The padding functions
 * count characters rather than bytes by skipping UTF-8 continuation bytes.
 */
#include "rules/Text.h"

#include <algorithm>
#include <limits>

namespace salvora {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte length of the first n characters of text.
std::size_t bytesOfCharacters(std::string_view text, std::size_t n) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isContinuationByte(text[i])) {
            if (characters == n)
                return i;
            ++characters;
        }
    }
    return text.size();
}

// A numeric text taken apart: sign, the digits before and after the decimal point.
struct Decimal {
    bool negative = false;
    std::string_view whole;
    std::string_view fraction;
};

std::optional<Decimal> readDecimal(std::string_view text) {
    Decimal number;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        number.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const auto point = text.find('.');
    number.whole = text.substr(0, point);
    if (point != std::string_view::npos)
        number.fraction = text.substr(point + 1);
    // Both parts empty covers "", a lone sign and a lone "."; "5." and ".5" pass. A second point
    // lands in the fraction and fails the digit test.
    if (number.whole.empty() && number.fraction.empty())
        return std::nullopt;
    for (std::string_view part : {number.whole, number.fraction})
        for (char c : part)
            if (!isDigit(c))
                return std::nullopt;
    return number;
}

} // namespace

std::string_view trimmedView(std::string_view value) {
    // Only the space character is trimmed; tabs and other blanks stay.
    const auto first = value.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return value.substr(first, value.find_last_not_of(' ') - first + 1);
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if (!isContinuationByte(c))
            ++count;
    return count;
}

std::string trim(std::string_view value) {
    return std::string(trimmedView(value));
}

std::string upper(std::string_view value) {
    std::string result(value);
    for (char& c : result)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return result;
}

bool isYes(std::string_view flag) {
    return upper(trimmedView(flag)) == "Y";
}

int compareNoCase(std::string_view a, std::string_view b) {
    const auto folded = [](char c) { return static_cast<unsigned char>(foldNoCase(c)); };
    // Bytes are compared as unsigned, so UTF-8 bytes sort after every ASCII character.
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i)
        if (const int difference = folded(a[i]) - folded(b[i]); difference != 0)
            return difference;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

std::string lpad(std::string_view value, std::size_t n) {
    std::string text;
    appendLpad(text, value, n);
    return text;
}

void appendLpad(std::string& out, std::string_view value, std::size_t n) {
    const auto text = trimmedView(value);
    const auto length = characterCount(text);
    if (length < n)
        out.append(n - length, '0');
    out += text;
}

std::string rpad(std::string_view value, std::size_t n) {
    std::string text;
    appendRpad(text, value, n);
    return text;
}

void appendRpad(std::string& out, std::string_view value, std::size_t n) {
    const auto text = trimmedView(value);
    const auto length = characterCount(text);
    // A text already n characters or longer is cut at a character boundary found by
    // bytesOfCharacters.
    if (length >= n) {
        out += text.substr(0, bytesOfCharacters(text, n));
        return;
    }
    out += text;
    out.append(n - length, ' ');
}

std::string Fmt_Date(std::string_view date) {
    // A start past the end gives an empty piece, and substr clips the count, so "1/2" gives "" +
    // "" + "1/".
    const auto mid = [date](std::size_t start, std::size_t count) {
        return start < date.size() ? std::string(date.substr(start, count)) : std::string();
    };
    return mid(6, 4) + mid(3, 2) + mid(0, 2);
}

long long Modulus(long long a, long long b) {
    if (b == 0)
        return a;
    // Dividing the smallest long long by -1 overflows, and any remainder by -1 is 0 anyway.
    if (b == -1)
        return 0;
    long long rest = a % b;
    // C++ gives the remainder the sign of a; adding b moves it to the sign of b. So -7 % 3 is -1,
    // plus 3 gives 2; 7 % -3 is 1, plus -3 gives -2.
    if (rest != 0 && (rest < 0) != (b < 0))
        rest += b;
    return rest;
}

bool isNumeric(std::string_view value) {
    return readDecimal(trimmedView(value)).has_value();
}

bool isDigits(std::string_view value) {
    return !value.empty() && std::all_of(value.begin(), value.end(), isDigit);
}

std::optional<long long> numericInteger(std::string_view value) {
    const auto number = readDecimal(trimmedView(value));
    if (!number)
        return std::nullopt;
    for (char c : number->fraction)
        if (c != '0')
            return std::nullopt;
    long long result = 0;
    constexpr long long limit = std::numeric_limits<long long>::max();
    for (char c : number->whole) {
        const int digit = c - '0';
        // The check runs before multiplying, so the value never overflows; one digit more than
        // fits gives nothing.
        if (result > (limit - digit) / 10)
            return std::nullopt;
        result = result * 10 + digit;
    }
    return number->negative ? -result : result;
}

std::string getCurrentDate() {
    return getCurrentDate(today());
}

std::string getCurrentDate(const Date& date) {
    return formatDate(date);
}

} // namespace salvora
