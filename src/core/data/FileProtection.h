#pragma once

#include "data/AppFiles.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace salvora {
class Dialogs;
}

namespace salvora::data {

// Between runs the database lies under its protected name; while the application runs, under its
// working name. Each move is one rename within the application folder, so the database always carries
// one of the two names whole.

// Whether a file exists; an error other than "not found" throws salvora::Error.
bool fileExists(const std::filesystem::path& file);

// Neither the working nor the protected file is a sound database: nothing was changed.
class NoSoundDatabase : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether the file is a sound Salvora database: SQLite's quick check passes on it, opened read-only,
// and it holds the identity table. Never throws.
bool isSoundDatabase(const std::filesystem::path& file);

// Protected file to working file; nothing when there is no protected file. When both names exist (a
// crash between two steps, an older version's leftovers) the content decides: the sound one is used
// (the working file when both are), the other is set aside under a dated name and the answer is the
// warning that says so. Throws NoSoundDatabase when neither is sound, salvora::Error on a file error.
std::optional<std::string> unSecureFile(const AppFiles& files);
// Shows the warning, a NoSoundDatabase refusal as it is, any other error as "Error Modules-unSecureFile:
// " + number, description, source; false when the database is not in place.
bool unSecureFile(const AppFiles& files, Dialogs& dialogs);

// Working file to protected file; nothing when there is no working file, or when a protected file is
// there too (the next start then decides between them by content). Throws salvora::Error.
void secureFile(const AppFiles& files);
// Reports an error as "Error Modules-SecureFile: " + number, description, source; false then.
bool secureFile(const AppFiles& files, Dialogs& dialogs);

// Compacts the working file in place: a complete compacted copy first, then an atomic rename over the
// working file, so the database never exists only under the compaction name. False on any failure,
// with the working file as it was.
bool compactDatabase(const AppFiles& files);

// Removes what an interrupted run left in the application folder: temporary files of the durable
// replace, the compaction target and the restore's scratch copy. None of them is ever the database.
void removeLeftovers(const AppFiles& files);

// A name for setting a file aside: file + "." + why + "-" + local date and time (YYYYMMDD-HHMMSS),
// with a counter added when that name is taken.
std::filesystem::path datedName(const std::filesystem::path& file, const std::string& why);

// The file's size in bytes. Throws salvora::Error.
std::uintmax_t getFileSize(const std::filesystem::path& file);
// Reports an error as "Error Modules-getFileSize " + number, description, source; 0 then.
std::uintmax_t getFileSize(const std::filesystem::path& file, Dialogs& dialogs);

} // namespace salvora::data
