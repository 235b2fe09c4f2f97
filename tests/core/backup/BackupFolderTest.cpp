/*
 * Tests the helpers that find a backup in a folder, format its size, build the panel captions and
 * recognise the application folder, and checks the volume list. Only a regular file named
 * SecureDB5.exe, in any letter case, counts as a backup. Sizes are megabytes rounded to two
 * decimals, with no trailing zeros. A folder is the application folder only when it resolves to
 * the same place.
 */
#include "backup/BackupFolder.h"
#include "BackupTestSupport.h"
#include "platform/Volumes.h"

#include <gtest/gtest.h>

using namespace salvora::backup;
using namespace salvora::backup::test;
namespace fs = std::filesystem;

TEST(BackupFolder, FindsTheBackupWhateverTheCaseOfItsName) {
    TempFolder folder;
    EXPECT_FALSE(findBackupFile(folder.path()));
    // Names that are only close (an added suffix, a missing digit) must not match.
    writeBytes(folder.path() / "SecureDB5.exe.part", "x");
    writeBytes(folder.path() / "SecureDB.exe", "x");
    EXPECT_FALSE(findBackupFile(folder.path()));
    writeBytes(folder.path() / "SECUREDB5.EXE", "x");
    const auto found = findBackupFile(folder.path());
    ASSERT_TRUE(found);
    EXPECT_TRUE(fs::equivalent(*found, folder.path() / "SECUREDB5.EXE"));
#ifndef _WIN32 // only a case-sensitive file system holds both names; the exact one wins
    writeBytes(folder.path() / "SecureDB5.exe", "x");
    EXPECT_EQ(findBackupFile(folder.path()), folder.path() / "SecureDB5.exe");
#endif
    EXPECT_FALSE(findBackupFile(folder.path() / "missing"));
}

TEST(BackupFolder, AFolderNamedLikeTheBackupIsNoBackup) {
    TempFolder folder;
    fs::create_directory(folder.path() / "securedb5.exe");
    EXPECT_FALSE(findBackupFile(folder.path()));
}

TEST(BackupFolder, SizeInMegabytesRoundedToTwoDecimals) {
    // Several cases sit on rounding edges. 1.435 MB is 1504706.56 bytes, so 1504706 rounds down to
    // 1.43 and 1504707 rounds up to 1.44. Likewise 5242 and 5243 lie on either side of 0.005 MB.
    const std::vector<std::pair<std::uintmax_t, std::string>> cases = {
        {0, "0"},          {1048576, "1"},    {1572864, "1.5"},  {262144, "0.25"},
        {1509949, "1.44"}, {1504706, "1.43"}, {1504707, "1.44"}, {5242, "0"},
        {5243, "0.01"},    {10485760, "10"},  {1101005, "1.05"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(sizeInMBText(bytes), text) << bytes;
    // The same value as an integer count of hundredths, rounded in the same way.
    EXPECT_EQ(sizeInHundredthsOfMB(1504707), 144);
}

TEST(BackupFolder, PanelCaptions) {
    const fs::path app = fs::path("salvora") / "app";
    EXPECT_EQ(sourceCaption(app, 1572864),
              "Backup From " + (app / "[Database file]").string() + "\rTotal Size : 1.5 MB");
    EXPECT_EQ(targetCaption(app), "Restore to " + app.string());
}

TEST(BackupFolder, TheApplicationFolderUnderAnyOfItsSpellings) {
    TempFolder app;
    fs::create_directory(app.path() / "sub");
    EXPECT_TRUE(isApplicationFolder(app.path(), app.path()));
    // sub/.. names the application folder itself, so paths are compared as places, not as text.
    EXPECT_TRUE(isApplicationFolder(app.path() / "sub" / "..", app.path()));
    EXPECT_FALSE(isApplicationFolder(app.path() / "sub", app.path()));
    EXPECT_FALSE(isApplicationFolder(app.path() / "missing", app.path()));
}

TEST(Volumes, TheDefaultVolumeIsListed) {
    const auto volumes = salvora::mountedVolumes();
    EXPECT_NE(std::find(volumes.begin(), volumes.end(), salvora::defaultVolume()), volumes.end());
}
