/*
 * Carries out a database backup through dialogs. backupDatabase refuses the application folder and
 * asks for confirmation. Then, in one try block, it checks the floppy size limit, asks before
 * replacing an existing backup, copies with verification and records the backup. Any exception
 * there becomes a backupFailure message and BackupEnd::Failed, keeping Error's number and
 * description and showing other exceptions with number 0.
 */
#include "backup/Backup.h"

#include "backup/BackupFolder.h"
#include "backup/FileCopy.h"
#include "common/Dialogs.h"
#include "common/Error.h"
#include "data/FileProtection.h"
#include "data/LastBackup.h"
#include "platform/FileAttributes.h"
#include "platform/Volumes.h"

namespace salvora::backup {

namespace fs = std::filesystem;

namespace {

// A floppy disk holds less than 1.44 MB of files.
constexpr std::int64_t kFloppyHundredthsOfMB = 144;
constexpr long kDiskFullNumber = 61;

void refuseWhenTooLargeForFloppy(const data::AppFiles& files, const fs::path& folder) {
    // The size is rounded to hundredths of a megabyte, so 1,509,950 bytes already counts as 144
    // and is refused on a floppy drive.
    if (isFloppyDriveFolder(folder.string()) &&
        sizeInHundredthsOfMB(data::getFileSize(files.working())) >= kFloppyHundredthsOfMB)
        throw Error(kDiskFullNumber, "Disk full", "Salvora");
}

void reportFailure(const std::exception& failure, Dialogs& dialogs) {
    if (const auto* error = dynamic_cast<const Error*>(&failure))
        dialogs.show(Icon::Critical, backupFailure(error->number(), error->description()));
    else
        dialogs.show(Icon::Critical, backupFailure(0, failure.what()));
}

} // namespace

std::string backupQuestion(const fs::path& folder) {
    return "Are you sure you want to backup Salvora database file into " + folder.string() + "?";
}

std::string backupFailure(long number, const std::string& description) {
    // The ten blanks and the "\r" are part of the shown message text.
    return "Error Number : " + std::to_string(number) + " - " + description + std::string(10, ' ') +
           "\rBackup of Database File Fail!";
}

BackupEnd backupDatabase(const data::AppFiles& files, const fs::path& folder, Dialogs& dialogs) {
    // This check comes before the question, so the user is never asked about a folder that is
    // refused anyway.
    if (isApplicationFolder(folder, files.folder())) {
        dialogs.show(Icon::Critical, kBackupOntoAppFolder);
        return BackupEnd::Refused;
    }
    if (!dialogs.ask(backupQuestion(folder)))
        return BackupEnd::NotConfirmed;
    const fs::path target = folder / kBackupFileName;
    try {
        refuseWhenTooLargeForFloppy(files, folder);
        // The replace question comes after the size check, so a floppy that is too small fails
        // before anything is asked.
        if (data::fileExists(target) && !dialogs.askDestructive(kReplaceQuestion))
            return BackupEnd::Kept;
        copyVerified(files.working(), target);
        // The backup is recorded only after copyVerified has returned without throwing.
        data::recordLastBackup(files, target);
        dialogs.show(Icon::Information, kBackupDone);
        return BackupEnd::Done;
    } catch (const std::exception& failure) {
        reportFailure(failure, dialogs);
        return BackupEnd::Failed;
    }
}

} // namespace salvora::backup
