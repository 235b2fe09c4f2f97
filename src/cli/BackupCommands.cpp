/*
 * Defines the backup and restore commands, each taking exactly one non-empty folder argument. The
 * folder is made absolute and normalized, then passed with the session's files and dialogs to the
 * backup or restore routine. Only a Done ending returns Success; any other ending returns Refused.
 */
#include "BackupCommands.h"

#include "Cli.h"
#include "backup/Backup.h"
#include "backup/Restore.h"
#include "platform/PathText.h"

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

int restore(const SessionContext& context) {
    const auto end = backup::restoreDatabase(context.files, folderArgument(context), context.dialogs);
    return end == backup::RestoreEnd::Done ? Success : Refused;
}

} // namespace

SessionCommand backupCommand() {
    return {"backup DIR", oneFolder, backup};
}

SessionCommand restoreCommand() {
    return {"restore DIR", oneFolder, restore};
}

} // namespace salvora::cli
