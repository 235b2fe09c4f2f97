/*
 * Implements the `import` batch command. It first checks that the session's source allows an
 * upload and asks the upload question, then uploads the one payroll file named. It shows every
 * message of the result and, only on success, each summary line as an Information message.
 */
#include "ImportCommand.h"

#include "Cli.h"
#include "data/ClsSalvora.h"
#include "import/PayrollUpload.h"
#include "platform/PathText.h"
#include "rules/Date.h"

namespace salvora::cli {

namespace {

// The upload question is asked before anything is loaded, as on the screen.
int runImport(const SessionContext& context) {
    const auto& session = context.session;
    auto& dialogs = context.dialogs;
    if (const Outcome allowed = payroll::uploadAllowed(session.strSource); !allowed) {
        dialogs.show(allowed.icon, allowed.message);
        return Refused;
    }
    // An answer of No ends with Refused before the upload runs.
    if (!dialogs.ask(payroll::kUploadQuestion))
        return Refused;
    const payroll::UploadSession upload{session.strSource, session.strCoName, session::sessionDay(session)};
    // args holds exactly the file, because argumentsValid accepts only a single argument.
    const auto result = payroll::uploadPayrollFile(pathFromUtf8(context.args.front()),
                                                   data::ClsSalvora(context.files), upload, context.settings);
    for (const auto& message : result.messages)
        dialogs.show(message.icon, message.text);
    if (result.ok)
        for (const std::string& line : payroll::summaryLines(result.summary))
            dialogs.show(Icon::Information, line);
    return result.ok ? Success : Refused;
}

} // namespace

SessionCommand importCommand() {
    return {.usage = "import FILE",
            .argumentsValid = [](const std::vector<std::string>& args) { return args.size() == 1; },
            .body = runImport};
}

} // namespace salvora::cli
