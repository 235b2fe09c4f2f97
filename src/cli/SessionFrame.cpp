#include "SessionFrame.h"

#include "Cli.h"
#include "common/Error.h"
#include "data/ClsSalvora.h"
#include "data/FileProtection.h"
#include "platform/FolderLock.h"
#include "session/LoadStep.h"
#include "session/Login.h"
#include "session/Password.h"

#include <exception>
#include <future>
#include <utility>

namespace salvora::cli {

namespace {

bool storedPasswordsCurrent(const data::AppFiles& files) {
    auto db = data::ClsSalvora(files).getConnection();
    return session::storedPasswordsCurrent(db);
}

int authenticatedRun(const SessionCommand& command, const std::vector<std::string>& args,
                     const data::AppFiles& files, PrintingDialogs& dialogs) {
    const Settings settings(files.folder());
    session::Session session;
    if (!session::runLoadStep(session, files, dialogs))
        return Refused;
    if (!std::filesystem::exists(files.working())) {
        dialogs.show(Icon::Critical,
                     "There is no database in " + files.folder().string() + " (salvora init creates it).");
        return Refused;
    }
    const auto password = dialogs.prompt("SALVORA_PASSWORD", "Password: ");
    // The password is checked on another core while the command reads ahead.
    auto matching =
        std::async(std::launch::async, [&] { return session::passwordMatches(password, session.strLicense); });
    const auto read = [&] {
        return command.readAhead ? command.readAhead({args, files, settings, session}) : command.body;
    };
    // A stored password still in the older encoding is rewritten once the password is accepted; the
    // reading then waits for it rather than hold a transaction open across the rewrite.
    const bool readsAhead = command.readAhead && storedPasswordsCurrent(files);
    SessionBody rest;
    std::exception_ptr readFailure;
    if (readsAhead) {
        try {
            rest = read();
        } catch (...) {
            readFailure = std::current_exception();
        }
    }
    // A refused password hears nothing of what the reading found, not even that it failed.
    if (!session::authenticate(files, matching.get(), password, settings, dialogs))
        return Refused;
    if (readFailure)
        std::rethrow_exception(readFailure);
    if (!readsAhead)
        rest = read();
    if (session::passwordChangeDue(session) && command.whileChangeDue == WhileChangeDue::Refuse) {
        dialogs.show(Icon::Critical, "The login password must be changed first (salvora password).");
        return Refused;
    }
    return rest({args, files, settings, session, password, dialogs});
}

int runSession(const SessionCommand& command, const std::vector<std::string>& args,
               const data::AppFiles& files, PrintingDialogs& dialogs) {
    // One connection serves the whole command; secureFile closes it before the file moves.
    const data::ClsSalvora connection(files);
    int result = Refused;
    try {
        result = authenticatedRun(command, args, files, dialogs);
    } catch (const std::exception& e) {
        dialogs.show(Icon::Critical, errorText("Error: ", e));
        result = Refused;
    }
    if (!data::secureFile(files, dialogs))
        return Refused;
    return result;
}

} // namespace

SessionBody refusedBody(Outcome refusal) {
    return [refusal = std::move(refusal)](const SessionContext& context) {
        context.dialogs.show(refusal.icon, refusal.message);
        return Refused;
    };
}

int whileHoldingAppFolder(const std::filesystem::path& appFolder, Dialogs& dialogs,
                          const std::function<int()>& body) {
    std::optional<FolderLock> lock;
    try {
        std::error_code code;
        if (std::filesystem::is_directory(appFolder, code)) {
            lock = FolderLock::acquire(appFolder);
            if (!lock) {
                dialogs.show(Icon::Critical, alreadyRunningMessage(appFolder));
                return Refused;
            }
        }
    } catch (const std::exception& e) {
        dialogs.show(Icon::Critical, errorText("Error: ", e));
        return Refused;
    }
    return body();
}

int SessionCommand::operator()(const std::vector<std::string>& args, const std::filesystem::path& appFolder,
                               PrintingDialogs& dialogs) const {
    if (!argumentsValid(args)) {
        dialogs.show(Icon::Critical, "usage: salvora [--home DIR] " + usage);
        return UsageError;
    }
    const data::AppFiles files(appFolder);
    return whileHoldingAppFolder(appFolder, dialogs, [&] { return runSession(*this, args, files, dialogs); });
}

} // namespace salvora::cli
