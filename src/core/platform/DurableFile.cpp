/*
 * Writes, copies, renames and removes files so that a crash leaves either the old content or the
 * complete new one. replaceFile first deletes a stale temporary file. It then has the caller's
 * fill write the temporary file and hands it to renameDurably. That function clears read-only
 * marks, flushes the file and renames it over the target. On POSIX it then flushes the folder
 * entry. Errors throw through fileError, and a failure before the rename removes the temporary
 * file and leaves the target untouched.
 */
#include "platform/DurableFile.h"

#include "platform/FileAttributes.h"
#include "platform/FileError.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace salvora {

namespace fs = std::filesystem;

namespace {

fs::path folderOf(const fs::path& file) {
    const auto parent = file.parent_path();
    // A bare file name has no parent, so "." names the current folder for the folder flush.
    return parent.empty() ? fs::path(".") : parent;
}

void removeQuietly(const fs::path& file) noexcept {
    std::error_code ignored;
    fs::remove(file, ignored);
}

#ifdef _WIN32

// GetLastError must still hold the failing call's code, which is why callers restore it with
// SetLastError after closing a handle.
[[noreturn]] void throwLastError(const fs::path& file) {
    throw fileError(std::error_code(static_cast<int>(GetLastError()), std::system_category()), file);
}

#else

[[noreturn]] void throwErrno(const fs::path& file) {
    throw fileError(std::error_code(errno, std::generic_category()), file);
}

// Opens with O_CLOEXEC and retries on EINTR.
int openFile(const fs::path& file, int flags, mode_t mode = 0) {
    int fd = -1;
    // A signal that interrupts open is retried rather than reported as a failure.
    do
        fd = ::open(file.c_str(), flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        throwErrno(file);
    return fd;
}

void syncDescriptor(int fd, const fs::path& file) {
    int rc = 0;
    do
        rc = ::fsync(fd);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // errno is saved before close, which may overwrite it, so the reported error is the fsync
        // failure.
        const int failure = errno;
        ::close(fd);
        errno = failure;
        throwErrno(file);
    }
    if (::close(fd) != 0 && errno != EINTR)
        throwErrno(file);
}

#endif

} // namespace

fs::path temporaryNameFor(const fs::path& target) {
    // For example, "data/pay.db" becomes "data/pay.db.tmp", which sits in the same folder so the
    // later rename stays on one volume.
    return fs::path(target).concat(".tmp");
}

#ifdef _WIN32

void writeNewFile(const fs::path& file, std::string_view bytes) {
    // CREATE_ALWAYS truncates any existing file. Share mode 0 keeps others out while writing.
    const HANDLE handle =
        CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throwLastError(file);
    while (!bytes.empty()) {
        DWORD written = 0;
        // WriteFile takes a DWORD length, so larger inputs are written in chunks of at most 1 GiB.
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr)) {
            const DWORD failure = GetLastError();
            CloseHandle(handle);
            SetLastError(failure);
            throwLastError(file);
        }
        // Partial writes advance the view, and the loop continues with the rest.
        bytes.remove_prefix(written);
    }
    CloseHandle(handle);
}

void syncFile(const fs::path& file) {
    // FlushFileBuffers needs a handle with write access, even though nothing is written here.
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throwLastError(file);
    const BOOL flushed = FlushFileBuffers(handle);
    // The error is read before CloseHandle can replace it.
    const DWORD failure = GetLastError();
    CloseHandle(handle);
    if (!flushed) {
        SetLastError(failure);
        throwLastError(file);
    }
}

// Windows cannot flush a folder; MoveFileExW with MOVEFILE_WRITE_THROUGH returns only once the
// rename is on the disk.
void syncFolder(const fs::path&) {}

namespace {

// Replaces `to`; MOVEFILE_WRITE_THROUGH returns once the rename is on the disk.
void renameOver(const fs::path& from, const fs::path& to) {
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throwLastError(to);
}

} // namespace

#else

void writeNewFile(const fs::path& file, std::string_view bytes) {
    // O_EXCL fails if the file exists. That is why replaceFile removes the temporary file before
    // fill runs.
    const int fd = openFile(file, O_WRONLY | O_CREAT | O_EXCL, 0644);
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        // A write of zero bytes with data remaining would loop forever, so it is reported as
        // ENOSPC.
        if (written <= 0) {
            const int failure = written < 0 ? errno : ENOSPC;
            ::close(fd);
            errno = failure;
            throwErrno(file);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    if (::close(fd) != 0)
        throwErrno(file);
}

void syncFile(const fs::path& file) {
    syncDescriptor(openFile(file, O_RDONLY), file);
}

void syncFolder(const fs::path& folder) {
    syncDescriptor(openFile(folder, O_RDONLY | O_DIRECTORY), folder);
}

namespace {

// Replaces `to` atomically; the folder is synced so that the new name survives a power cut.
void renameOver(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        throwErrno(to);
    // Without this flush, a power cut could lose the directory entry naming the renamed file.
    syncFolder(folderOf(to));
}

} // namespace

#endif

void renameDurably(const fs::path& from, const fs::path& to) {
    // The order matters: attributes are cleared, the content is flushed before the rename, and a
    // read-only target is cleared so the rename can replace it.
    setNormalAttributes(from);
    syncFile(from);
    std::error_code code;
    if (fs::exists(to, code))
        setNormalAttributes(to);
    renameOver(from, to);
}

void replaceFile(const fs::path& target, const std::function<void(const fs::path&)>& fill) {
    replaceFile(target, fill, temporaryNameFor(target));
}

void replaceFile(const fs::path& target, const std::function<void(const fs::path&)>& fill,
                 const fs::path& temporary) {
    std::error_code code;
    // Any leftover temporary file from an earlier interrupted run is removed. A missing file is
    // not an error.
    fs::remove(temporary, code);
    throwIfFailed(code, temporary);
    try {
        fill(temporary);
        setNormalAttributes(temporary);
        renameDurably(temporary, target);
    } catch (...) {
        removeQuietly(temporary);
        throw;
    }
}

void writeFileDurably(const fs::path& target, std::string_view bytes) {
    // The view is captured without copying. This is safe only because replaceFile calls fill
    // before returning.
    replaceFile(target, [bytes](const fs::path& temporary) { writeNewFile(temporary, bytes); });
}

void copyFileDurably(const fs::path& source, const fs::path& target) {
    replaceFile(target, [&source](const fs::path& temporary) {
        std::error_code code;
        fs::copy_file(source, temporary, code);
        // The temporary file was just removed, so ENOENT here means the source is missing, and the
        // error names the source.
        throwIfFailed(code, code.value() == ENOENT ? source : temporary);
    });
}

void removeFileDurably(const fs::path& file) {
    std::error_code code;
    // Nothing happens when the file is absent. exists with an error code also returns false when
    // it cannot tell.
    if (!fs::exists(file, code))
        return;
    setNormalAttributes(file);
    fs::remove(file, code);
    throwIfFailed(code, file);
    // The removal is made durable by flushing the folder entry.
    syncFolder(folderOf(file));
}

} // namespace salvora
