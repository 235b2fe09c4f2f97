#include "SessionFrame.h"

#include "Cli.h"
#include "common/Error.h"
#include "data/ClsSalvora.h"
#include "data/FileProtection.h"
#include "session/LoadStep.h"
#include "session/Login.h"

namespace salvora::cli {

namespace {

int authenticatedRun(const SessionCommand& command, const std::vector<std::string>& args,
                     const data::AppFiles& files, PrintingDialogs& dialogs) {
    const Settings settings(files.folder());
    session::Session session;
    session::runLoadStep(session, files, dialogs);
    if (!std::filesystem::exists(files.working())) {
        dialogs.show(Icon::Critical,
                     "There is no database in " + files.folder().string() + " (salvora init creates it).");
        return Refused;
    }
    const auto password = dialogs.prompt("SALVORA_PASSWORD", "Password: ");
    if (!session::authenticate(files, session, password, settings, dialogs))
        return Refused;
    if (session::passwordChangeDue(session) && command.whileChangeDue == WhileChangeDue::Refuse) {
        dialogs.show(Icon::Critical, "The login password must be changed first (salvora password).");
        return Refused;
    }
    return command.body({args, files, settings, session, password, dialogs});
}

} // namespace

int SessionCommand::operator()(const std::vector<std::string>& args, const std::filesystem::path& appFolder,
                               PrintingDialogs& dialogs) const {
    if (!argumentsValid(args)) {
        dialogs.show(Icon::Critical, "usage: salvora [--home DIR] " + usage);
        return UsageError;
    }
    const data::AppFiles files(appFolder);
    // One connection serves the whole command; secureFile closes it before the file moves.
    const data::ClsSalvora connection(files);
    int result = Refused;
    try {
        result = authenticatedRun(*this, args, files, dialogs);
    } catch (const std::exception& e) {
        dialogs.show(Icon::Critical, errorText("Error: ", e));
        result = Refused;
    }
    if (!data::secureFile(files, dialogs))
        return Refused;
    return result;
}

} // namespace salvora::cli
