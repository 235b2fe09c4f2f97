/*
 * Implements the `check` batch command. It parses one file argument and an optional --csv flag,
 * and refuses when the session's source does not allow an upload. It then runs the payroll check
 * against the database without storing anything, and prints each resulting line as plain text or
 * CSV. checkOptions serves both argumentsValid and runCheck, so validation and execution apply the
 * same rules.
 */
#include "CheckCommand.h"

#include "Cli.h"
#include "data/ClsSalvora.h"
#include "import/PayrollUpload.h"
#include "import/ProblemListing.h"
#include "platform/PathText.h"
#include "rules/Date.h"

#include <optional>

namespace salvora::cli {

namespace {

struct CheckOptions {
    std::string file;
    bool csv = false;
};

// The file and --csv in any order, each once.
std::optional<CheckOptions> checkOptions(const std::vector<std::string>& args) {
    CheckOptions options;
    // A second --csv, a second file, an empty argument and any other `--` word reject the whole
    // line. For example, `a.txt --csv` and `--csv a.txt` both give file a.txt with csv set, while
    // `a.txt b.txt` or `--pdf` give nothing.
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

int runCheck(const SessionContext& context) {
    // The dereference presumes these same arguments already passed checkOptions through
    // argumentsValid.
    const CheckOptions options = *checkOptions(context.args);
    const auto& session = context.session;
    if (const Outcome allowed = payroll::uploadAllowed(session.strSource); !allowed) {
        context.dialogs.show(allowed.icon, allowed.message);
        return Refused;
    }
    const payroll::UploadSession check{session.strSource, session.strCoName, session::sessionDay(session)};
    const auto result = payroll::checkPayrollFile(pathFromUtf8(options.file), data::ClsSalvora(context.files),
                                                  check, context.settings);
    std::string listing;
    for (const std::string& line : options.csv ? payroll::checkCsvLines(result) : payroll::checkLines(result))
        listing += line + "\n";
    context.dialogs.print(listing);
    // The listing is printed whether or not the check passes; only the exit code tells the two
    // apart.
    return result.passes() ? Success : Refused;
}

} // namespace

SessionCommand checkCommand() {
    return {
        .usage = "check FILE [--csv]",
        .argumentsValid = [](const std::vector<std::string>& args) { return checkOptions(args).has_value(); },
        .body = runCheck};
}

} // namespace salvora::cli
