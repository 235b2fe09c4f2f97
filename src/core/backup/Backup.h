#pragma once

#include "data/AppFiles.h"

#include <filesystem>
#include <string>

namespace salvora {
class Dialogs;
}

namespace salvora::backup {

// How a backup ended. The screen stays open after NotConfirmed and Refused and returns to the
// utilities menu after the others.
enum class BackupEnd {
    NotConfirmed, // No to the backup question
    Refused,      // a folder that must not hold a backup; nothing asked
    Kept,         // No to the replace question: nothing copied
    Failed,       // the failure message was shown; the target folder holds no partial copy
    Done,
};

std::string backupQuestion(const std::filesystem::path& folder);
inline constexpr const char* kReplaceQuestion =
    "File already exists! Do you want to replace existing file with the new database file?";
inline constexpr const char* kBackupDone = "Salvora database file backup successfully completed!";
inline constexpr const char* kBackupOntoAppFolder =
    "The Salvora application folder cannot hold a backup of its own database. Please select another "
    "target folder.";
// "Error Number : " + number + " - " + description + ten blanks + line break + "Backup of Database File
// Fail!"
std::string backupFailure(long number, const std::string& description);

// Copies the working database into folder as SecureDB5.exe, asking and reporting through dialogs. The
// copy is written under a temporary name in the folder (a leftover of an interrupted backup is replaced),
// compared with the working file, flushed to the disk and only then renamed to SecureDB5.exe, so a
// failure leaves any earlier backup there as it was.
BackupEnd backupDatabase(const data::AppFiles& files, const std::filesystem::path& folder, Dialogs& dialogs);

} // namespace salvora::backup
