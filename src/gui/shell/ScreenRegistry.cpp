#include "shell/ScreenRegistry.h"

#include "othpay/OtherMgmtScreen.h"
#include "session/ChangePasswordScreen.h"
#include "session/LoginScreen.h"
#include "session/MainMenuScreen.h"
#include "session/SystemTypeScreen.h"
#include "session/UtilitiesMenuScreen.h"
#include "shell/ScreenHost.h"
#include "shell/StandInScreen.h"

#include <vector>

namespace salvora::gui {

namespace {

template <class ScreenClass> ScreenHost::Factory build() {
    return [](ScreenServices& services) { return std::make_unique<ScreenClass>(services); };
}

using Id = session::Screen;

struct Entry {
    Id screen;
    const char* name;
    ScreenHost::Factory factory; // empty while the screen is a stand-in
    const char* standInBanner = nullptr;
    Id standInReturn = Id::None;
};

// One row per screen: a screen that gets built replaces its stand-in here.
const std::vector<Entry>& entries() {
    static const std::vector<Entry> table = {
        {Id::Login, "frmLogin", build<LoginScreen>()},
        {Id::MainMenu, "frmMainMenu", build<MainMenuScreen>()},
        {Id::UtilMenu, "frmUtilMenu", build<UtilitiesMenuScreen>()},
        {Id::ChangePass, "frmChangePass", build<ChangePasswordScreen>()},
        {Id::ChangeType, "frmChangeType", build<SystemTypeScreen>()},
        {Id::CoProfile, "frmCoProfile", {}, "  Company Profile", Id::Login},
        {Id::DataMgmt, "frmDataMgmt", {}, "  Data Management", Id::MainMenu},
        {Id::OtherMgmt, "frmOtherMgmt", build<OtherMgmtScreen>()},
        {Id::Encrypt, "frmEncrypt", {}, "  Utilities - Create Crediting File", Id::UtilMenu},
        {Id::BackRest, "frmBackRest", {}, "  Utilities - Backup and Restore Database", Id::MainMenu},
    };
    return table;
}

ScreenHost::Factory standIn(const Entry& entry) {
    return [name = std::string(entry.name), banner = QString(entry.standInBanner),
            returnTo = formName(entry.standInReturn)](ScreenServices& services) {
        return std::make_unique<StandInScreen>(services, name, banner, returnTo);
    };
}

} // namespace

std::string formName(session::Screen screen) {
    for (const auto& entry : entries())
        if (entry.screen == screen)
            return entry.name;
    return {};
}

void registerScreens(ScreenHost& host) {
    for (const auto& entry : entries())
        host.registerScreen(entry.name, entry.factory ? entry.factory : standIn(entry));
}

} // namespace salvora::gui
