#include "PrintingDialogs.h"

#include <ostream>

namespace salvora::cli {

namespace {

// Messages of several lines keep one line each in the batch output.
std::string oneLine(std::string text) {
    for (auto& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

} // namespace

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

} // namespace salvora::cli
