#pragma once

#include "session/MenuScreen.h"

namespace salvora::gui {

// frmMainMenu: data management, the utilities menu and the exit of the application.
class MainMenuScreen : public MenuScreen {
    Q_OBJECT
public:
    explicit MainMenuScreen(ScreenServices& services);

protected:
    // Closing the window is the exit, with its question.
    void closeEvent(QCloseEvent* event) override;

private:
    void exitClicked();
};

} // namespace salvora::gui
