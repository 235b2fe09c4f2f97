#include "shell/Desktop.h"

#include "data/FileProtection.h"
#include "platform/FolderLock.h"
#include "shell/QtDialogs.h"
#include "shell/RunTimeError.h"
#include "shell/ScreenHost.h"
#include "shell/ScreenRegistry.h"

#include <QApplication>

#include <optional>

namespace salvora::gui {

int runDesktop(int& argc, char** argv, const std::filesystem::path& appFolder) {
    QApplication app(argc, argv);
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
    const int result = app.exec();
    // However the run ended, the database does not stay under its working name.
    if (!data::secureFile(data::AppFiles(appFolder), dialogs))
        return 1;
    return result;
}

} // namespace salvora::gui
