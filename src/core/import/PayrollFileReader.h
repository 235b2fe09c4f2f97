#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace salvora::payroll {

// The two layouts of SVASCII.DAT: a capital "D" as the first character of the first line means the
// earlier layout (80-character salary records) for the whole file, anything else the current one.
enum class Layout { Earlier, Current };

// Streams SVASCII.DAT line by line: lines end with CR LF or a bare LF, the end-of-file mark (code 26)
// ends the file, and no line is ever held beyond kMaxLineLength characters. A line that is too long or
// holds a byte that is not Windows-1252 text is refused with a message naming it.
class PayrollFileReader {
public:
    // Long enough for 9999 earlier-layout records on one line: a longer line can never load.
    static constexpr std::size_t kMaxLineLength = 1024 * 1024;

    // Throws Error ("File system") when the file cannot be opened or read.
    explicit PayrollFileReader(const std::filesystem::path& path);

    // False when the file holds no line at all (empty, or the end-of-file mark first).
    bool hasLine() const { return m_hasLine; }
    Layout layout() const { return m_layout; }

    // The next line without its end, in Windows-1252. False at the end of the file, or when the line
    // is refused (refusal() then holds the message).
    bool nextLine(std::string& line);
    const std::string& refusal() const { return m_refusal; }
    std::size_t lineNumber() const { return m_lineNumber; }
    // Bytes of the file taken so far, for progress.
    std::uintmax_t bytesRead() const { return m_filled - (m_end - m_pos); }

private:
    bool fill();
    bool refuse(std::string message);
    bool checkText(const std::string& line);

    std::ifstream m_in;
    std::vector<char> m_buffer;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    std::uintmax_t m_filled = 0;
    bool m_finished = false;
    bool m_hasLine = false;
    Layout m_layout = Layout::Current;
    std::size_t m_lineNumber = 0;
    std::string m_refusal;
};

// Cuts one line into records. Current layout: the line is one record, none when it is empty.
// Earlier layout: a line of up to 82 characters is one record; a longer one is cut into records of
// 80 characters, and a shorter last piece is a record of its own unless it is blank.
std::vector<std::string_view> cutRecords(std::string_view line, Layout layout);

// Empty or spaces only.
bool isBlankLine(std::string_view line);

} // namespace salvora::payroll
