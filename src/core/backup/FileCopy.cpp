/*
 * Whole-file copy and delete steps for backup and restore. copyVerified lets replaceFile supply a
 * temporary path, copies the source there and compares it byte for byte with sameContent before
 * the copy takes the target name. The remove helpers reset attributes before deleting, and
 * removeQuietly swallows any failure.
 */
#include "backup/FileCopy.h"

#include "common/Error.h"
#include "data/FileProtection.h"
#include "platform/DurableFile.h"
#include "platform/FileAttributes.h"
#include "platform/FileError.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace salvora::backup {

namespace fs = std::filesystem;

namespace {

constexpr long kDeviceIoErrorNumber = 57;

std::ifstream openForReading(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw fileError(std::make_error_code(std::errc::io_error), file);
    return in;
}

} // namespace

bool sameContent(const fs::path& first, const fs::path& second) {
    // Files of different sizes are rejected before either one is opened.
    if (data::getFileSize(first) != data::getFileSize(second))
        return false;
    auto a = openForReading(first);
    auto b = openForReading(second);
    std::array<char, 65536> bufferA{};
    std::array<char, 65536> bufferB{};
    // Both files are read in 64 KiB blocks; each block's byte count and content must match, and a
    // short last block ends the loop.
    while (a && b) {
        a.read(bufferA.data(), bufferA.size());
        b.read(bufferB.data(), bufferB.size());
        if (a.gcount() != b.gcount() ||
            !std::equal(bufferA.begin(), bufferA.begin() + a.gcount(), bufferB.begin()))
            return false;
    }
    // Both streams must have reached the end of file; a read failure of any other kind leaves this
    // false.
    return a.eof() && b.eof();
}

void copyVerified(const fs::path& source, const fs::path& target) {
    replaceFile(target, [&source](const fs::path& temporary) {
        std::error_code code;
        fs::copy_file(source, temporary, code);
        // A failed copy throws before the comparison, so a partial temporary file is never
        // compared.
        throwIfFailed(code, temporary);
        // A mismatch throws, so the temporary copy never takes the target's name.
        if (!sameContent(source, temporary))
            throw Error(kDeviceIoErrorNumber,
                        "Device I/O error: the copy differs from " + source.filename().string(),
                        "File system");
    });
}

void removeIfPresent(const fs::path& file) {
    if (!data::fileExists(file))
        return;
    // Attributes are reset first so that a read-only file can be deleted.
    setNormalAttributes(file);
    std::error_code code;
    fs::remove(file, code);
    throwIfFailed(code, file);
}

void removeQuietly(const fs::path& file) noexcept {
    try {
        removeIfPresent(file);
    } catch (...) {
        // The failure being reported matters more; a leftover partial copy never carries the real name.
    }
}

} // namespace salvora::backup
