#pragma once

#include "session/MenuScreen.h"

namespace salvora::gui {

// frmUtilMenu: crediting file, system type, password, backup and restore, and back to the main menu.
class UtilitiesMenuScreen : public MenuScreen {
    Q_OBJECT
public:
    explicit UtilitiesMenuScreen(ScreenServices& services);
};

} // namespace salvora::gui
