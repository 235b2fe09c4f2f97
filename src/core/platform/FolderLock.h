#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace salvora {

// The lock file every Salvora process holds in its application folder for its whole run.
inline constexpr const char* kLockFileName = "salvora.lock";

// An exclusive lock on the application folder's lock file, held until the object goes. The operating
// system releases it when the process ends in any way, so a lock file left by a dead process never
// blocks a start; the file itself stays.
class FolderLock {
public:
    // The lock, or nothing when another process holds it. Throws salvora::Error (source "File system")
    // when the lock file can neither be created nor opened.
    static std::optional<FolderLock> acquire(const std::filesystem::path& appFolder);

    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(std::intptr_t handle) : m_handle(handle) {}
    void release() noexcept;

    std::intptr_t m_handle = -1;
};

// The refusal a second process gets.
std::string alreadyRunningMessage(const std::filesystem::path& appFolder);

} // namespace salvora
