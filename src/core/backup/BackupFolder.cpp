/*
 * Folder helpers for the backup screen. They locate a backup file whatever the case of its name,
 * recognise the application folder and turn a byte count into the megabyte figures its captions
 * show.
 */
#include "backup/BackupFolder.h"

#include "rules/Text.h"

namespace salvora::backup {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kBytesPerMB = 1048576;

} // namespace

std::optional<fs::path> findBackupFile(const fs::path& folder) {
    std::error_code code;
    // The exact name is tried first so that it wins over other spellings; an error here just falls
    // through to the scan.
    if (fs::is_regular_file(folder / kBackupFileName, code))
        return folder / kBackupFileName;
    const std::string wanted = upper(kBackupFileName);
    // The loop stops at the first iteration error and returns nothing instead of throwing.
    for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
        std::error_code ignored;
        if (upper(it->path().filename().string()) == wanted && it->is_regular_file(ignored))
            return it->path();
    }
    return std::nullopt;
}

bool isApplicationFolder(const fs::path& folder, const fs::path& appFolder) {
    std::error_code code;
    // Any error, such as a folder that does not exist, counts as not the application folder.
    return fs::equivalent(folder, appFolder, code) && !code;
}

std::int64_t sizeInHundredthsOfMB(std::uintmax_t bytes) {
    // Rounds half up: 786,432 bytes gives (78,643,200 + 524,288) / 1,048,576 = 75, that is 0.75
    // MB.
    return static_cast<std::int64_t>((bytes * 100 + kBytesPerMB / 2) / kBytesPerMB);
}

std::string sizeInMBText(std::uintmax_t bytes) {
    const auto hundredths = sizeInHundredthsOfMB(bytes);
    std::string text = std::to_string(hundredths / 100);
    const auto fraction = hundredths % 100;
    // Trailing zeros are dropped: 150 hundredths gives "1.5", 300 gives "3" and 25 gives "0.25".
    if (fraction == 0)
        return text;
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0)
        text += static_cast<char>('0' + fraction % 10);
    return text;
}

std::string sourceCaption(const fs::path& appFolder, std::uintmax_t databaseBytes) {
    return "Backup From " + (appFolder / "[Database file]").string() +
           "\rTotal Size : " + sizeInMBText(databaseBytes) + " MB";
}

std::string targetCaption(const fs::path& appFolder) {
    return "Restore to " + appFolder.string();
}

} // namespace salvora::backup
