#include "platform/FileError.h"

#include <cerrno>

namespace salvora {

namespace {

bool isDiskFull(const std::error_code& code) {
#ifdef _WIN32
    constexpr int kDiskFull = 112;       // ERROR_DISK_FULL
    constexpr int kHandleDiskFull = 39;  // ERROR_HANDLE_DISK_FULL
    if (code.category() == std::system_category() && (code.value() == kDiskFull || code.value() == kHandleDiskFull))
        return true;
#endif
#ifdef EDQUOT
    if (code.category() == std::generic_category() && code.value() == EDQUOT)
        return true;
#endif
    return code == std::errc::no_space_on_device;
}

} // namespace

Error fileError(const std::error_code& code, const std::filesystem::path& file) {
    // A full disk is said as such, with the folder that has no room left, not as the system's own text.
    if (isDiskFull(code)) {
        const auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
        return Error(code.value(), "disk full: there is no room left in " + folder.string(), "File system");
    }
    return Error(code.value(), code.message() + ": " + file.filename().string(), "File system");
}

void throwIfFailed(const std::error_code& code, const std::filesystem::path& file) {
    if (code)
        throw fileError(code, file);
}

} // namespace salvora
