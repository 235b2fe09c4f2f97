#include "data/FileProtection.h"

#include "common/Dialogs.h"
#include "common/Error.h"
#include "data/ClsSalvora.h"
#include "data/Database.h"
#include "platform/FileAttributes.h"
#include "platform/FileError.h"

namespace salvora::data {

namespace fs = std::filesystem;

namespace {

void removeFile(const fs::path& file) {
    std::error_code code;
    fs::remove(file, code);
    throwIfFailed(code, file);
}

// Copies source over target, then deletes source. A failed copy leaves source untouched; a read-only
// target is made writable first so that it can be replaced, and the copy is left writable.
void moveByCopy(const fs::path& source, const fs::path& target) {
    if (fileExists(target))
        setNormalAttributes(target);
    std::error_code code;
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, code);
    throwIfFailed(code, target);
    setNormalAttributes(target);
    setNormalAttributes(source);
    removeFile(source);
}

template <typename Step> bool reported(Step step, const char* prefix, Dialogs& dialogs) {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        dialogs.show(Icon::Critical, errorText(prefix, e));
        return false;
    }
}

void vacuumInto(const fs::path& working, const fs::path& target) {
    Database db(working);
    const auto text = target.u8string();
    db.execute("VACUUM INTO ?", {std::string(text.begin(), text.end())});
}

} // namespace

bool fileExists(const fs::path& file) {
    std::error_code code;
    const bool found = fs::exists(file, code);
    throwIfFailed(code, file);
    return found;
}

void unSecureFile(const AppFiles& files) {
    closeSharedConnection(files.working());
    if (fileExists(files.protectedFile()))
        moveByCopy(files.protectedFile(), files.working());
}

bool unSecureFile(const AppFiles& files, Dialogs& dialogs) {
    return reported([&] { unSecureFile(files); }, "Error Modules-unSecureFile: ", dialogs);
}

void secureFile(const AppFiles& files) {
    closeSharedConnection(files.working());
    if (fileExists(files.working()))
        moveByCopy(files.working(), files.protectedFile());
}

bool secureFile(const AppFiles& files, Dialogs& dialogs) {
    return reported([&] { secureFile(files); }, "Error Modules-SecureFile: ", dialogs);
}

bool compactDatabase(const AppFiles& files) {
    const auto target = files.compactionTarget();
    try {
        unSecureFile(files);
        setNormalAttributes(files.working());
        if (fileExists(target))
            removeFile(target);
        vacuumInto(files.working(), target);
        std::error_code code;
        fs::rename(target, files.working(), code);
        throwIfFailed(code, files.working());
        return true;
    } catch (const std::exception&) {
        std::error_code ignored;
        if (fs::is_regular_file(target, ignored))
            fs::remove(target, ignored);
        return false;
    }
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
