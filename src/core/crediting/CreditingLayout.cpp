/*
 * Turns field values into fixed-width record text. appendField writes one field according to its
 * Form, and formatField returns the same text as a new string. Both throw FieldRefusal, with a
 * message naming the record and field, when a value cannot keep its width or shape. singleByte
 * then narrows a finished record to one byte per character. detail::continuation picks the field
 * table that follows the common detail fields for a line's category.
 */
#include "crediting/CreditingLayout.h"

#include "rules/Date.h"

#include <algorithm>

namespace salvora::crediting {

namespace {

std::string refusal(std::string_view record, std::string_view content, std::string_view reason) {
    return "The crediting file cannot be written: " + std::string(record) + " field " + std::string(content) +
           " " + std::string(reason) + ".";
}

void appendZeroPadded(std::string& out, std::string_view record, int len, std::string_view content,
                      std::string_view value) {
    // Remembers where this field starts so that a refused value can be cut off again, leaving out
    // exactly as it was before the call.
    const auto start = out.size();
    appendLpad(out, value, static_cast<std::size_t>(len));
    // The value does not fit if appendLpad added more than len characters; the message quotes
    // everything it added.
    if (out.size() - start > static_cast<std::size_t>(len)) {
        const auto text = out.substr(start);
        out.resize(start);
        throw FieldRefusal(refusal(record, content,
                                   "(" + text + ") does not fit its " + std::to_string(len) + " positions"));
    }
}

} // namespace

std::string formatField(std::string_view record, int len, Form form, std::string_view content,
                        std::string_view value) {
    std::string text;
    appendField(text, record, len, form, content, value);
    return text;
}

void appendField(std::string& out, std::string_view record, int len, Form form, std::string_view content,
                 std::string_view value) {
    const auto width = static_cast<std::size_t>(len);
    switch (form) {
    case Form::Literal:
        out += content;
        return;
    case Form::Blank:
        out.append(width, ' ');
        return;
    case Form::B:
        appendRpad(out, value, width);
        return;
    case Form::Z:
        appendZeroPadded(out, record, len, content, value);
        return;
    case Form::Sen:
        // Only digit text is taken as an amount; anything else is refused before any padding is
        // written.
        if (!isDigits(value))
            throw FieldRefusal(
                refusal(record, content, "(" + std::string(value) + " sen) is not an amount of 0 or more"));
        appendZeroPadded(out, record, len, content, value);
        return;
    case Form::Date8:
        if (!parseDate(value))
            throw FieldRefusal(
                refusal(record, content, "(\"" + std::string(value) + "\") is not a date DD/MM/YYYY"));
        out += Fmt_Date(value);
        return;
    case Form::Fixed:
        // Fixed values are neither padded nor cut: a width-1 field given "" or "AB" refuses the
        // file.
        if (value.size() != width)
            throw FieldRefusal(refusal(record, content,
                                       "(\"" + std::string(value) + "\") must have exactly " +
                                           std::to_string(len) + (len == 1 ? " character" : " characters")));
        out += value;
        return;
    }
}

std::string singleByte(std::string text) {
    // A record is nearly always ASCII already and is handed back as it is.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return text;
    // Builds the narrowed copy one sequence at a time: a lead byte plus its 10xxxxxx continuation
    // bytes becomes exactly one output byte.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
        // Only two-byte sequences led by 0xC2 or 0xC3 encode U+0080 to U+00FF, which Latin-1
        // holds; e.g. C3 A9 gives (3 << 6) | 0x29 = 0xE9. Any other sequence, or a stray
        // continuation byte, becomes one "?".
        const bool latin1 = (c == 0xC2 || c == 0xC3) && end == i + 2;
        out += latin1
                   ? static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F))
                   : '?';
        // Skips the continuation bytes just consumed; the loop's ++i then lands on the next lead
        // byte.
        i = end - 1;
    }
    return out;
}

namespace detail {

std::span<const F> continuation(Category category) {
    switch (category) {
    case Category::Salary:
        return kSalary;
    case Category::Epf:
    case Category::Tax:
        return kStatutoryZ;
    case Category::Socso:
    case Category::Eis:
        return kStatutoryB;
    case Category::Loan:
        return kLoan;
    case Category::Other:
        return kOther;
    }
    // Reached only for a value outside the enumerators; the empty span adds no fields after the
    // common ones.
    return {};
}

} // namespace detail

} // namespace salvora::crediting
