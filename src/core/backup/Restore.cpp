#include "backup/Restore.h"

#include "backup/BackupFolder.h"
#include "backup/BackupFormat.h"
#include "backup/FileCopy.h"
#include "backup/OldestFormat.h"
#include "common/Dialogs.h"
#include "common/Error.h"
#include "data/ClsSalvora.h"
#include "data/FileProtection.h"
#include "data/RecordSet.h"
#include "data/SchemaUpgrade.h"
#include "data/Transaction.h"
#include "platform/DurableFile.h"
#include "platform/FileAttributes.h"
#include "platform/FileError.h"
#include "platform/PathText.h"
#include "rules/Text.h"

#include <algorithm>
#include <vector>

namespace salvora::backup {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNothingRestored = "\nNothing was restored: the Salvora database file is unchanged.";
constexpr const char* kBeforeRestore = "before-restore";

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
        makePrivate(m_path);
    }

private:
    fs::path m_path;
};

// The copies kept before earlier restores (their names carry the date and time).
std::vector<fs::path> beforeRestoreCopies(const data::AppFiles& files) {
    const std::string prefix = std::string(data::kProtectedFileName) + "." + kBeforeRestore + "-";
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(files.folder()))
        if (entry.is_regular_file() && entry.path().filename().string().starts_with(prefix))
            copies.push_back(entry.path());
    return copies;
}

// The month a restore replaces is never lost: the current database is kept under a dated name first.
// Copies are kept by content: a database already kept (the same backup restored again) is not copied a
// second time, and no kept month is ever pushed out.
fs::path keepCurrentDatabase(const data::AppFiles& files) {
    for (const auto& copy : beforeRestoreCopies(files))
        if (sameContent(copy, files.working()))
            return copy;
    const auto kept = data::datedName(files.protectedFile(), kBeforeRestore);
    copyFileDurably(files.working(), kept);
    return kept;
}

// The company a current-format database is of: its code and name.
std::string companyOf(const fs::path& database) {
    auto identity = data::ClsSalvora(database).returnRS(
        "SELECT fld_CoCode, fld_CoName FROM tbl_Identity ORDER BY rowid LIMIT 1");
    if (identity.eof())
        return {};
    const auto code = trim(identity.field("fld_CoCode").text());
    return code.empty() ? std::string() : code + " (" + trim(identity.field("fld_CoName").text()) + ")";
}

// A backup of another company replaces this company's month only when the user says so (No by
// default). A database that is not yet any company's (the initial identity) takes any backup.
bool otherCompanyConfirmed(const data::AppFiles& files, const fs::path& restoreCopy, const fs::path& folder,
                           Dialogs& dialogs) {
    const auto current = companyOf(files.working());
    const auto offered = companyOf(restoreCopy);
    if (current.empty() || offered.empty() || current == offered)
        return true;
    return dialogs.askDefaultNo(otherCompanyQuestion(folder, offered, current));
}

// The register's entries, oldest first: number and chain digest.
std::vector<std::pair<std::int64_t, std::string>> chainOf(data::Database& db, const std::string& schema) {
    std::vector<std::pair<std::int64_t, std::string>> chain;
    auto rows = data::RecordSet::load(db, "SELECT fld_LogNo, fld_Digest FROM " + schema +
                                              ".tbl_CreditLog ORDER BY fld_LogNo");
    for (; !rows.eof(); rows.moveNext())
        chain.emplace_back(rows.field("fld_LogNo").integer(), rows.field("fld_Digest").text());
    return chain;
}

// The register is the company's record of payments made, not part of the month: the entries written
// after the backup was taken (the backup's register is the start of the current one) go into the
// restored file with their lines and the register's counter, so the chain stays whole and the repeat
// check still knows every file paid. A register that went another way (another company's) stays as
// the backup has it; the current one is in the copy kept before the restore.
void keepRegisterWritten(const fs::path& current, const fs::path& restored) {
    data::upgradeSchema(restored);
    data::Database db(restored);
    db.execute("ATTACH DATABASE ? AS current", {utf8Path(current)});
    const auto backupChain = chainOf(db, "main");
    const auto currentChain = chainOf(db, "current");
    const bool backupStartsCurrent =
        backupChain.size() < currentChain.size() &&
        std::equal(backupChain.begin(), backupChain.end(), currentChain.begin());
    if (backupStartsCurrent) {
        const std::int64_t last = backupChain.empty() ? 0 : backupChain.back().first;
        data::Transaction transaction(db);
        db.execute("INSERT INTO tbl_CreditLog SELECT * FROM current.tbl_CreditLog WHERE fld_LogNo > ?", {last});
        db.execute("INSERT INTO tbl_CreditLogLine SELECT * FROM current.tbl_CreditLogLine WHERE fld_LogNo > ?",
                   {last});
        db.execute("UPDATE main.sqlite_sequence SET seq = max(seq, (SELECT seq FROM current.sqlite_sequence "
                   "WHERE name = 'tbl_CreditLog')) WHERE name = 'tbl_CreditLog'");
        transaction.commit();
    }
    db.execute("DETACH DATABASE current");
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
    if (fs::is_symlink(*source)) {
        dialogs.show(Icon::Critical, notSalvoraBackup(*source, "it is a link to another file, not a file"));
        return RestoreEnd::Refused;
    }
    restoreCopy.copyFrom(*source);
    const auto check = checkBackup(restoreCopy.path());
    if (check.format == BackupFormat::NotSalvora) {
        dialogs.show(Icon::Critical, notSalvoraBackup(*source, check.problem));
        return RestoreEnd::Refused;
    }
    if (check.format == BackupFormat::Current &&
        !otherCompanyConfirmed(files, restoreCopy.path(), folder, dialogs))
        return RestoreEnd::NotConfirmed;
    // The working file is about to be copied and replaced: no connection may stay on it.
    data::closeSharedConnection(files.working());
    data::closeSharedConnection(restoreCopy.path());
    const auto kept = keepCurrentDatabase(files);
    if (check.format == BackupFormat::Oldest) {
        if (!converted(files, restoreCopy.path(), dialogs))
            return RestoreEnd::Failed;
    } else {
        keepRegisterWritten(files.working(), restoreCopy.path());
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
    return "Are you sure you want to restore Salvora database file from " + folder.string() +
           "? The register of crediting files stays: files registered since the backup was made stay in "
           "it.";
}

std::string backupNotFound(const fs::path& folder) {
    return std::string(kBackupFileName) + " was not found in " + folder.string() + "." + kNothingRestored;
}

std::string keptBeforeRestore(const fs::path& kept) {
    return "The database as it was before this restore is kept as " + kept.string() + ".";
}

std::string notSalvoraBackup(const fs::path& file, const std::string& problem) {
    return file.string() + " is not a Salvora database backup, or it is damaged: " + problem + "." +
           kNothingRestored;
}

std::string otherCompanyQuestion(const fs::path& folder, const std::string& offered, const std::string& current) {
    return "The backup in " + folder.string() + " is of the company " + offered + ", not of " + current +
           ", whose month it would replace. Restore it all the same?";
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
