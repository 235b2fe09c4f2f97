#include "platform/FileAttributes.h"

#include "platform/FileError.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace salvora {

#ifdef _WIN32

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

#endif

} // namespace salvora
