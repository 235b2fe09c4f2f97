#include "shell/Desktop.h"

#include "shell/QtDialogs.h"
#include "shell/RunTimeError.h"
#include "shell/ScreenHost.h"
#include "shell/StandInScreen.h"

#include <QApplication>

namespace salvora::gui {

namespace {

void registerScreens(ScreenHost& host) {
    host.registerScreen("frmLogin",
                        [](ScreenServices& services) { return std::make_unique<StandInScreen>(services); });
}

} // namespace

int runDesktop(int& argc, char** argv, const std::filesystem::path& appFolder) {
    QApplication app(argc, argv);
    QtDialogs dialogs;
    ScreenHost host(appFolder, Settings(appFolder), dialogs);
    dialogs.setParent(&host);
    registerScreens(host);
    if (!trapErrors(dialogs, "Error frmLogin-Load Form: ", [&] { host.showScreen("frmLogin"); }))
        return 1;
    host.show();
    return app.exec();
}

} // namespace salvora::gui
