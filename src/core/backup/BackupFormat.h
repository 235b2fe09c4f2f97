#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace salvora::backup {

// What a file offered for a restore holds.
enum class BackupFormat {
    NotSalvora, // not a database, a damaged one, one of another program, or one with code of its own
    Current,    // a database of this program, object for object
    Oldest,     // the oldest format: a database holding tbl_Salary with the salary columns
};

struct BackupCheck {
    BackupFormat format = BackupFormat::NotSalvora;
    std::string problem; // for NotSalvora: what is wrong, as "it ..."
};

// The largest file a restore takes: the most a month with its staging makes, and room for the
// register's lines beside it.
inline constexpr std::uintmax_t kMostBytesPerRegisterLine = 512;

// Reads the file as an SQLite database (it must pass SQLite's own consistency check) and tells its
// format. A current-format file must hold exactly the schema this program makes (data/KnownSchema.h)
// and be no larger than its month and register can make it; the oldest format holds no trigger and no
// view. Never throws: anything unreadable is NotSalvora.
BackupCheck checkBackup(const std::filesystem::path& file);

} // namespace salvora::backup
