/*
 * Tests fileHolds, which says whether a file's bytes equal an expected string. The table places
 * changed bytes and lengths around multiples of 1 << 20: first, later and last byte changed, a
 * length exactly 1 << 20, cut at 1 << 20, and one byte short or long.
 */
#include "platform/FileBytes.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

// A file holds the bytes only when every byte and the length agree, however the length falls on the
// parts it is read in.
TEST(FileBytes, AFileHoldsExactlyItsBytes) {
    const auto folder = fs::temp_directory_path() / "salvora-tests" / "FileBytes";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const auto file = folder / "F.DAT";
    // The size is 3 * 1048576 + 17, so the last stretch after the final multiple is partial. Every
    // 4093rd byte becomes a letter; 4093 is odd and never divides 1 << 20, so content differs
    // along the whole file.
    std::string large(3 * (1 << 20) + 17, 'x');
    for (std::size_t i = 0; i < large.size(); i += 4093)
        large[i] = static_cast<char>('a' + i % 26);
    // The copy has '#' at one position. large holds only 'x' and lowercase letters, so that byte
    // always differs.
    const auto changedAt = [&large](std::size_t at) {
        auto bytes = large;
        bytes[at] = '#';
        return bytes;
    };
    const struct {
        const char* name;
        std::string written;
        std::string expected;
        bool holds;
    } cases[] = {
        {"the same", large, large, true},
        {"empty", "", "", true},
        {"a part long exactly", std::string(1 << 20, 'y'), std::string(1 << 20, 'y'), true},
        {"first byte changed", changedAt(0), large, false},
        {"a byte changed in a later part", changedAt((1 << 20) + 5), large, false},
        {"last byte changed", changedAt(large.size() - 1), large, false},
        {"cut short by a byte", large.substr(0, large.size() - 1), large, false},
        {"cut at a part's end", large.substr(0, 1 << 20), large, false},
        {"a byte longer", large + "z", large, false},
        {"longer than nothing", "z", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        salvora::test::writeBytes(file, c.written);
        EXPECT_EQ(salvora::fileHolds(file, c.expected), c.holds);
    }
    // A missing file does not hold even the empty string, so absence is not treated as empty
    // content.
    EXPECT_FALSE(salvora::fileHolds(folder / "MISSING.DAT", ""));
    fs::remove_all(folder);
}
