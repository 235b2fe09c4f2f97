/*
 * Runs database commands inside a fixed frame. operator() checks the arguments and
 * whileHoldingAppFolder takes the folder lock. runSession opens one connection and catches any
 * exception, and authenticatedRun does the load step, the database check and the login before
 * handing a SessionContext to the command body. Whatever the body returns or throws, runSession
 * then calls secureFile, and a failure there turns the result into Refused.
 */
#include "SessionFrame.h"

#include "Cli.h"
#include "common/Error.h"
#include "data/ClsSalvora.h"
#include "data/FileProtection.h"
#include "platform/FolderLock.h"
#include "session/LoadStep.h"
#include "session/Login.h"

#include <exception>

namespace salvora::cli {

namespace {

int authenticatedRun(const SessionCommand& command, const std::vector<std::string>& args,
                     const data::AppFiles& files, PrintingDialogs& dialogs) {
    const Settings settings(files.folder());
    session::Session session;
    if (!session::runLoadStep(session, files, dialogs))
        return Refused;
    // A missing working database ends the command before any password is asked for.
    if (!std::filesystem::exists(files.working())) {
        dialogs.show(Icon::Critical,
                     "There is no database in " + files.folder().string() + " (salvora init creates it).");
        return Refused;
    }
    const auto password = dialogs.prompt("SALVORA_PASSWORD", "Password: ");
    if (!session::authenticate(files, session, password, settings, dialogs))
        return Refused;
    // Commands marked Allow, such as password, go on while a change is due; all others stop here.
    if (session::passwordChangeDue(session) && command.whileChangeDue == WhileChangeDue::Refuse) {
        dialogs.show(Icon::Critical, "The login password must be changed first (salvora password).");
        return Refused;
    }
    // The context holds references to locals of this function, so the body must not keep it after
    // it returns.
    return command.body({args, files, settings, session, password, dialogs});
}

int runSession(const SessionCommand& command, const std::vector<std::string>& args,
               const data::AppFiles& files, PrintingDialogs& dialogs) {
    // One connection serves the whole command; secureFile closes it before the file moves.
    const data::ClsSalvora connection(files);
    // Refused remains the result when authenticatedRun throws.
    int result = Refused;
    try {
        result = authenticatedRun(command, args, files, dialogs);
    } catch (const std::exception& e) {
        dialogs.show(Icon::Critical, errorText("Error: ", e));
        result = Refused;
    }
    // secureFile runs after success and failure alike, and its failure overrides even a successful
    // command.
    if (!data::secureFile(files, dialogs))
        return Refused;
    return result;
}

} // namespace

int whileHoldingAppFolder(const std::filesystem::path& appFolder, Dialogs& dialogs,
                          const std::function<int()>& body) {
    std::optional<FolderLock> lock;
    try {
        std::error_code code;
        // A missing or unreadable folder leaves the lock empty and the body runs unlocked; the
        // error code keeps is_directory from throwing.
        if (std::filesystem::is_directory(appFolder, code)) {
            lock = FolderLock::acquire(appFolder);
            // acquire gives nothing while another process holds the lock.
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
    // Arguments are checked first, so a usage error returns UsageError without locking or opening
    // anything.
    if (!argumentsValid(args)) {
        dialogs.show(Icon::Critical, "usage: salvora [--home DIR] " + usage);
        return UsageError;
    }
    const data::AppFiles files(appFolder);
    return whileHoldingAppFolder(appFolder, dialogs, [&] { return runSession(*this, args, files, dialogs); });
}

} // namespace salvora::cli
