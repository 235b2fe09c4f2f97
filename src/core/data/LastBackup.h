#pragma once

#include "data/AppFiles.h"

#include <filesystem>
#include <optional>
#include <string>

namespace salvora::data {

// Where Salvora wrote its latest backup, kept beside the database in the application folder, so that
// a start that finds no sound database can tell the user where the last copy of the month is.
inline constexpr const char* kLastBackupFileName = "LastBackup.txt";

// Records a backup just written (its file and the local time). A failure to record is no failure of the
// backup: it is ignored, and the record stays as it was.
void recordLastBackup(const AppFiles& files, const std::filesystem::path& backupFile);

// "FILE (written YYYY-MM-DD HH:MM)" of the latest backup recorded; nothing when none is known.
std::optional<std::string> lastBackup(const AppFiles& files);

} // namespace salvora::data
