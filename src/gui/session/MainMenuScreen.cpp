/*
 * The main menu has two entries, which navigate through MenuScreen::open, plus an Exit button. The
 * Exit button and closing the window both lead to session::exitFromMainMenu.
 */
#include "session/MainMenuScreen.h"

#include "data/AppFiles.h"
#include "session/Login.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QTimer>

namespace salvora::gui {

MainMenuScreen::MainMenuScreen(ScreenServices& services)
    : MenuScreen(services, session::Screen::MainMenu, "frmMainMenu", "  Main Menu") {
    addEntry("btnMnuDM", QStyle::SP_FileDialogDetailedView, "Data Management",
             {"View Record", "Add and Edit Record", "Upload Payroll System Data"});
    addEntry("btnMnuUtil", QStyle::SP_ComputerIcon, "Utilities",
             {"Create Crediting File", "Change Salvora System Type", "Change Password",
              "Backup and Restore Database"});
    // addButton returns the new button so that the Exit connection can be made here.
    connect(addButton("btnExit", "Exit"), &QAbstractButton::clicked, this, &MainMenuScreen::exitClicked);
}

void MainMenuScreen::exitClicked() {
    trapped(prefix("Click btnExit"),
            [&] { follow(session::exitFromMainMenu(data::AppFiles(services().appFolder), dialogs())); });
}

// The close is refused and the exit handler is queued, so the exit question decides whether the
// run ends.
void MainMenuScreen::closeEvent(QCloseEvent* event) {
    event->ignore();
    QTimer::singleShot(0, this, &MainMenuScreen::exitClicked);
}

} // namespace salvora::gui
