#pragma once

#include "data/AppFiles.h"

#include <cstdint>
#include <filesystem>

namespace salvora {
class Dialogs;
}

namespace salvora::data {

// Between runs the database lies under its protected name; while the application runs, under its
// working name. Each move copies first and deletes the source only after the copy succeeded.

// Whether a file exists; an error other than "not found" throws salvora::Error.
bool fileExists(const std::filesystem::path& file);

// Protected file to working file (the protected file wins over a working file left by a crash);
// nothing when there is no protected file. Throws salvora::Error.
void unSecureFile(const AppFiles& files);
// Reports an error as "Error Modules-unSecureFile: " + number, description, source; false then.
bool unSecureFile(const AppFiles& files, Dialogs& dialogs);

// Working file to protected file; nothing when there is no working file. Throws salvora::Error.
void secureFile(const AppFiles& files);
// Reports an error as "Error Modules-SecureFile: " + number, description, source; false then.
bool secureFile(const AppFiles& files, Dialogs& dialogs);

// Compacts the working file in place: a complete compacted copy first, then an atomic rename over the
// working file, so the database never exists only under the compaction name. False on any failure,
// with the working file as it was.
bool compactDatabase(const AppFiles& files);

// The file's size in bytes. Throws salvora::Error.
std::uintmax_t getFileSize(const std::filesystem::path& file);
// Reports an error as "Error Modules-getFileSize " + number, description, source; 0 then.
std::uintmax_t getFileSize(const std::filesystem::path& file, Dialogs& dialogs);

} // namespace salvora::data
