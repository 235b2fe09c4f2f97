/*
 * Tests setNormalAttributes. It must make a read-only file writable, clear the hidden, read-only
 * and system marks on Windows, and report a missing file as a salvora::Error with ENOENT from the
 * file system.
 */
#include "platform/FileAttributes.h"
#include "common/Error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

namespace fs = std::filesystem;

TEST(FileAttributes, ReadOnlyFileBecomesWritableAndAMissingFileIsAnError) {
    const auto file = fs::temp_directory_path() / "salvora-tests-attributes.txt";
    std::ofstream(file) << "x";
    fs::permissions(file, fs::perms::owner_read);
    salvora::setNormalAttributes(file);
    EXPECT_NE(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none);
    fs::remove(file);
    // Once the file is removed the same call must throw. FAIL catches the case where it returns
    // normally.
    try {
        salvora::setNormalAttributes(file);
        FAIL();
    } catch (const salvora::Error& e) {
        EXPECT_EQ(e.number(), ENOENT);
        EXPECT_EQ(e.source(), "File system");
    }
}

#ifdef _WIN32
#include <windows.h>

// The database may come back from a backup medium hidden and read-only: normal clears both.
TEST(FileAttributes, HiddenReadOnlyAndSystemMarksAreCleared) {
    const auto file = fs::temp_directory_path() / "salvora-tests-hidden.txt";
    std::ofstream(file) << "x";
    // ASSERT stops the test if the marks could not be set, since the later check would then pass
    // without testing anything.
    ASSERT_TRUE(SetFileAttributesW(file.c_str(),
                                   FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM));
    salvora::setNormalAttributes(file);
    const DWORD attributes = GetFileAttributesW(file.c_str());
    EXPECT_EQ(attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM), 0u);
    EXPECT_TRUE(fs::remove(file));
}
#endif
