/*
 * The utilities menu has four entries, shown in the order added, and each opens the screen that
 * menuTarget maps to its control name under UtilMenu. The Main Menu button also goes through open,
 * so the navigation map decides its target as well.
 */
#include "session/UtilitiesMenuScreen.h"

#include "shell/Keys.h"

#include <QAbstractButton>

namespace salvora::gui {

UtilitiesMenuScreen::UtilitiesMenuScreen(ScreenServices& services)
    : MenuScreen(services, session::Screen::UtilMenu, "frmUtilMenu", "  Utilities") {
    addEntry("btnMnuDat", QStyle::SP_DialogSaveButton, "Create Crediting File",
             {"Encrypt and save crediting file for submission to Orvane "});
    addEntry("btnMnuType", QStyle::SP_BrowserReload, "Change Salvora System Type",
             {"Choose between 2 options:", "1. Manual Data Entry - for subscriber with no payroll system",
              "2. Payroll System Data - for subscriber with existing payroll system"});
    addEntry("btnMnuPass", QStyle::SP_DialogApplyButton, "Change Password",
             {"Change Salvora login password"});
    addEntry("btnMnuDBM", QStyle::SP_DriveHDIcon, "Backup and Restore Database", {"Database Management"});
    connect(addButton("btnMainMenu", "Main Menu"), &QAbstractButton::clicked, this,
            [this] { open("btnMainMenu"); });
    // The role is assigned by object name, so "btnMainMenu" here must match the name given to
    // addButton.
    setKeyRoles(*this, {{"btnMainMenu", KeyRole::Leave}});
}

} // namespace salvora::gui
