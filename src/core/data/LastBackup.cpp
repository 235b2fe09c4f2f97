#include "data/LastBackup.h"

#include "platform/DurableFile.h"
#include "platform/LocalTime.h"
#include "platform/PathText.h"

#include <fstream>

namespace salvora::data {

void recordLastBackup(const AppFiles& files, const std::filesystem::path& backupFile) {
    try {
        // Two lines: the backup file (UTF-8) and when it was written.
        writeFileDurably(files.file(kLastBackupFileName),
                         utf8Path(backupFile) + "\n" + localTimeText(std::time(nullptr), "%Y-%m-%d %H:%M") +
                             "\n");
    } catch (const std::exception&) {
        // The backup itself is complete; only the record of where it went is missing.
    }
}

std::optional<std::string> lastBackup(const AppFiles& files) {
    std::ifstream in(files.file(kLastBackupFileName), std::ios::binary);
    std::string file;
    std::string when;
    if (!std::getline(in, file) || !std::getline(in, when) || file.empty())
        return std::nullopt;
    return file + " (written " + when + ")";
}

} // namespace salvora::data
