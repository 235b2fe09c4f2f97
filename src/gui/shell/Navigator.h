#pragma once

#include <string>

namespace salvora::gui {

// How a screen moves on. Screens are named by their form names ("frmLogin", "frmMainMenu", ...).
class Navigator {
public:
    virtual ~Navigator() = default;
    // Builds the named screen afresh, shows it and closes the current one. If building it fails, the
    // current screen stays and the error reaches the caller.
    virtual void showScreen(const std::string& name) = 0;
    // Closes the current screen; with no screen left the application ends.
    virtual void closeScreen() = 0;
};

} // namespace salvora::gui
