#include "platform/FileAttributes.h"

#include "platform/FileError.h"

#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace salvora {

#ifdef _WIN32

void makePrivate(const std::filesystem::path&) {}

// Normal clears read-only, hidden and system together, as the file system object's "attributes = 0".
void setNormalAttributes(const std::filesystem::path& file) {
    if (!SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL))
        throw fileError(std::error_code(static_cast<int>(GetLastError()), std::system_category()), file);
}

#else

void setNormalAttributes(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code code;
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, code);
    throwIfFailed(code, file);
}

void makePrivate(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code code;
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, code);
    throwIfFailed(code, file);
}

#endif

void createPrivateFolders(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::vector<fs::path> missing;
    std::error_code code;
    for (auto at = folder; !at.empty() && !fs::exists(at, code); at = at.parent_path()) {
        missing.push_back(at);
        if (at == at.parent_path())
            break;
    }
    fs::create_directories(folder, code);
    throwIfFailed(code, folder);
#ifndef _WIN32
    for (const auto& created : missing) {
        fs::permissions(created, fs::perms::owner_all, fs::perm_options::replace, code);
        throwIfFailed(code, created);
    }
#endif
}

} // namespace salvora
