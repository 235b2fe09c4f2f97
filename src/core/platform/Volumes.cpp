/*
 * Lists the volumes a user might pick a folder on. Windows gives each lettered drive. Elsewhere
 * the list holds "/" plus desktop mount points read from /proc/mounts and entries of /Volumes,
 * sorted with duplicates removed. It also gives a default volume and a check for the A: and B:
 * drive letters.
 */
#include "platform/Volumes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
#endif

namespace salvora {

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32

std::vector<fs::path> logicalDrives() {
    std::vector<fs::path> drives;
    const DWORD mask = GetLogicalDrives();
    // Bit n of the mask stands for drive letter 'A' + n. For example, mask 0b101 gives "A:\" and
    // "C:\".
    for (int letter = 0; letter < 26; ++letter)
        if (mask & (1u << letter))
            drives.emplace_back(std::string(1, static_cast<char>('A' + letter)) + ":\\");
    return drives;
}

#else

// Where desktops mount removable media and extra disks.
constexpr std::array<std::string_view, 4> kMountParents = {"/media/", "/mnt/", "/run/media/", "/Volumes/"};

bool isUserMountPoint(std::string_view mountPoint) {
    return std::any_of(kMountParents.begin(), kMountParents.end(),
                       [&](std::string_view parent) { return mountPoint.starts_with(parent); });
}

bool isOctalEscape(const std::string& field, std::size_t at) {
    // An escape needs a backslash followed by three octal digits inside the field. A trailing
    // backslash is left as it is.
    if (field[at] != '\\' || at + 3 >= field.size())
        return false;
    return std::all_of(field.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                       field.begin() + static_cast<std::ptrdiff_t>(at) + 4,
                       [](char c) { return c >= '0' && c <= '7'; });
}

// /proc/mounts writes blanks and a few other characters of a mount point as "\" and three octal digits.
std::string unescapeMountPoint(const std::string& field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (isOctalEscape(field, i)) {
            // For example, "/media/My\040Disk" becomes "/media/My Disk", since octal 040 is a
            // space.
            text += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

std::vector<fs::path> mountPoints() {
    // "/" goes in first and is always present.
    std::vector<fs::path> volumes{"/"};
    std::ifstream mounts("/proc/mounts");
    std::string line;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string device;
        std::string mountPoint;
        fields >> device >> mountPoint;
        mountPoint = unescapeMountPoint(mountPoint);
        if (isUserMountPoint(mountPoint))
            volumes.emplace_back(mountPoint);
    }
    std::error_code ignored;
    // The error code form makes a missing /Volumes produce no entries instead of throwing.
    for (const auto& entry : fs::directory_iterator("/Volumes", ignored))
        volumes.push_back(entry.path());
    // Sorting starts after "/" so it stays first in the list.
    std::sort(volumes.begin() + 1, volumes.end());
    // After sorting, a volume found both in /proc/mounts and in /Volumes is adjacent and kept
    // once.
    volumes.erase(std::unique(volumes.begin(), volumes.end()), volumes.end());
    return volumes;
}

#endif

} // namespace

std::vector<fs::path> mountedVolumes() {
#ifdef _WIN32
    return logicalDrives();
#else
    return mountPoints();
#endif
}

fs::path defaultVolume() {
#ifdef _WIN32
    return "C:\\";
#else
    return "/";
#endif
}

bool isFloppyDriveFolder(const std::string& folder) {
#ifdef _WIN32
    // Only a drive-letter form counts. "a:\data" matches regardless of case, while UNC or relative
    // paths do not.
    if (folder.size() < 2 || folder[1] != ':')
        return false;
    const auto letter = std::toupper(static_cast<unsigned char>(folder[0]));
    return letter == 'A' || letter == 'B';
#else
    (void)folder;
    return false;
#endif
}

} // namespace salvora
