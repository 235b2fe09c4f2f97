#pragma once

#include "common/Dialogs.h"
#include "platform/Locale.h"
#include "session/Navigation.h"
#include "session/Session.h"

#include <string>

namespace salvora {
class Settings;
}

namespace salvora::data {
class AppFiles;
}

namespace salvora::session {

// The language check each time the login screen becomes active: passes for the four English settings,
// else fails with the message that names the language (btnLogin is then disabled).
Outcome checkLanguage(const SystemLanguage& language);

// btnLogin: the terms check first, then the set-up passwords and the login password. A set-up
// password opens the company profile; the login password opens the change-password screen while a
// change is due, else the main menu. A stored value in the older encoding becomes a hash on success.
// On failure the focus goes back to "txtPassword" (its text selected).
Step login(const data::AppFiles& files, const Session& session, const std::string& typed, bool termsChecked,
           const Settings& settings, Dialogs& dialogs);

// The batch front end's check of the login password only, with the login's failure messages.
bool authenticate(const data::AppFiles& files, const Session& session, const std::string& typed,
                  const Settings& settings, Dialogs& dialogs);

// btnExit of the login screen: on Yes the database is compacted and put under its protected name.
Step exitFromLogin(const data::AppFiles& files, Dialogs& dialogs);

// btnExit of the main menu: on Yes the database is put under its protected name, without compaction.
Step exitFromMainMenu(const data::AppFiles& files, Dialogs& dialogs);

} // namespace salvora::session
