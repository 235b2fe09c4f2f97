/*
 * Dispatches a batch command line to the handler named by its first argument. A fixed table pairs
 * each command name with its usage text and a callable that takes the remaining arguments, the
 * application folder and a PrintingDialogs bound to the given streams. An empty or unknown command
 * prints every usage line to the error stream and yields UsageError. The overload without an input
 * stream answers prompts from standard input.
 */
#include "Cli.h"

#include "BackupCommands.h"
#include "CheckCommand.h"
#include "CreditCommand.h"
#include "HistoryCommand.h"
#include "ImportCommand.h"
#include "InitCommand.h"
#include "ListCommand.h"
#include "PasswordCommand.h"
#include "PrintingDialogs.h"
#include "VerifyCommand.h"

#include <functional>
#include <iostream>
#include <map>

namespace salvora::cli {

namespace {

struct Command {
    std::string usage;
    // Holds both plain functions (runInit, runVerify) and SessionCommand values, so a
    // SessionCommand must be callable with these same three arguments.
    std::function<int(const std::vector<std::string>&, const std::filesystem::path&, PrintingDialogs&)> run;
};

const std::map<std::string, Command>& commands() {
    // The table is built once on first use. Because std::map keeps its keys sorted, the usage
    // listing comes out in alphabetical order of command name (backup, changes, check, ...), not
    // in the order written here.
    static const std::map<std::string, Command> table = {
        {"init", {"init                     create the delivered database (no password needed)", runInit}},
        {"password",
         {"password                 change the login password (new one from SALVORA_NEW_PASSWORD or a "
          "prompt)",
          passwordCommand()}},
        {"import", {"import FILE              the payroll upload", importCommand()}},
        {"check",
         {"check FILE [--csv]       every problem of a payroll file as the upload finds them, nothing stored",
          checkCommand()}},
        {"credit",
         {"credit --to DIR [--date DD/MM/YYYY] [--include salary,epf,socso,tax,loans,eis,other]\n"
          "         [--epf-month MM/YYYY] [--socso-month ..] [--tax-month ..] [--eis-month ..] [--reports "
          "DIR]\n         [--allow-duplicate] [--accept-changes]",
          creditCommand()}},
        {"history",
         {"history [--csv] | history --verify the register of crediting files, newest first; its chain "
          "checked",
          historyCommand()}},
        {"changes",
         {"changes [--csv] [--pdf DIR] what changed since the last registered crediting file",
          changesCommand()}},
        {"list",
         {"list [--csv] [--pdf DIR] the record list with its totals; --pdf writes the listings as PDF",
          listCommand()}},
        {"backup",
         {"backup DIR               copy the database into the folder DIR as SecureDB5.exe",
          backupCommand()}},
        {"restore",
         {"restore DIR              restore the database from the SecureDB5.exe of the folder DIR",
          restoreCommand()}},
        {"verify",
         {"verify FILE              decode a crediting file and check it (no password)", runVerify}},
    };
    return table;
}

// Only the usage texts are printed, not the names, so each text has to start with its own command
// word.
int usage(std::ostream& err) {
    err << "usage: salvora [--home DIR] COMMAND [ARGS]\ncommands:\n";
    for (const auto& [name, command] : commands())
        err << "  " << command.usage << "\n";
    return UsageError;
}

} // namespace

int run(const std::vector<std::string>& args, const std::filesystem::path& appFolder, std::ostream& out,
        std::ostream& err) {
    return run(args, appFolder, std::cin, out, err);
}

int run(const std::vector<std::string>& args, const std::filesystem::path& appFolder, std::istream& in,
        std::ostream& out, std::ostream& err) {
    if (args.empty())
        return usage(err);
    const auto it = commands().find(args.front());
    if (it == commands().end())
        return usage(err);
    PrintingDialogs dialogs(out, err, in);
    // The command name is dropped, so the handler sees only its own arguments; for example,
    // `import pay.txt` passes {"pay.txt"}.
    return it->second.run({args.begin() + 1, args.end()}, appFolder, dialogs);
}

} // namespace salvora::cli
