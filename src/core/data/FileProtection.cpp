#include "data/FileProtection.h"

#include "common/Dialogs.h"
#include "common/Error.h"
#include "data/ClsSalvora.h"
#include "data/Database.h"
#include "data/KnownSchema.h"
#include "data/LastBackup.h"
#include "platform/DurableFile.h"
#include "platform/FileAttributes.h"
#include "platform/FileError.h"
#include "platform/LocalTime.h"
#include "platform/PathText.h"

#include <ctime>
#include <vector>

namespace salvora::data {

namespace fs = std::filesystem;

namespace {

std::string localStamp() {
    return localTimeText(std::time(nullptr), "%Y%m%d-%H%M%S");
}

// Sets a file aside under a dated name in its folder and answers that name.
fs::path setAside(const fs::path& file, const std::string& why) {
    const auto aside = datedName(file, why);
    renameDurably(file, aside);
    return aside;
}

// Where to go from a start that found no sound database, with the latest backup named when known.
std::string wayOn(const AppFiles& files) {
    const auto backup = lastBackup(files);
    return " Copy the SecureDB5.exe of your latest backup into " + files.folder().string() +
           " to go on from it, or run salvora init to start afresh." +
           (backup ? " The latest backup Salvora made is " + *backup + "."
                   : " No backup made by Salvora is recorded.");
}

struct Unsound {
    fs::path file;
    std::string problem;
};

// The unsound files of a start are set aside, unchanged and never deleted, and the start stops with one
// message that says what was wrong with each, where it now lies and how to go on.
[[noreturn]] void refuseStart(const AppFiles& files, const std::vector<Unsound>& found) {
    std::string text = found.size() == 1 ? found.front().file.filename().string() + " in " +
                                               files.folder().string() + " is not a sound Salvora database: " +
                                               found.front().problem + "."
                                         : "Neither " + std::string(kProtectedFileName) + " nor " +
                                               kWorkingFileName + " in " + files.folder().string() +
                                               " is a sound Salvora database:";
    if (found.size() > 1)
        for (const auto& unsound : found)
            text += " " + unsound.file.filename().string() + ": " + unsound.problem + ".";
    for (const auto& unsound : found)
        text += " " + unsound.file.filename().string() + " was set aside, unchanged, as " +
                setAside(unsound.file, "damaged").filename().string() + ".";
    throw NoSoundDatabase(text + " Salvora cannot start." + wayOn(files));
}

// Both names exist: the sound file is used, the other is set aside, never deleted.
std::string decideByContent(const AppFiles& files) {
    const auto working = files.working();
    const auto protectedFile = files.protectedFile();
    const auto workingProblem = databaseProblem(working);
    const auto protectedProblem = databaseProblem(protectedFile);
    const bool workingSound = !workingProblem;
    const bool protectedSound = !protectedProblem;
    if (!workingSound && !protectedSound)
        refuseStart(files, {{protectedFile, *protectedProblem}, {working, *workingProblem}});
    if (workingSound) {
        const auto aside = setAside(protectedFile, protectedSound ? "older" : "damaged");
        return "Both " + std::string(kWorkingFileName) + " and " + kProtectedFileName + " were found in " +
               files.folder().string() + "; " + kWorkingFileName + " is used" +
               (protectedSound ? " (it is the newer one)" : "") + " and " + kProtectedFileName +
               (protectedSound ? "" : ", which is damaged,") + " was set aside as " +
               aside.filename().string() + ".";
    }
    const auto aside = setAside(working, "damaged");
    renameDurably(protectedFile, working);
    return "Both " + std::string(kWorkingFileName) + " and " + kProtectedFileName + " were found in " +
           files.folder().string() + "; " + kWorkingFileName + " is damaged and was set aside as " +
           aside.filename().string() + ", and " + kProtectedFileName + " is used.";
}

void vacuumInto(const fs::path& working, const fs::path& target) {
    Database db(working);
    db.execute("VACUUM INTO ?", {utf8Path(target)});
}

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

bool isSoundDatabase(const fs::path& file) {
    return !databaseProblem(file);
}

std::optional<std::string> unSecureFile(const AppFiles& files) {
    closeSharedConnection(files.working());
    const bool protectedThere = fileExists(files.protectedFile());
    const bool workingThere = fileExists(files.working());
    if (protectedThere && workingThere)
        return decideByContent(files);
    if (!protectedThere && !workingThere)
        return std::nullopt;
    const auto found = protectedThere ? files.protectedFile() : files.working();
    if (const auto problem = databaseProblem(found))
        refuseStart(files, {{found, *problem}});
    if (protectedThere) {
        renameDurably(files.protectedFile(), files.working());
        setNormalAttributes(files.working());
        // A database written before files were kept private becomes private at its next start.
        makePrivate(files.working());
    }
    return std::nullopt;
}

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
    if (fileExists(files.working()) && !fileExists(files.protectedFile())) {
        setNormalAttributes(files.working());
        renameDurably(files.working(), files.protectedFile());
    }
}

bool secureFile(const AppFiles& files, Dialogs& dialogs) {
    return trapErrors(dialogs, "Error Modules-SecureFile: ", [&] { secureFile(files); });
}

bool compactDatabase(const AppFiles& files) {
    try {
        closeSharedConnection(files.working());
        if (fileExists(files.protectedFile()))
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

void removeLeftovers(const AppFiles& files) {
    std::error_code code;
    for (const auto& entry : fs::directory_iterator(files.folder(), code))
        if (entry.is_regular_file(code) && isLeftover(entry.path(), files))
            removeFileDurably(entry.path());
    throwIfFailed(code, files.folder());
}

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

std::uintmax_t getFileSize(const fs::path& file, Dialogs& dialogs) {
    try {
        return getFileSize(file);
    } catch (const std::exception& e) {
        dialogs.show(Icon::Critical, errorText("Error Modules-getFileSize ", e));
        return 0;
    }
}

} // namespace salvora::data
