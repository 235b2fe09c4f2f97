/*
 * Implements the `init` command, which runs without a session. It accepts no arguments, creates
 * the application folder if needed and then, while holding that folder, creates the delivered
 * database in it. Any exception is turned into a Critical message and exit 1.
 */
#include "InitCommand.h"

#include "Cli.h"
#include "SessionFrame.h"
#include "common/Error.h"
#include "data/DeliveredDatabase.h"
#include "platform/FileError.h"
#include "platform/Settings.h"

namespace salvora::cli {

namespace {

int createDatabase(const std::filesystem::path& appFolder, PrintingDialogs& dialogs) {
    try {
        const auto outcome = data::createDeliveredDatabase(appFolder, Settings(appFolder));
        if (!outcome) {
            dialogs.show(Icon::Critical, outcome.message);
            return Refused;
        }
        dialogs.show(Icon::Information, "The database was created in " + appFolder.string() + ".");
        return Success;
    } catch (const std::exception& e) {
        dialogs.show(Icon::Critical, errorText("Error init: ", e));
        return Refused;
    }
}

} // namespace

int runInit(const std::vector<std::string>& args, const std::filesystem::path& appFolder,
            PrintingDialogs& dialogs) {
    if (!args.empty()) {
        dialogs.show(Icon::Critical, "usage: salvora [--home DIR] init");
        return UsageError;
    }
    try {
        std::error_code code;
        // With an error_code, create_directories reports failure through code instead of throwing,
        // and an existing folder is not a failure. throwIfFailed turns a real failure into the
        // exception caught below.
        std::filesystem::create_directories(appFolder, code);
        throwIfFailed(code, appFolder);
    } catch (const std::exception& e) {
        dialogs.show(Icon::Critical, errorText("Error init: ", e));
        return Refused;
    }
    return whileHoldingAppFolder(appFolder, dialogs, [&] { return createDatabase(appFolder, dialogs); });
}

} // namespace salvora::cli
