#include "backup/Restore.h"

#include "backup/BackupFolder.h"
#include "backup/BackupFormat.h"
#include "backup/FileCopy.h"
#include "backup/OldestFormat.h"
#include "common/Dialogs.h"
#include "common/Error.h"
#include "data/FileProtection.h"
#include "platform/FileAttributes.h"
#include "platform/FileError.h"

namespace salvora::backup {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNothingRestored = "\nNothing was restored: the Salvora database file is unchanged.";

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

// The checked copy takes the working file's place in one rename: the working database is either the
// old one or the restored one, never a part.
void replaceWorkingFile(const data::AppFiles& files, const fs::path& restoreCopy) {
    if (data::fileExists(files.working()))
        setNormalAttributes(files.working());
    std::error_code code;
    fs::rename(restoreCopy, files.working(), code);
    throwIfFailed(code, files.working());
}

// The parameter updates applied to the database before the backup are applied again at the next login.
void rearmParamUpdate(const data::AppFiles& files) {
    const fs::path processed = files.file(data::kParamProcessedFileName);
    if (!data::fileExists(processed))
        return;
    const fs::path pending = files.file(data::kParamUpdateFileName);
    if (data::fileExists(pending))
        setNormalAttributes(pending);
    std::error_code code;
    fs::copy_file(processed, pending, fs::copy_options::overwrite_existing, code);
    throwIfFailed(code, pending);
    removeIfPresent(processed);
}

bool converted(const data::AppFiles& files, const fs::path& restoreCopy, Dialogs& dialogs) {
    try {
        insertRecords(files, restoreCopy);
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
    switch (backupFormat(restoreCopy.path())) {
    case BackupFormat::NotSalvora:
        dialogs.show(Icon::Critical, notSalvoraBackup(*source));
        return RestoreEnd::Refused;
    case BackupFormat::Oldest:
        if (!converted(files, restoreCopy.path(), dialogs))
            return RestoreEnd::Failed;
        break;
    case BackupFormat::Current:
        replaceWorkingFile(files, restoreCopy.path());
        rearmParamUpdate(files);
        break;
    }
    removeIfPresent(restoreCopy.path());
    dialogs.show(Icon::Information, kRestoreDone);
    data::compactDatabase(files);
    data::unSecureFile(files);
    return RestoreEnd::Done;
}

} // namespace

std::string restoreQuestion(const fs::path& folder) {
    return "Are you sure you want to restore Salvora database file from " + folder.string() + "?";
}

std::string backupNotFound(const fs::path& folder) {
    return std::string(kBackupFileName) + " was not found in " + folder.string() + "." + kNothingRestored;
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
