#pragma once

#include <filesystem>

namespace salvora::backup {

// Whole-file steps of backup and restore. Errors throw salvora::Error (source "File system").

// Copies source to target through the durable replace, checking that the copy holds exactly the bytes
// of source before it takes the real name (replacing a target that may be read-only). target carries
// either its old content or the complete new one, never a part.
void copyVerified(const std::filesystem::path& source, const std::filesystem::path& target);

// Whether two files hold the same bytes.
bool sameContent(const std::filesystem::path& first, const std::filesystem::path& second);

// Resets the file's attributes and deletes it; nothing when it does not exist.
void removeIfPresent(const std::filesystem::path& file);

// The same for clean-up after a failure, which must not raise a second error.
void removeQuietly(const std::filesystem::path& file) noexcept;

} // namespace salvora::backup
