#pragma once

#include <QPushButton>
#include <QString>

namespace salvora::gui {

// A push button under its control name ("btnSave"), by which the screen's handlers and the tests find
// it. The command buttons at the foot of a screen are given a minimum width so that they line up.
inline QPushButton* namedButton(const char* name, const QString& caption, int minimumWidth = 0) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    if (minimumWidth > 0)
        button->setMinimumWidth(minimumWidth);
    return button;
}

inline constexpr int kCommandButtonWidth = 100;

} // namespace salvora::gui
