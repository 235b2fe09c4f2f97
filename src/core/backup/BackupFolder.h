#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace salvora::backup {

// A backup is one file of this name in the folder the user picks: byte for byte the working database.
inline constexpr const char* kBackupFileName = "SecureDB5.exe";

// The backup file in a folder, whatever the case of its name (backups are made on Windows too); the
// exact name wins when several spellings are present. Nothing when the folder holds none or cannot
// be read.
std::optional<std::filesystem::path> findBackupFile(const std::filesystem::path& folder);

// Whether the folder is the application folder itself, which must never hold a backup: a file of that
// name there is the protected database, and the next start would take it for the live one.
bool isApplicationFolder(const std::filesystem::path& folder, const std::filesystem::path& appFolder);

// The database size in megabytes rounded to two decimals, in hundredths (1.44 MB is 144).
std::int64_t sizeInHundredthsOfMB(std::uintmax_t bytes);
// The same size as text, as the screen shows it: "1.5", "0.25", "3".
std::string sizeInMBText(std::uintmax_t bytes);

// The captions of the two panels.
std::string sourceCaption(const std::filesystem::path& appFolder, std::uintmax_t databaseBytes);
std::string targetCaption(const std::filesystem::path& appFolder);

} // namespace salvora::backup
