#include "backup/Restore.h"

#include "backup/BackupFolder.h"
#include "backup/BackupFormat.h"
#include "backup/FileCopy.h"
#include "backup/OldestFormat.h"
#include "common/Dialogs.h"
#include "common/Error.h"
#include "data/ClsSalvora.h"
#include "data/FileProtection.h"
#include "data/SchemaUpgrade.h"
#include "platform/DurableFile.h"
#include "platform/FileAttributes.h"
#include "platform/FileError.h"

#include <algorithm>
#include <vector>

namespace salvora::backup {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNothingRestored = "\nNothing was restored: the Salvora database file is unchanged.";
constexpr const char* kBeforeRestore = "before-restore";
constexpr std::size_t kBeforeRestoreKept = 3;

// Deletes the restore copy when the restore ends, however it ends.
class RestoreCopy {
public:
    explicit RestoreCopy(const data::AppFiles& files) : m_path(files.file(data::kRestoreKeepFileName)) {}
    ~RestoreCopy() { removeQuietly(m_path); }
    RestoreCopy(const RestoreCopy&) = delete;
    RestoreCopy& operator=(const RestoreCopy&) = delete;

    const fs::path& path() const { return m_path; }

    void copyFrom(const fs::path& source) const {
        removeIfPresent(m_path);
        std::error_code code;
        fs::copy_file(source, m_path, code);
        throwIfFailed(code, source);
        setNormalAttributes(m_path);
    }

private:
    fs::path m_path;
};

// The copies kept before earlier restores, oldest first (their names carry the date and time).
std::vector<fs::path> beforeRestoreCopies(const data::AppFiles& files) {
    const std::string prefix = std::string(data::kProtectedFileName) + "." + kBeforeRestore + "-";
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(files.folder()))
        if (entry.is_regular_file() && entry.path().filename().string().starts_with(prefix))
            copies.push_back(entry.path());
    std::sort(copies.begin(), copies.end());
    return copies;
}

// The month a restore replaces is never lost: the current database is copied under a dated name first,
// and only the last few such copies are kept.
fs::path keepCurrentDatabase(const data::AppFiles& files) {
    const auto kept = data::datedName(files.protectedFile(), kBeforeRestore);
    copyFileDurably(files.working(), kept);
    auto copies = beforeRestoreCopies(files);
    while (copies.size() > kBeforeRestoreKept) {
        removeFileDurably(copies.front());
        copies.erase(copies.begin());
    }
    return kept;
}

// The parameter updates applied to the database before the backup are applied again at the next login.
void rearmParamUpdate(const data::AppFiles& files) {
    const fs::path processed = files.file(data::kParamProcessedFileName);
    if (!data::fileExists(processed))
        return;
    copyFileDurably(processed, files.file(data::kParamUpdateFileName));
    removeFileDurably(processed);
}

// The oldest format is converted into a copy of the working database, which then replaces it whole.
bool converted(const data::AppFiles& files, const fs::path& restoreCopy, Dialogs& dialogs) {
    try {
        replaceFile(files.working(), [&](const fs::path& temporary) {
            std::error_code code;
            fs::copy_file(files.working(), temporary, code);
            throwIfFailed(code, temporary);
            insertRecords(temporary, restoreCopy);
        });
        return true;
    } catch (const std::exception& e) {
        dialogs.show(Icon::Critical, errorText(kInsertRecordsPrefix, e));
        return false;
    }
}

RestoreEnd restoreFrom(const data::AppFiles& files, const fs::path& folder, Dialogs& dialogs) {
    RestoreCopy restoreCopy(files);
    const auto source = findBackupFile(folder);
    if (!source) {
        dialogs.show(Icon::Critical, backupNotFound(folder));
        return RestoreEnd::Refused;
    }
    restoreCopy.copyFrom(*source);
    const auto format = backupFormat(restoreCopy.path());
    if (format == BackupFormat::NotSalvora) {
        dialogs.show(Icon::Critical, notSalvoraBackup(*source));
        return RestoreEnd::Refused;
    }
    // The working file is about to be copied and replaced: no connection may stay on it.
    data::closeSharedConnection(files.working());
    const auto kept = keepCurrentDatabase(files);
    if (format == BackupFormat::Oldest) {
        if (!converted(files, restoreCopy.path(), dialogs))
            return RestoreEnd::Failed;
    } else {
        renameDurably(restoreCopy.path(), files.working());
        rearmParamUpdate(files);
    }
    // A backup made by an earlier version gets the tables it lacks before it is used.
    data::upgradeSchema(files.working());
    dialogs.show(Icon::Information, kRestoreDone);
    dialogs.show(Icon::Information, keptBeforeRestore(kept));
    data::compactDatabase(files);
    // The restored database is in place; a failure to bring it under its working name is shown as the
    // routine's own and the login screen follows all the same: its load step tries again.
    data::unSecureFile(files, dialogs);
    return RestoreEnd::Done;
}

} // namespace

std::string restoreQuestion(const fs::path& folder) {
    return "Are you sure you want to restore Salvora database file from " + folder.string() + "?";
}

std::string backupNotFound(const fs::path& folder) {
    return std::string(kBackupFileName) + " was not found in " + folder.string() + "." + kNothingRestored;
}

std::string keptBeforeRestore(const fs::path& kept) {
    return "The database as it was before this restore is kept as " + kept.string() + ".";
}

std::string notSalvoraBackup(const fs::path& file) {
    return file.string() + " is not a Salvora database backup, or it is damaged." + kNothingRestored;
}

RestoreEnd restoreDatabase(const data::AppFiles& files, const fs::path& folder, Dialogs& dialogs) {
    if (!dialogs.askDestructive(restoreQuestion(folder)))
        return RestoreEnd::NotConfirmed;
    try {
        return restoreFrom(files, folder, dialogs);
    } catch (const std::exception& e) {
        dialogs.show(Icon::Critical, errorText(kRestorePrefix, e));
        return RestoreEnd::Failed;
    }
}

} // namespace salvora::backup
