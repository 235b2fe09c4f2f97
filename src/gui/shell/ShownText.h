#pragma once

#include <QString>

#include <string>

namespace salvora::gui {

// A text of the system as a label or a message box shows it: the system breaks its lines with a carriage
// return (alone or before a line feed), which Qt shows as a blank; here each break is a line feed.
inline QString shownText(const std::string& text) {
    return QString::fromStdString(text).replace("\r\n", "\n").replace('\r', '\n');
}

} // namespace salvora::gui
