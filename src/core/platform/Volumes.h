#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace salvora {

// The volumes a user can pick a backup folder on, in a stable order: the logical drives on Windows
// ("C:\"), the root and the mount points of removable and extra disks elsewhere. Removable drives
// come and go while the application runs, so callers list them again when they need them.
std::vector<std::filesystem::path> mountedVolumes();

// The volume the drive lists start on: drive C on Windows, the root elsewhere.
std::filesystem::path defaultVolume();

// A folder on floppy drive A or B: only Windows has them.
bool isFloppyDriveFolder(const std::string& folder);

} // namespace salvora
