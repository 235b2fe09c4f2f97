#include "BackupCommands.h"

#include "Cli.h"
#include "backup/Backup.h"
#include "backup/Restore.h"
#include "platform/PathText.h"

#include <algorithm>

namespace salvora::cli {

namespace {

bool oneFolder(const std::vector<std::string>& args) {
    return args.size() == 1 && !args.front().empty();
}

std::filesystem::path folderArgument(const SessionContext& context) {
    return std::filesystem::absolute(pathFromUtf8(context.args.front())).lexically_normal();
}

int backup(const SessionContext& context) {
    const auto end = backup::backupDatabase(context.files, folderArgument(context), context.dialogs);
    return end == backup::BackupEnd::Done ? Success : Refused;
}

constexpr const char* kOtherCompany = "--other-company";

// The folder, and --other-company at most once, in any order.
bool restoreArguments(const std::vector<std::string>& args) {
    const auto others = std::count(args.begin(), args.end(), kOtherCompany);
    return others <= 1 && args.size() == static_cast<std::size_t>(others) + 1 &&
           std::all_of(args.begin(), args.end(), [](const std::string& arg) { return !arg.empty(); });
}

int restore(const SessionContext& context) {
    const auto folder = std::find_if(context.args.begin(), context.args.end(),
                                     [](const std::string& arg) { return arg != kOtherCompany; });
    // A backup of another company replaces the month only when the command says so.
    context.dialogs.answerDefaultNoWith(context.args.size() > 1);
    const auto end = backup::restoreDatabase(
        context.files, std::filesystem::absolute(pathFromUtf8(*folder)).lexically_normal(), context.dialogs);
    return end == backup::RestoreEnd::Done ? Success : Refused;
}

} // namespace

SessionCommand backupCommand() {
    return {"backup DIR", oneFolder, backup};
}

SessionCommand restoreCommand() {
    return {"restore DIR [--other-company]", restoreArguments, restore};
}

} // namespace salvora::cli
