/*
 * Moves the database between its protected and working names with single renames. It settles the
 * case where both names exist by checking each file's content with SQLite. When both exist, the
 * sound file wins and the other is renamed aside under a dated name, never deleted. Compaction
 * writes a VACUUM INTO copy through replaceFile over the working file. Leftover temporaries are
 * swept from the folder, and a file's size can be read. Each operation that reports to the user
 * has an overload taking Dialogs, which turns exceptions into a dialog and a false or zero result.
 */
#include "data/FileProtection.h"

#include "common/Dialogs.h"
#include "common/Error.h"
#include "data/ClsSalvora.h"
#include "data/Database.h"
#include "data/LastBackup.h"
#include "platform/DurableFile.h"
#include "platform/FileAttributes.h"
#include "platform/FileError.h"
#include "platform/LocalTime.h"
#include "platform/PathText.h"

#include <sqlite3.h>

#include <array>
#include <ctime>

namespace salvora::data {

namespace fs = std::filesystem;

namespace {

// The first column of the first row of a statement, or nothing.
std::optional<std::string> firstText(sqlite3* db, const char* sql) {
    // A failed prepare leaves statement null, and sqlite3_finalize on null is a no-op. A prepare
    // error or a statement with no row gives nothing; a NULL column gives "".
    sqlite3_stmt* statement = nullptr;
    std::optional<std::string> text;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const auto* value = sqlite3_column_text(statement, 0);
        text = value ? reinterpret_cast<const char*>(value) : "";
    }
    sqlite3_finalize(statement);
    return text;
}

// Local time as YYYYMMDD-HHMMSS, which is used in the names of files set aside.
std::string localStamp() {
    return localTimeText(std::time(nullptr), "%Y%m%d-%H%M%S");
}

// Sets a file aside under a dated name in its folder and answers that name.
fs::path setAside(const fs::path& file, const std::string& why) {
    const auto aside = datedName(file, why);
    renameDurably(file, aside);
    return aside;
}

// Both names exist: the sound file is used, the other is set aside, never deleted.
std::string decideByContent(const AppFiles& files) {
    // There are three outcomes. If neither file is sound, it throws before any rename. If the
    // working file is sound, it stays and the protected file goes aside as "older" or "damaged".
    // If only the protected file is sound, it takes the working name.
    const auto working = files.working();
    const auto protectedFile = files.protectedFile();
    const bool workingSound = isSoundDatabase(working);
    const bool protectedSound = isSoundDatabase(protectedFile);
    if (!workingSound && !protectedSound) {
        const auto backup = lastBackup(files);
        throw NoSoundDatabase("Neither " + protectedFile.string() + " nor " + working.string() +
                              " is a sound Salvora database, so Salvora cannot start. Nothing was changed. "
                              "Put your latest backup in their place (copy its SecureDB5.exe into " +
                              files.folder().string() + " after moving both files away)." +
                              (backup ? " The latest backup Salvora made is " + *backup + "." : ""));
    }
    if (workingSound) {
        const auto aside = setAside(protectedFile, protectedSound ? "older" : "damaged");
        return "Both " + std::string(kWorkingFileName) + " and " + kProtectedFileName + " were found in " +
               files.folder().string() + "; " + kWorkingFileName + " is used" +
               (protectedSound ? " (it is the newer one)" : "") + " and " + kProtectedFileName +
               (protectedSound ? "" : ", which is damaged,") + " was set aside as " +
               aside.filename().string() + ".";
    }
    const auto aside = setAside(working, "damaged");
    // The working name is free only because setAside just renamed the damaged working file away.
    renameDurably(protectedFile, working);
    return "Both " + std::string(kWorkingFileName) + " and " + kProtectedFileName + " were found in " +
           files.folder().string() + "; " + kWorkingFileName + " is damaged and was set aside as " +
           aside.filename().string() + ", and " + kProtectedFileName + " is used.";
}

// The target is bound as a UTF-8 path, so SQLite writes the compacted copy to that file. The
// working file is only read.
void vacuumInto(const fs::path& working, const fs::path& target) {
    Database db(working);
    db.execute("VACUUM INTO ?", {utf8Path(target)});
}

// The suffix test runs on the file name alone. For example "x.db.tmp-journal" matches
// ".tmp-journal". The compaction target and the restore copy match by full path.
bool isLeftover(const fs::path& file, const AppFiles& files) {
    const auto name = file.filename().string();
    const auto endsWith = [&name](std::string_view end) {
        return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
    };
    return endsWith(".tmp") || endsWith(".tmp-journal") || file == files.compactionTarget() ||
           file == files.file(kRestoreKeepFileName);
}

} // namespace

bool fileExists(const fs::path& file) {
    std::error_code code;
    const bool found = fs::exists(file, code);
    throwIfFailed(code, file);
    return found;
}

// sqlite3_open_v2 can hand back a handle even when it fails, so sqlite3_close_v2 runs in every
// case.
bool isSoundDatabase(const fs::path& file) {
    sqlite3* db = nullptr;
    bool sound = false;
    // quick_check's first row must be exactly "ok", and the second query must return a row. A
    // prepare or step error counts as not sound.
    if (sqlite3_open_v2(utf8Path(file).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        sound = firstText(db, "PRAGMA quick_check") == "ok" &&
                firstText(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'tbl_Identity'")
                    .has_value();
    sqlite3_close_v2(db);
    return sound;
}

std::optional<std::string> unSecureFile(const AppFiles& files) {
    // This runs before any existence check or rename.
    closeSharedConnection(files.working());
    if (!fileExists(files.protectedFile()))
        return std::nullopt;
    if (fileExists(files.working()))
        return decideByContent(files);
    // Only the protected file exists: one rename, after which the attributes are reset on the
    // working name.
    renameDurably(files.protectedFile(), files.working());
    setNormalAttributes(files.working());
    return std::nullopt;
}

// NoSoundDatabase is caught before std::exception. As a runtime_error it would otherwise get the
// generic "Error Modules-unSecureFile:" text.
bool unSecureFile(const AppFiles& files, Dialogs& dialogs) {
    try {
        if (const auto warning = unSecureFile(files))
            dialogs.show(Icon::Exclamation, *warning);
        return true;
    } catch (const NoSoundDatabase& refusal) {
        dialogs.show(Icon::Critical, refusal.what());
        return false;
    } catch (const std::exception& e) {
        dialogs.show(Icon::Critical, errorText("Error Modules-unSecureFile: ", e));
        return false;
    }
}

void secureFile(const AppFiles& files) {
    closeSharedConnection(files.working());
    // When both names exist, nothing moves; the next unSecureFile decides between them by content.
    if (fileExists(files.working()) && !fileExists(files.protectedFile())) {
        setNormalAttributes(files.working());
        renameDurably(files.working(), files.protectedFile());
    }
}

bool secureFile(const AppFiles& files, Dialogs& dialogs) {
    return trapErrors(dialogs, "Error Modules-SecureFile: ", [&] { secureFile(files); });
}

// The warning text unSecureFile may return is dropped here. Any exception, including
// NoSoundDatabase, gives false.
bool compactDatabase(const AppFiles& files) {
    try {
        unSecureFile(files);
        setNormalAttributes(files.working());
        replaceFile(
            files.working(), [&](const fs::path& target) { vacuumInto(files.working(), target); },
            files.compactionTarget());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The loop shares one error_code. A folder that cannot be opened yields no entries, and
// throwIfFailed then throws after the loop.
void removeLeftovers(const AppFiles& files) {
    std::error_code code;
    for (const auto& entry : fs::directory_iterator(files.folder(), code))
        if (entry.is_regular_file(code) && isLeftover(entry.path(), files))
            removeFileDurably(entry.path());
    throwIfFailed(code, files.folder());
}

// Concatenating keeps the full name with its extension. For example "f.db" with why "older" gives
// "f.db.older-YYYYMMDD-HHMMSS", then "...-2", "...-3" while the name is taken.
fs::path datedName(const fs::path& file, const std::string& why) {
    // Appended to the path itself: the folder's name may hold characters of any script.
    const auto base = fs::path(file).concat("." + why + "-" + localStamp());
    fs::path name = base;
    for (int counter = 2; fileExists(name); ++counter)
        name = fs::path(base).concat("-" + std::to_string(counter));
    return name;
}

std::uintmax_t getFileSize(const fs::path& file) {
    std::error_code code;
    const auto size = fs::file_size(file, code);
    throwIfFailed(code, file);
    return size;
}

// The 0 returned after an error looks the same as an empty file to the caller.
std::uintmax_t getFileSize(const fs::path& file, Dialogs& dialogs) {
    try {
        return getFileSize(file);
    } catch (const std::exception& e) {
        dialogs.show(Icon::Critical, errorText("Error Modules-getFileSize ", e));
        return 0;
    }
}

} // namespace salvora::data
