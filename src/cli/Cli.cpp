#include "Cli.h"

#include "PrintingDialogs.h"
#include "common/Error.h"
#include "data/DeliveredDatabase.h"
#include "platform/Settings.h"

#include <functional>
#include <map>
#include <ostream>

namespace salvora::cli {

namespace {

using Arguments = std::vector<std::string>;

struct Command {
    std::string usage;
    std::function<int(const std::vector<std::string>&, const std::filesystem::path&, PrintingDialogs&)> run;
};

int init(const Arguments& args, const std::filesystem::path& appFolder, PrintingDialogs& dialogs);

const std::map<std::string, Command>& commands() {
    static const std::map<std::string, Command> table = {
        {"init", {"init                  create the delivered database (no password needed)", init}},
    };
    return table;
}

int usage(std::ostream& err) {
    err << "usage: salvora [--home DIR] COMMAND [ARGS]\ncommands:\n";
    for (const auto& [name, command] : commands())
        err << "  " << command.usage << "\n";
    return UsageError;
}

int init(const Arguments& args, const std::filesystem::path& appFolder, PrintingDialogs& dialogs) {
    if (!args.empty()) {
        dialogs.show(Icon::Critical, "usage: salvora [--home DIR] init");
        return UsageError;
    }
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

int run(const std::vector<std::string>& args, const std::filesystem::path& appFolder, std::ostream& out,
        std::ostream& err) {
    if (args.empty())
        return usage(err);
    const auto it = commands().find(args.front());
    if (it == commands().end())
        return usage(err);
    PrintingDialogs dialogs(out, err);
    return it->second.run({args.begin() + 1, args.end()}, appFolder, dialogs);
}

} // namespace salvora::cli
