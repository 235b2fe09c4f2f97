#pragma once

#include "platform/PathText.h"

#include <QString>

#include <filesystem>

namespace salvora::gui {

// A path as the screens show and keep it: UTF-8 text, whatever the system's own encoding of file names.
inline QString pathText(const std::filesystem::path& path) {
    return QString::fromStdString(utf8Path(path));
}

inline std::filesystem::path pathOf(const QString& text) {
    return pathFromUtf8(text.toStdString());
}

} // namespace salvora::gui
