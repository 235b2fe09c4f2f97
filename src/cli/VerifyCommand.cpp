/*
 * Checks a crediting file without a database session. It reads the cipher key from the application
 * folder's settings and lets verifyCreditingFile decipher and check the file. It then prints the
 * header and trailer fields, the record counts and every problem. Only a report without problems
 * reaches the stamp line and Success; problems or any exception give Refused.
 */
#include "VerifyCommand.h"

#include "Cli.h"
#include "common/Error.h"
#include "crediting/CreditingVerifier.h"
#include "platform/PathText.h"
#include "platform/Settings.h"

namespace salvora::cli {

int runVerify(const std::vector<std::string>& args, const std::filesystem::path& appFolder,
              Dialogs& dialogs) {
    // Exactly one argument is accepted: the file to check.
    if (args.size() != 1) {
        dialogs.show(Icon::Critical, "usage: salvora verify FILE");
        return UsageError;
    }
    // The argument is converted from UTF-8, so names with non-ASCII characters reach the file
    // system intact.
    const std::filesystem::path file = pathFromUtf8(args.front());
    try {
        const auto report = crediting::verifyCreditingFile(file, Settings(appFolder).value("CipherKey"));
        dialogs.show(Icon::Information, "file: " + file.filename().string());
        for (const auto& field : report.fields)
            dialogs.show(Icon::Information, field.record + " " + field.content + ": " + field.text);
        dialogs.show(Icon::Information, "records: " + std::to_string(report.recordCount) + " (" +
                                            std::to_string(report.computed.detailCount) + " detail records)");
        for (const auto& problem : report.problems)
            dialogs.show(Icon::Critical, problem.text);
        // The problems are already printed by this point; report.stamp is read only after ok()
        // holds.
        if (!report.ok())
            return Refused;
        // The same line as beneath the QR code of the letter and the summary.
        dialogs.show(Icon::Information, crediting::stampLine(*report.stamp));
        dialogs.show(Icon::Information, "no problem found");
        return Success;
    } catch (const std::exception& e) {
        dialogs.show(Icon::Critical, errorText("Error verify: ", e));
        return Refused;
    }
}

} // namespace salvora::cli
