/*
 * Reads the payroll file through one fixed 64 KiB buffer and joins chunks into lines, so memory is
 * bounded by the line limit and not by the file's size. The constructor reads the first chunk to
 * fix the layout. nextLine refills the buffer as a line crosses chunk ends and stops for good at
 * the end-of-file mark or at a refusal. cutRecords returns views into the line it is given, so
 * that line must outlive them.
 */
#include "import/PayrollFileReader.h"

#include "common/Error.h"
#include "rules/Windows1252.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace salvora::payroll {

namespace {

constexpr std::size_t kChunk = 64 * 1024;
constexpr char kEndOfFile = 26;
constexpr std::size_t kEarlierRecord = 80;
constexpr std::size_t kEarlierSingleMax = 82;

Error fileError(const std::string& what) {
    // errno is cleared before each stream call. When the failing call left it at zero, EIO gives
    // the message a cause.
    const int number = errno != 0 ? errno : EIO;
    return Error(number, what + ": " + std::strerror(number), "File system");
}

} // namespace

PayrollFileReader::PayrollFileReader(const std::filesystem::path& path) : m_buffer(kChunk) {
    errno = 0;
    m_in.open(path, std::ios::binary);
    if (!m_in)
        throw fileError("Cannot open " + path.filename().string());
    // The first byte of the first chunk decides the layout for the whole file. A file that begins
    // with the end-of-file mark holds no line.
    if (fill() && m_buffer[0] != kEndOfFile) {
        m_hasLine = true;
        m_layout = m_buffer[0] == 'D' ? Layout::Earlier : Layout::Current;
    }
    m_finished = !m_hasLine;
}

bool PayrollFileReader::fill() {
    errno = 0;
    m_in.read(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
    if (m_in.bad())
        throw fileError("Cannot read SVASCII.DAT");
    m_pos = 0;
    // A short last chunk sets the fail bit but not the bad bit, so only bad() counts as an error
    // and gcount gives the bytes that are there.
    m_end = static_cast<std::size_t>(m_in.gcount());
    m_filled += m_end;
    return m_end > 0;
}

bool PayrollFileReader::refuse(std::string message) {
    m_refusal = std::move(message);
    // Once this is set, every later nextLine returns false, so a refused line ends the file.
    m_finished = true;
    return false;
}

bool PayrollFileReader::checkText(const std::string& line) {
    const auto bad = std::find_if(line.begin(), line.end(),
                                  [](char c) { return !windows1252::isText(static_cast<unsigned char>(c)); });
    if (bad == line.end())
        return true;
    return refuse("Line " + std::to_string(m_lineNumber) + " contains a character that is not text (code " +
                  std::to_string(static_cast<unsigned char>(*bad)) + ").");
}

bool PayrollFileReader::nextLine(std::string& line) {
    line.clear();
    if (m_finished)
        return false;
    ++m_lineNumber;
    bool started = false;
    for (;;) {
        // At the end of the file, bytes already taken form a last line with no line end. If none
        // were taken, there is no line.
        if (m_pos == m_end && !fill()) {
            m_finished = true;
            if (!started)
                return false;
            break;
        }
        started = true;
        const char* begin = m_buffer.data() + m_pos;
        const char* end = m_buffer.data() + m_end;
        const char* stop = std::find_if(begin, end, [](char c) { return c == '\n' || c == kEndOfFile; });
        // One more than the limit leaves room for the CR of CR LF.
        if (line.size() + static_cast<std::size_t>(stop - begin) > kMaxLineLength + 1)
            return refuse("Line " + std::to_string(m_lineNumber) + " is longer than " +
                          std::to_string(kMaxLineLength) + " characters.");
        line.append(begin, stop);
        m_pos = static_cast<std::size_t>(stop - m_buffer.data());
        // The line runs past this chunk, so the next pass refills the buffer and appends the rest.
        if (stop == end)
            continue;
        // The mark ends the file even when bytes follow it. An empty line just before it counts as
        // no line.
        if (*stop == kEndOfFile) {
            m_finished = true;
            if (line.empty())
                return false;
            break;
        }
        ++m_pos;
        break;
    }
    // Only the CR directly before the LF is removed. The second length check below then applies
    // the real limit.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() > kMaxLineLength)
        return refuse("Line " + std::to_string(m_lineNumber) + " is longer than " +
                      std::to_string(kMaxLineLength) + " characters.");
    return checkText(line);
}

bool isBlankLine(std::string_view line) {
    return line.find_first_not_of(' ') == std::string_view::npos;
}

std::vector<std::string_view> cutRecords(std::string_view line, Layout layout) {
    if (line.empty())
        return {};
    // Example: an earlier-layout line of 82 characters is one record. One of 170 gives 80, 80 and
    // 10 characters, and the last is kept unless it is blank.
    if (layout == Layout::Current || line.size() <= kEarlierSingleMax)
        return {line};
    std::vector<std::string_view> records;
    for (std::size_t at = 0; at < line.size(); at += kEarlierRecord) {
        const auto piece = line.substr(at, kEarlierRecord);
        if (piece.size() == kEarlierRecord || !isBlankLine(piece))
            records.push_back(piece);
    }
    return records;
}

} // namespace salvora::payroll
