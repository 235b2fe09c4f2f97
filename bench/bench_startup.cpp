// Start-up to a usable login window, as the desktop application does it: the Qt application, the
// screens registered, the login screen loaded (its load step included) and its window exposed. Prints
// the milliseconds from SALVORA_LAUNCH_NS (the launcher's clock, so that loading the process counts) or
// else from the start of main, and ends. bench/commands.sh runs it on the largest month.
#include "data/AppFiles.h"
#include "data/ClsSalvora.h"
#include "data/FileProtection.h"
#include "platform/Settings.h"
#include "shell/QtDialogs.h"
#include "shell/ScreenHost.h"
#include "shell/ScreenRegistry.h"

#include <QApplication>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

int main(int argc, char** argv) {
    const char* launch = std::getenv("SALVORA_LAUNCH_NS");
    const long long start = launch ? std::stoll(launch) : nowNs();
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_startup APPLICATION_FOLDER\n");
        return 2;
    }
    const std::filesystem::path appFolder = argv[1];
    QApplication app(argc, argv);
    using namespace salvora;
    const data::ClsSalvora connection{data::AppFiles(appFolder)};
    gui::QtDialogs dialogs;
    gui::ScreenHost host(appFolder, Settings(appFolder), dialogs);
    dialogs.setParent(&host);
    gui::registerScreens(host);
    host.showScreen("frmLogin");
    host.show();
    while (!host.windowHandle() || !host.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    std::printf("%lld\n", (nowNs() - start) / 1000000);
    // The database back under its protected name, as at the end of a run.
    data::secureFile(data::AppFiles(appFolder));
    return 0;
}
