#pragma once

#include "session/Navigation.h"

#include <string>

namespace salvora::gui {

class ScreenHost;

// The form name a screen is shown under ("frmMainMenu"); empty for Screen::None and Screen::End.
std::string formName(session::Screen screen);

// Registers every screen of the system with the host.
void registerScreens(ScreenHost& host);

} // namespace salvora::gui
