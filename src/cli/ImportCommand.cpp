#include "ImportCommand.h"

#include "Cli.h"
#include "data/ClsSalvora.h"
#include "import/PayrollUpload.h"
#include "platform/PathText.h"
#include "rules/Date.h"

#include <memory>
#include <utility>

namespace salvora::cli {

namespace {

// The file is loaded and checked while the password is checked; the rows are kept, and the outcome
// shown, once the password is accepted and the upload question answered.
SessionBody readUpload(const ReadContext& read) {
    const auto& session = read.session;
    if (Outcome allowed = payroll::uploadAllowed(session.strSource); !allowed)
        return refusedBody(std::move(allowed));
    const payroll::UploadSession upload{session.strSource, session.strCoName, session::sessionDay(session)};
    auto prepared = std::make_shared<payroll::PreparedUpload>(
        pathFromUtf8(read.args.front()), data::ClsSalvora(read.files), upload, read.settings);
    return [prepared](const SessionContext& context) {
        auto& dialogs = context.dialogs;
        if (!dialogs.ask(payroll::kUploadQuestion))
            return Refused;
        const auto result = prepared->finish();
        for (const auto& message : result.messages)
            dialogs.show(message.icon, message.text);
        if (result.ok)
            for (const std::string& line : payroll::summaryLines(result.summary))
                dialogs.show(Icon::Information, line);
        return result.ok ? Success : Refused;
    };
}

} // namespace

SessionCommand importCommand() {
    return {.usage = "import FILE",
            .argumentsValid = [](const std::vector<std::string>& args) { return args.size() == 1; },
            .readAhead = readUpload};
}

} // namespace salvora::cli
