#pragma once

#include <filesystem>

namespace salvora::backup {

// What a file offered for a restore holds.
enum class BackupFormat {
    NotSalvora, // not a database, a damaged one, or a database of another program
    Current,    // every table and column of the current database
    Oldest,     // the oldest format: a database holding tbl_Salary with the salary columns
};

// Reads the file as an SQLite database (it must pass SQLite's own consistency check) and tells its
// format. Never throws: anything unreadable is NotSalvora.
BackupFormat backupFormat(const std::filesystem::path& file);

} // namespace salvora::backup
