#pragma once

#include "common/Dialogs.h"
#include "platform/Settings.h"
#include "session/Session.h"
#include "shell/Navigator.h"

#include <filesystem>

namespace salvora::gui {

// What every screen is given when it is built: no screen reaches a service any other way.
struct ScreenServices {
    std::filesystem::path appFolder;
    Settings settings;
    Dialogs& dialogs;
    Navigator& navigator;
    // Filled by the login screen each time it loads; read by every screen.
    session::Session& session;
};

} // namespace salvora::gui
