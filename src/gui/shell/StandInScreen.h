#pragma once

#include "shell/Screen.h"

#include <string>

namespace salvora::gui {

// Stands where a screen of the system belongs until that screen is built: its banner, a note that
// the screen is not available yet, and "Return" to the screen its own exit leads to.
class StandInScreen : public Screen {
    Q_OBJECT
public:
    StandInScreen(ScreenServices& services, const std::string& name, const QString& banner,
                  const std::string& returnTo, QWidget* parent = nullptr);
};

} // namespace salvora::gui
