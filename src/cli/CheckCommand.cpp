#include "CheckCommand.h"

#include "Cli.h"
#include "data/ClsSalvora.h"
#include "import/PayrollUpload.h"
#include "import/ProblemListing.h"
#include "platform/PathText.h"
#include "rules/Date.h"

#include <optional>
#include <utility>

namespace salvora::cli {

namespace {

struct CheckOptions {
    std::string file;
    bool csv = false;
};

// The file and --csv in any order, each once.
std::optional<CheckOptions> checkOptions(const std::vector<std::string>& args) {
    CheckOptions options;
    for (const std::string& arg : args) {
        if (arg == "--csv" && !options.csv)
            options.csv = true;
        else if (options.file.empty() && !arg.empty() && arg.rfind("--", 0) != 0)
            options.file = arg;
        else
            return std::nullopt;
    }
    if (options.file.empty())
        return std::nullopt;
    return options;
}

// The file is checked while the password is; the problems are printed once it is accepted.
SessionBody readCheck(const ReadContext& read) {
    const CheckOptions options = *checkOptions(read.args);
    const auto& session = read.session;
    if (Outcome allowed = payroll::uploadAllowed(session.strSource); !allowed)
        return refusedBody(std::move(allowed));
    const payroll::UploadSession check{session.strSource, session.strCoName, session::sessionDay(session)};
    const auto result = payroll::checkPayrollFile(pathFromUtf8(options.file), data::ClsSalvora(read.files),
                                                  check, read.settings);
    std::string listing;
    for (const std::string& line : options.csv ? payroll::checkCsvLines(result) : payroll::checkLines(result))
        listing += line + "\n";
    return [listing = std::move(listing), passes = result.passes()](const SessionContext& context) {
        context.dialogs.print(listing);
        return passes ? Success : Refused;
    };
}

} // namespace

SessionCommand checkCommand() {
    return {
        .usage = "check FILE [--csv]",
        .argumentsValid = [](const std::vector<std::string>& args) { return checkOptions(args).has_value(); },
        .readAhead = readCheck};
}

} // namespace salvora::cli
