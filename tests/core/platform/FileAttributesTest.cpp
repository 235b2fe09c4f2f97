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
    try {
        salvora::setNormalAttributes(file);
        FAIL();
    } catch (const salvora::Error& e) {
        EXPECT_EQ(e.number(), ENOENT);
        EXPECT_EQ(e.source(), "File system");
    }
}
