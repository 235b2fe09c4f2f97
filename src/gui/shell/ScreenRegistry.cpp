#include "shell/ScreenRegistry.h"

#include "backup/BackRestScreen.h"
#include "crediting/EncryptScreen.h"
#include "entry/DataMgmtScreen.h"
#include "profile/CoProfileScreen.h"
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
        {Id::CoProfile, "frmCoProfile", build<CoProfileScreen>()},
        {Id::DataMgmt, "frmDataMgmt", build<DataMgmtScreen>()},
        {Id::OtherMgmt, "frmOtherMgmt", {}, "  Other EPF Payments", Id::DataMgmt},
        {Id::Encrypt, "frmEncrypt", build<EncryptScreen>()},
        {Id::BackRest, "frmBackRest", build<BackRestScreen>()},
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
