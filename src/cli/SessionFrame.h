#pragma once

#include "PrintingDialogs.h"
#include "common/Dialogs.h"
#include "data/AppFiles.h"
#include "platform/Settings.h"
#include "session/Session.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace salvora::cli {

// What a command finds once the frame has loaded the session and checked the login password.
struct SessionContext {
    const std::vector<std::string>& args;
    const data::AppFiles& files;
    const Settings& settings;
    const session::Session& session;
    const std::string& loginPassword;
    PrintingDialogs& dialogs;
};

// Runs body while this process holds the application folder's lock, and answers its exit code. While
// another process holds it, the command is refused (exit 1) and nothing is touched. A folder that does
// not exist holds nothing to protect, so body then runs unlocked and reports what is missing.
int whileHoldingAppFolder(const std::filesystem::path& appFolder, Dialogs& dialogs,
                          const std::function<int()>& body);

using SessionBody = std::function<int(const SessionContext&)>;

// Whether a command may run while the login password must be changed.
enum class WhileChangeDue { Refuse, Allow };

// One row of the command table for a command that works on the database: the arguments are checked
// first (a usage error exits 2 before anything is touched); then the login screen's load step, the
// login password (SALVORA_PASSWORD or a prompt), the command, and the database back under its
// protected name whatever happened. Nothing of the command runs before the password is accepted.
struct SessionCommand {
    std::string usage;
    std::function<bool(const std::vector<std::string>&)> argumentsValid;
    SessionBody body;
    WhileChangeDue whileChangeDue = WhileChangeDue::Refuse;

    int operator()(const std::vector<std::string>& args, const std::filesystem::path& appFolder,
                   PrintingDialogs& dialogs) const;
};

} // namespace salvora::cli
