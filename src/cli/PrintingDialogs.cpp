/*
 * Implements the batch message boxes by writing prefixed single lines. Errors and warnings go to
 * the error stream, and information and answers go to the output stream. Questions are answered
 * from the configured defaults instead of waiting for input, and prompt is the only member that
 * reads the input stream.
 */
#include "PrintingDialogs.h"

#include "platform/Environment.h"
#include "platform/HiddenTyping.h"

#include <istream>
#include <optional>
#include <ostream>

namespace salvora::cli {

namespace {

// Messages of several lines keep one line each in the batch output.
std::string oneLine(std::string text) {
    // Carriage returns are replaced too, since messages such as backupFailure's use "\r" as a line
    // break.
    for (auto& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

} // namespace

// The title is ignored; only the icon decides the prefix and the stream.
void PrintingDialogs::show(Icon icon, const std::string& text, const std::string&) {
    switch (icon) {
    case Icon::Critical:
        m_err << "error: " << oneLine(text) << '\n';
        break;
    case Icon::Exclamation:
        m_err << "warning: " << oneLine(text) << '\n';
        break;
    case Icon::Information:
    case Icon::Question:
        m_out << "info: " << oneLine(text) << '\n';
        break;
    }
}

bool PrintingDialogs::ask(const std::string& text, const std::string&) {
    m_out << "info: " << oneLine(text) << " Yes\n";
    return true;
}

bool PrintingDialogs::askDefaultNo(const std::string& text, const std::string&) {
    m_out << "info: " << oneLine(text) << (m_defaultNoAnswer ? " Yes\n" : " No\n");
    return m_defaultNoAnswer;
}

bool PrintingDialogs::review(const std::vector<std::string>& lines, bool cancelByDefault,
                             const std::string&) {
    for (const auto& line : lines)
        m_err << "warning: " << oneLine(line) << '\n';
    // A review whose default is Continue always goes on; one whose default is Cancel goes on only
    // after answerCancelByDefaultWith(true).
    const bool goOn = !cancelByDefault || m_cancelByDefaultAnswer;
    m_out << (goOn ? "info: Continue\n" : "info: Cancel\n");
    return goOn;
}

std::string PrintingDialogs::prompt(const char* environmentVariable, const std::string& label) {
    if (const auto value = environmentValue(environmentVariable))
        return *value;
    std::optional<HiddenTyping> hiding;
    // Typing is hidden only for the process's own standard input, so a stream passed in by a
    // caller is read without terminal changes.
    if (&m_in == &std::cin)
        hiding.emplace();
    m_err << label << std::flush;
    std::string line;
    const bool read = static_cast<bool>(std::getline(m_in, line));
    // The typed newline was not echoed while hidden, so one is printed to keep the next message on
    // its own line.
    if (hiding && hiding->hidden())
        m_err << '\n' << std::flush;
    // At end of input the password is empty, and the caller's check decides what that means.
    if (!read)
        return {};
    // Drops a trailing carriage return left by input with Windows line endings.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

} // namespace salvora::cli
