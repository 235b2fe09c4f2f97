/*
 * Holds an exclusive, non-blocking lock on salvora.lock in the application folder for the lifetime
 * of one FolderLock. acquire opens or creates the file and tries the lock. If another process
 * holds it, acquire returns nothing. If the lock is taken, it wraps the OS handle, stored as an
 * integer, in a move-only object. release unlocks and closes the handle once, and the destructor
 * and move assignment call it.
 */
#include "platform/FolderLock.h"

#include "platform/FileError.h"

#include <cerrno>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace salvora {

namespace fs = std::filesystem;

namespace {

// This marks an object that owns nothing. Moved-from objects carry it so their destructor releases
// nothing.
constexpr std::intptr_t kNoHandle = -1;

} // namespace

#ifdef _WIN32

std::optional<FolderLock> FolderLock::acquire(const fs::path& appFolder) {
    const auto file = appFolder / kLockFileName;
    // The share flags let other processes open, or even delete, the file while it is locked. Only
    // the byte lock excludes them.
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw fileError(std::error_code(static_cast<int>(GetLastError()), std::system_category()), file);
    // A zeroed OVERLAPPED puts the one-byte lock at offset 0. The same offset must be used when
    // unlocking.
    OVERLAPPED whole{};
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
        const DWORD failure = GetLastError();
        CloseHandle(handle);
        // With LOCKFILE_FAIL_IMMEDIATELY, a lock held elsewhere shows up as one of these codes and
        // means "already running", not an error.
        if (failure == ERROR_LOCK_VIOLATION || failure == ERROR_IO_PENDING)
            return std::nullopt;
        throw fileError(std::error_code(static_cast<int>(failure), std::system_category()), file);
    }
    return FolderLock(reinterpret_cast<std::intptr_t>(handle));
}

void FolderLock::release() noexcept {
    if (m_handle == kNoHandle)
        return;
    const auto handle = reinterpret_cast<HANDLE>(m_handle);
    OVERLAPPED whole{};
    UnlockFileEx(handle, 0, 1, 0, &whole);
    CloseHandle(handle);
    m_handle = kNoHandle;
}

#else

namespace {

// The lock file is created when missing; in a folder the process may not write, an existing one is
// opened for reading, which is enough to lock it. When that fails too, the refusal to write is what
// the user needs to hear (a read-only folder), not that the file is missing.
int openLockFile(const fs::path& file) {
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0)
        return fd;
    // The first error is kept, so a folder the process cannot write is reported even when the
    // read-only retry also fails.
    const int refused = errno;
    if (refused == EACCES || refused == EROFS)
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw fileError(std::error_code(refused, std::generic_category()), file);
    return fd;
}

} // namespace

std::optional<FolderLock> FolderLock::acquire(const fs::path& appFolder) {
    const auto file = appFolder / kLockFileName;
    const int fd = openLockFile(file);
    int rc = 0;
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting. Interrupted
    // calls are retried.
    do
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int failure = errno;
        ::close(fd);
        if (failure == EWOULDBLOCK)
            return std::nullopt;
        throw fileError(std::error_code(failure, std::generic_category()), file);
    }
    return FolderLock(fd);
}

void FolderLock::release() noexcept {
    if (m_handle == kNoHandle)
        return;
    ::close(static_cast<int>(m_handle));
    m_handle = kNoHandle;
}

#endif

FolderLock::~FolderLock() {
    release();
}

// The source is left with kNoHandle, so exactly one object releases the lock.
FolderLock::FolderLock(FolderLock&& other) noexcept : m_handle(std::exchange(other.m_handle, kNoHandle)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    // Without the self-check, self-assignment would release the lock and then copy back kNoHandle.
    if (this != &other) {
        release();
        m_handle = std::exchange(other.m_handle, kNoHandle);
    }
    return *this;
}

// The text names the folder, so the user can tell which installation is busy.
std::string alreadyRunningMessage(const fs::path& appFolder) {
    return "Salvora is already running with the application folder " + appFolder.string() + ".";
}

} // namespace salvora
