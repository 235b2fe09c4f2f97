#pragma once

#include "shell/Screen.h"

namespace salvora::gui {

// Shown where the login screen belongs until that screen is built.
class StandInScreen : public Screen {
    Q_OBJECT
public:
    explicit StandInScreen(ScreenServices& services, QWidget* parent = nullptr);
};

} // namespace salvora::gui
