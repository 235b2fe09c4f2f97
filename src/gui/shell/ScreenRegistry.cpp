/*
 * One static table pairs each session screen id with its form name and a factory. Both the
 * id-to-name lookup and the host's registrations read that table, so a screen is added by adding
 * one row.
 */
#include "shell/ScreenRegistry.h"

#include "backup/BackRestScreen.h"
#include "crediting/EncryptScreen.h"
#include "entry/DataMgmtScreen.h"
#include "othpay/OtherMgmtScreen.h"
#include "profile/CoProfileScreen.h"
#include "session/ChangePasswordScreen.h"
#include "session/LoginScreen.h"
#include "session/MainMenuScreen.h"
#include "session/SystemTypeScreen.h"
#include "session/UtilitiesMenuScreen.h"
#include "shell/ScreenHost.h"

#include <vector>

namespace salvora::gui {

namespace {

template <class ScreenClass> ScreenHost::Factory build() {
    // Each call makes a new screen from the services, so every showScreen gets a freshly loaded
    // instance.
    return [](ScreenServices& services) { return std::make_unique<ScreenClass>(services); };
}

using Id = session::Screen;

struct Entry {
    Id screen;
    const char* name;
    ScreenHost::Factory factory;
};

// One row per screen: its form name and how it is built.
const std::vector<Entry>& entries() {
    // A function-local static is built on first use, so it does not depend on the initialisation
    // order of statics in other files.
    static const std::vector<Entry> table = {
        {Id::Login, "frmLogin", build<LoginScreen>()},
        {Id::MainMenu, "frmMainMenu", build<MainMenuScreen>()},
        {Id::UtilMenu, "frmUtilMenu", build<UtilitiesMenuScreen>()},
        {Id::ChangePass, "frmChangePass", build<ChangePasswordScreen>()},
        {Id::ChangeType, "frmChangeType", build<SystemTypeScreen>()},
        {Id::CoProfile, "frmCoProfile", build<CoProfileScreen>()},
        {Id::DataMgmt, "frmDataMgmt", build<DataMgmtScreen>()},
        {Id::OtherMgmt, "frmOtherMgmt", build<OtherMgmtScreen>()},
        {Id::Encrypt, "frmEncrypt", build<EncryptScreen>()},
        {Id::BackRest, "frmBackRest", build<BackRestScreen>()},
    };
    return table;
}

} // namespace

std::string formName(session::Screen screen) {
    for (const auto& entry : entries())
        if (entry.screen == screen)
            return entry.name;
    // An id with no row, such as None or End, gives an empty name.
    return {};
}

void registerScreens(ScreenHost& host) {
    for (const auto& entry : entries())
        host.registerScreen(entry.name, entry.factory);
}

} // namespace salvora::gui
