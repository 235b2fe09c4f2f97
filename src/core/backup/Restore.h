#pragma once

#include "data/AppFiles.h"

#include <filesystem>
#include <string>

namespace salvora {
class Dialogs;
}

namespace salvora::backup {

// How a restore ended. After Done the login screen follows (the session reloads from the restored
// database); otherwise the screen stays and the working database is as it was.
enum class RestoreEnd {
    NotConfirmed, // No to the restore question
    Refused,      // no backup in the folder, or not a Salvora database
    Failed,       // a run-time error was shown
    Done,
};

std::string restoreQuestion(const std::filesystem::path& folder);
inline constexpr const char* kRestoreDone =
    "Salvora database file successfully restored to the original folder!\rPlease note that you will be "
    "prompted to login again with the same password during the backup process.";
std::string backupNotFound(const std::filesystem::path& folder);
std::string notSalvoraBackup(const std::filesystem::path& file);
// The information line after the restore's own message.
std::string keptBeforeRestore(const std::filesystem::path& kept);

inline constexpr const char* kRestorePrefix = "Error frmBackRest-btnRestProc_Click: ";
inline constexpr const char* kInsertRecordsPrefix = "Error frmBackRest-InsertRecords Function: ";

// Restores the database from the SecureDB5.exe of folder, asking and reporting through dialogs. The
// backup is copied to DBSalv5O.accdb in the application folder and checked there before anything is
// replaced; that copy never remains afterwards. Before the working file is replaced it is copied to
// SecureDB5.exe.before-restore-<date>-<time> (the last three such copies are kept). A current-format
// backup replaces the working file in one rename and re-arms the last parameter update (bkParam.ini back
// to Param.ini); an oldest-format backup is converted into a copy of the working database, which then
// replaces it. Then the database is compacted.
RestoreEnd restoreDatabase(const data::AppFiles& files, const std::filesystem::path& folder,
                           Dialogs& dialogs);

} // namespace salvora::backup
