/*
 * Tests PayrollFileReader, which gives the file's lines one by one, tells the layout from the
 * first character and stops at the first line it refuses. It also tests cutRecords, which splits a
 * line into records by layout, and the Windows-1252 text helpers. Each reader test writes its
 * bytes to a temporary folder of its own and reads them back through readAll.
 */
#include "import/PayrollFileReader.h"
#include "common/Error.h"
#include "rules/Windows1252.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace salvora::payroll;

namespace {

class PayrollFileReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Joining the random seed and the test name gives each test and each run a folder of its
        // own.
        m_dir = std::filesystem::temp_directory_path() /
                ("salvora-reader-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path write(const std::string& bytes) {
        const auto path = m_dir / "SVASCII.DAT";
        // Binary mode writes CR, LF and 0x1A bytes exactly as given.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Every line the reader gives, then its refusal (empty when the file ended normally).
    std::pair<std::vector<std::string>, std::string> readAll(const std::string& bytes) {
        PayrollFileReader reader(write(bytes));
        std::vector<std::string> lines;
        std::string line;
        // nextLine returns false both at the end and at a refused line; only refusal() tells the
        // two apart.
        while (reader.nextLine(line))
            lines.push_back(line);
        return {lines, reader.refusal()};
    }

    std::filesystem::path m_dir;
};

using Lines = std::vector<std::string>;

TEST_F(PayrollFileReaderTest, LineEndsAndTheEndOfFileMark) {
    // A lone LF and a missing final line end both still end a line. Blank and space-only lines are
    // kept. Byte 0x1A ends the file, and nothing after it is read.
    EXPECT_EQ(readAll("S1\r\nS2\r\n").first, (Lines{"S1", "S2"}));
    EXPECT_EQ(readAll("S1\nS2").first, (Lines{"S1", "S2"}));
    EXPECT_EQ(readAll("S1\r\n\r\n  \r\nS2\r\n").first, (Lines{"S1", "", "  ", "S2"}));
    EXPECT_EQ(readAll("S1\r\n\x1aS2 never read\r\n").first, (Lines{"S1"}));
    EXPECT_EQ(readAll("S1\x1a").first, (Lines{"S1"}));
    EXPECT_EQ(readAll("\r\n").first, (Lines{""}));
}

TEST_F(PayrollFileReaderTest, LayoutFromTheFirstCharacterAndFilesWithoutLines) {
    // Only an uppercase 'D' as the very first byte selects Earlier; a lowercase 'd' or an empty
    // first line gives Current. hasLine is false for an empty file or one starting with 0x1A, and
    // true for a single empty line.
    EXPECT_EQ(PayrollFileReader(write("D123\r\nS1\r\n")).layout(), Layout::Earlier);
    EXPECT_EQ(PayrollFileReader(write("d123\r\n")).layout(), Layout::Current);
    EXPECT_EQ(PayrollFileReader(write("\r\nD123\r\n")).layout(), Layout::Current);
    EXPECT_FALSE(PayrollFileReader(write("")).hasLine());
    EXPECT_FALSE(PayrollFileReader(write("\x1a\r\nS1\r\n")).hasLine());
    EXPECT_TRUE(PayrollFileReader(write("\r\n")).hasLine());
}

TEST_F(PayrollFileReaderTest, LinesLongerThanTheLimitAreRefusedWithoutReadingThemWhole) {
    const std::string longest(PayrollFileReader::kMaxLineLength, 'D');
    EXPECT_EQ(readAll(longest + "\r\n").first.size(), 1u);
    const auto [lines, refusal] = readAll("S1\r\n" + longest + "DD\r\nS3\r\n");
    EXPECT_EQ(lines, (Lines{"S1"}));
    EXPECT_EQ(refusal, "Line 2 is longer than 1048576 characters.");
}

TEST_F(PayrollFileReaderTest, BytesThatAreNotTextAreRefusedWithTheirLine) {
    // The explicit length 8 keeps the NUL byte in the string.
    EXPECT_EQ(readAll(std::string("S1\r\nS\0X\r\n", 8)).second,
              "Line 2 contains a character that is not text (code 0).");
    EXPECT_EQ(readAll("S1\rS2\r\n").second, "Line 1 contains a character that is not text (code 13).");
    EXPECT_EQ(readAll("S\x81\r\n").second, "Line 1 contains a character that is not text (code 129).");
    // 0xC9 and 0x80 are both accepted, so the refusal stays empty.
    EXPECT_EQ(readAll("S\xC9\x80\r\n").second, "");
}

TEST_F(PayrollFileReaderTest, MissingFileIsAFileSystemError) {
    try {
        // The constructor itself throws, before any line is asked for.
        PayrollFileReader reader(m_dir / "gone" / "SVASCII.DAT");
        FAIL() << "no error";
    } catch (const salvora::Error& e) {
        EXPECT_EQ(e.source(), "File system");
        EXPECT_EQ(e.number(), ENOENT);
    }
}

struct CutCase {
    Layout layout;
    std::string line;
    std::vector<std::size_t> sizes;
};

TEST(CutRecords, RecordsCutFromLinesByLayout) {
    const std::string x80(80, 'X');
    // In the Current layout, a whole line is one record whatever its length, and an empty line has
    // none. In the Earlier layout, 81 or 82 characters stay one record, 83 are cut into 80 + 3,
    // and a blank remainder after full records is dropped.
    const std::vector<CutCase> cases = {
        {Layout::Current, "", {}},
        {Layout::Current, std::string(145, 'S'), {145}},
        {Layout::Current, "  ", {2}},
        {Layout::Earlier, "", {}},
        {Layout::Earlier, std::string(81, 'D'), {81}},
        {Layout::Earlier, std::string(82, 'D'), {82}},
        {Layout::Earlier, x80 + "DDD", {80, 3}},
        {Layout::Earlier, x80 + x80 + x80, {80, 80, 80}},
        {Layout::Earlier, x80 + x80 + "   ", {80, 80}},
    };
    for (const auto& c : cases) {
        std::vector<std::size_t> sizes;
        for (const auto record : cutRecords(c.line, c.layout))
            sizes.push_back(record.size());
        EXPECT_EQ(sizes, c.sizes) << c.line.size() << " characters";
    }
}

TEST(Windows1252, TextBecomesUtf8AndUpperCaseKeepsAccents) {
    // toUpper raises accented and plain letters within Windows-1252 and leaves 0xDF as it is; 0x1A
    // and 0x9D are not text, while 0xA0 is.
    EXPECT_EQ(salvora::windows1252::toUtf8("O'BRI\xC9N \x80"), "O'BRIÉN €");
    EXPECT_EQ(salvora::windows1252::toUpper("jos\xE9 \x9A\xFF \xDF"), "JOS\xC9 \x8A\x9F \xDF");
    EXPECT_FALSE(salvora::windows1252::isText(0x1A));
    EXPECT_FALSE(salvora::windows1252::isText(0x9D));
    EXPECT_TRUE(salvora::windows1252::isText(0xA0));
}

} // namespace
