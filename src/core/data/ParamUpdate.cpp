/*
 * Applies a pending parameter update file to tbl_Param. applyParamUpdate copies the file, hands it
 * to applyLines and then deletes it. applyLines strips a BOM and carriage returns and passes each
 * line to parseParamLine, which decodes it as UTF-8 or else Windows-1252 and cuts it into fixed
 * character columns. applyLine then turns each record into one add, change or delete.
 */
#include "data/ParamUpdate.h"

#include "common/Error.h"
#include "data/ClsSalvora.h"
#include "platform/DurableFile.h"
#include "platform/FileError.h"
#include "rules/Text.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

namespace salvora::data {

namespace {

// Zero-based character indexes into the decoded line: index 0 holds the type, 1 to 10 the code, 11
// the action, and 12 onward the description.
constexpr std::size_t kCodeColumn = 1;
constexpr std::size_t kCodeWidth = 10;
constexpr std::size_t kActionColumn = 11;
constexpr std::size_t kDescriptionColumn = 12;
constexpr std::string_view kActions = "AED";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Windows-1252 characters 0x80-0x9F; the five undefined ones stay as their Latin-1 code points.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The characters of a valid UTF-8 text, or nothing when the bytes are not valid UTF-8.
std::optional<std::vector<char32_t>> decodeUtf8(std::string_view bytes) {
    std::vector<char32_t> chars;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<std::uint8_t>(bytes[i]);
        // The high bits of the lead byte give the sequence length: 0xxxxxxx is 1, 110xxxxx is 2,
        // 1110xxxx is 3 and 11110xxx is 4. A continuation byte, or 0xF8 and above, as a lead gives
        // 0 and fails.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || i + length > bytes.size())
            return std::nullopt;
        // Keeps the payload bits of the lead byte: for C3 A9, 0xC3 & (0x7F >> 2) is 3, and (3 <<
        // 6) | 0x29 gives U+00E9.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            c = (c << 6) | (next & 0x3F);
        }
        // Rejects overlong forms (C0 80 decodes to 0, which is below 0x80), values past U+10FFFF
        // and surrogates, so every result fits encodeUtf8's branches.
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return std::nullopt;
        chars.push_back(c);
        i += length;
    }
    return chars;
}

std::vector<char32_t> decodeCp1252(std::string_view bytes) {
    std::vector<char32_t> chars;
    for (const char b : bytes) {
        const auto byte = static_cast<std::uint8_t>(b);
        // Every byte yields one character, so this never fails; bytes outside 0x80-0x9F keep their
        // own value as the code point.
        chars.push_back(byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : char32_t(byte));
    }
    return chars;
}

std::string encodeUtf8(const std::vector<char32_t>& chars, std::size_t from, std::size_t count) {
    std::string text;
    for (std::size_t i = from; i < chars.size() && i - from < count; ++i) {
        const char32_t c = chars[i];
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            text += static_cast<char>(0xE0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (c >> 18));
            text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

} // namespace

std::optional<ParamLine> parseParamLine(std::string_view line, int lineNumber) {
    const auto utf8 = decodeUtf8(line);
    // One invalid byte anywhere sends the whole line to Windows-1252, so columns are never counted
    // in mixed encodings.
    const auto chars = utf8 ? *utf8 : decodeCp1252(line);
    if (chars.size() <= kActionColumn)
        return std::nullopt;
    const char32_t action = chars[kActionColumn];
    // Checked before the narrowing cast, since a code point such as U+0141 would narrow to 0x41
    // and pass as 'A'.
    if (action >= 0x80 || kActions.find(static_cast<char>(action)) == std::string_view::npos)
        return std::nullopt;
    // Tested only after the action qualifies, so a skipped line never throws.
    if (chars[0] < U'0' || chars[0] > U'9')
        throw Error(13,
                    "Type mismatch: the parameter type of Param.ini line " + std::to_string(lineNumber) +
                        " is not a digit",
                    "Salvora");
    return ParamLine{static_cast<int>(chars[0] - U'0'), trim(encodeUtf8(chars, kCodeColumn, kCodeWidth)),
                     static_cast<char>(action), trim(encodeUtf8(chars, kDescriptionColumn, chars.size()))};
}

namespace {

namespace fs = std::filesystem;

// Codes compare under the column's NOCASE collation. D and E touch every row with the key and do
// nothing when there is none. A inserts only when no row has the key, so a repeated A neither
// duplicates the row nor changes its description.
void applyLine(Database& db, const ParamLine& line) {
    const std::vector<Value> key = {line.type, line.code};
    switch (line.action) {
    case 'D':
        db.execute("DELETE FROM tbl_Param WHERE fld_ParamType = ? AND fld_ParamCode = ?", key);
        break;
    case 'E':
        db.execute("UPDATE tbl_Param SET fld_ParamDesc = ? WHERE fld_ParamType = ? AND fld_ParamCode = ?",
                   {line.description, line.type, line.code});
        break;
    case 'A':
        if (RecordSet::load(db, "SELECT * FROM tbl_Param WHERE fld_ParamType = ? AND fld_ParamCode = ?", key)
                .eof())
            db.execute("INSERT INTO tbl_Param (fld_ParamType, fld_ParamCode, fld_ParamDesc) VALUES (?, ?, ?)",
                       {line.type, line.code, line.description});
        break;
    }
}

void applyLines(const AppFiles& files) {
    const auto updateFile = files.file(kParamUpdateFileName);
    std::ifstream in(updateFile, std::ios::binary);
    if (!in)
        throw fileError(std::make_error_code(std::errc::io_error), updateFile);
    // No transaction is opened here; each line's statement stands alone, so lines before a failing
    // one stay written.
    auto db = ClsSalvora(files).getConnection();
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (number == 1 && text.starts_with(kUtf8Bom))
            text.erase(0, kUtf8Bom.size());
        if (text.ends_with('\r'))
            text.pop_back();
        if (const auto line = parseParamLine(text, number))
            applyLine(db, *line);
    }
}

} // namespace

void applyParamUpdate(const AppFiles& files) {
    const auto updateFile = files.file(kParamUpdateFileName);
    std::error_code code;
    if (!fs::exists(updateFile, code))
        return;
    // The copy is made before any change, and the removal happens only after applyLines returns. A
    // throw from either step skips the deletion, so the update runs again at the next start.
    copyFileDurably(updateFile, files.file(kParamProcessedFileName));
    applyLines(files);
    removeFileDurably(updateFile);
}

} // namespace salvora::data
