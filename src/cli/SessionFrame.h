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

// What a command may use before the login password is known good: no dialogs and no password, so
// nothing can be shown or changed on the strength of a password that may yet be refused.
struct ReadContext {
    const std::vector<std::string>& args;
    const data::AppFiles& files;
    const Settings& settings;
    const session::Session& session;
};

// A command's reading, done while the password hash is compared (slow by design) on another thread.
// It answers the rest of the command, which runs only once the password is accepted.
using ReadAhead = std::function<SessionBody(const ReadContext&)>;

// The rest of a command that its reading found must not run: the refusal is shown, and it exits 1.
SessionBody refusedBody(Outcome refusal);

// Whether a command may run while the login password must be changed.
enum class WhileChangeDue { Refuse, Allow };

// One row of the command table for a command that works on the database: the arguments are checked
// first (a usage error exits 2 before anything is touched); then the login screen's load step, the
// login password (SALVORA_PASSWORD or a prompt), the command, and the database back under its
// protected name whatever happened. A command has a body, or reads ahead and answers its body.
struct SessionCommand {
    std::string usage;
    std::function<bool(const std::vector<std::string>&)> argumentsValid;
    SessionBody body = nullptr;
    WhileChangeDue whileChangeDue = WhileChangeDue::Refuse;
    ReadAhead readAhead = nullptr;

    int operator()(const std::vector<std::string>& args, const std::filesystem::path& appFolder,
                   PrintingDialogs& dialogs) const;
};

} // namespace salvora::cli
