#include "shell/Desktop.h"

#include "common/Error.h"
#include "data/ClsSalvora.h"
#include "data/FileProtection.h"
#include "platform/FolderLock.h"
#include "shell/FocusStyle.h"
#include "shell/QtDialogs.h"
#include "shell/ScreenHost.h"
#include "shell/ScreenRegistry.h"

#include <QApplication>

#include <optional>

namespace salvora::gui {

int runDesktop(int& argc, char** argv, const std::filesystem::path& appFolder) {
    QApplication app(argc, argv);
    QApplication::setStyle(new FocusStyle);
    // One connection serves the whole run; the moves of the database file close it first.
    const data::ClsSalvora connection{data::AppFiles(appFolder)};
    QtDialogs dialogs;
    // One process per application folder, for the whole run.
    std::optional<FolderLock> lock;
    if (!trapErrors(dialogs, "Error frmLogin-Load Form: ", [&] { lock = FolderLock::acquire(appFolder); }))
        return 1;
    if (!lock) {
        dialogs.show(Icon::Critical, alreadyRunningMessage(appFolder));
        return 1;
    }
    ScreenHost host(appFolder, Settings(appFolder), dialogs);
    dialogs.setParent(&host);
    registerScreens(host);
    if (!trapErrors(dialogs, "Error frmLogin-Load Form: ", [&] { host.showScreen("frmLogin"); }))
        return 1;
    host.show();
    // Report windows have no parent, so that a question on the main window leaves them usable; they
    // close with it.
    QObject::connect(
        &host, &ScreenHost::ended, &app,
        [] {
            QApplication::closeAllWindows();
            QCoreApplication::quit();
        },
        Qt::QueuedConnection);
    const int result = app.exec();
    // However else the run ended, the database does not stay under its working name.
    if (!host.endedByExit() && !data::secureFile(data::AppFiles(appFolder), dialogs))
        return 1;
    return result;
}

} // namespace salvora::gui
