/*
 * Exercises the renames between the working database file and its protected name, database
 * compaction, and file-size reporting, each test in a fresh temporary folder. The fixture owns a
 * TempFolder and the AppFiles paths taken from it. Its helpers test existence and the owner write
 * bit, strip write bits, and read or set the company name by opening a new ClsSalvora on the
 * current working file. Tests lay files down as raw bytes or with createWorkingDatabase, call
 * secureFile, unSecureFile or compactDatabase, then check which names exist, their bytes and
 * whether they are writable, and error paths pass a ScriptedDialogs and compare the texts it
 * recorded.
 */
#include "data/FileProtection.h"
#include "DataTestSupport.h"
#include "common/ScriptedDialogs.h"
#include "data/ClsSalvora.h"

#include <fstream>
#include <regex>

using namespace salvora::data;
using salvora::data::test::readBytes;
using salvora::data::test::TempFolder;
using salvora::data::test::writeBytes;
namespace fs = std::filesystem;

namespace {

class FileProtectionTest : public ::testing::Test {
protected:
    bool exists(const fs::path& file) const { return fs::exists(file); }
    // Only the owner bit is read, so a file writable by group or others alone still counts as not
    // writable here.
    bool writable(const fs::path& file) const {
        return (fs::status(file).permissions() & fs::perms::owner_write) != fs::perms::none;
    }
    // All three write bits go in one call with perm_options::remove, so read and execute bits keep
    // whatever they had.
    void makeReadOnly(const fs::path& file) const {
        fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    // A new ClsSalvora is opened on each call, so the name comes from whichever file holds the
    // working name at that moment.
    std::string coName() const {
        return ClsSalvora(m_files).returnRS("SELECT fld_CoName FROM tbl_Identity").field("fld_CoName").text();
    }
    void setCoName(const std::string& name) const {
        ClsSalvora(m_files).runSQL("UPDATE tbl_Identity SET fld_CoName = ?", {name});
    }

    TempFolder m_folder;
    // Members are initialised in declaration order, so m_folder is built before files() is called
    // on it; declaring m_files first would call files() on a folder not yet built.
    AppFiles m_files = m_folder.files();
};

} // namespace

// Identical bytes after the call show the protected file was moved to the working name, not
// rebuilt.
TEST_F(FileProtectionTest, OnlyProtectedFileBecomesTheWorkingFileUnchanged) {
    writeBytes(m_files.protectedFile(), "database bytes");
    unSecureFile(m_files);
    EXPECT_FALSE(exists(m_files.protectedFile()));
    EXPECT_EQ(readBytes(m_files.working()), "database bytes");
}

// The protected file's missing write bits are not carried over, so the working file can be changed
// after unsecuring.
TEST_F(FileProtectionTest, ReadOnlyProtectedFileGivesAWritableWorkingFile) {
    writeBytes(m_files.protectedFile(), "protected");
    makeReadOnly(m_files.protectedFile());
    unSecureFile(m_files);
    EXPECT_FALSE(exists(m_files.protectedFile()));
    EXPECT_TRUE(writable(m_files.working()));
}

TEST_F(FileProtectionTest, WithNeitherFileNothingHappensAndTheFirstAccessFails) {
    unSecureFile(m_files);
    secureFile(m_files);
    EXPECT_TRUE(fs::is_empty(m_folder.path()));
    // With no file present the open throws instead of creating a database, which the empty-folder
    // check below confirms.
    EXPECT_THROW(ClsSalvora(m_files).returnRS("SELECT * FROM tbl_Identity"), salvora::Error);
    EXPECT_FALSE(compactDatabase(m_files));
    EXPECT_TRUE(fs::is_empty(m_folder.path()));
}

TEST_F(FileProtectionTest, SecureMovesAReadOnlyWorkingFileToTheProtectedName) {
    writeBytes(m_files.working(), "working");
    makeReadOnly(m_files.working());
    secureFile(m_files);
    EXPECT_FALSE(exists(m_files.working()));
    EXPECT_EQ(readBytes(m_files.protectedFile()), "working");
    EXPECT_TRUE(writable(m_files.protectedFile()));
}

// A protected file beside the working one may be the only readable copy: the next start decides.
TEST_F(FileProtectionTest, SecureNeverWritesOverAProtectedFile) {
    writeBytes(m_files.working(), "working");
    writeBytes(m_files.protectedFile(), "protected");
    // Both names exist, so secureFile leaves both files untouched.
    secureFile(m_files);
    EXPECT_EQ(readBytes(m_files.working()), "working");
    EXPECT_EQ(readBytes(m_files.protectedFile()), "protected");
}

// A failed move is shown with the system's own number and text and the source "File system".
void expectSystemsForm(const std::string& text, const std::string& prefix) {
    // The prefix must be followed directly by a number with no leading zero and then a space:
    // prefix plus "5 " passes, prefix plus "05 " fails. The last twelve characters must be exactly
    // " File system".
    EXPECT_TRUE(std::regex_search(text, std::regex("^" + prefix + "[1-9][0-9]* "))) << text;
    EXPECT_EQ(text.substr(text.size() - 12), " File system") << text;
}

#ifdef _WIN32
// Windows does not move a file that another program holds open: the move fails and the file stays.
TEST_F(FileProtectionTest, FileErrorsAreReportedInTheSystemsForm) {
    salvora::data::test::createWorkingDatabase(m_folder);
    salvora::ScriptedDialogs dialogs;
    {
        std::ifstream held(m_files.working(), std::ios::binary);
        // The held stream keeps the working file open, so this secure fails and reports one
        // message; closing the stream at the brace lets the retry below succeed.
        EXPECT_FALSE(secureFile(m_files, dialogs));
    }
    EXPECT_TRUE(exists(m_files.working()));
    // ASSERT because the unsecure half needs the file already under its protected name.
    ASSERT_TRUE(secureFile(m_files, dialogs));
    {
        std::ifstream held(m_files.protectedFile(), std::ios::binary);
        EXPECT_FALSE(unSecureFile(m_files, dialogs));
    }
    EXPECT_TRUE(exists(m_files.protectedFile()));
    // One message per failed call, in call order: the secure failure first, then the unsecure one.
    ASSERT_EQ(dialogs.texts().size(), 2u);
    expectSystemsForm(dialogs.texts()[0], "Error Modules-SecureFile: ");
    expectSystemsForm(dialogs.texts()[1], "Error Modules-unSecureFile: ");
}
#else
TEST_F(FileProtectionTest, FileErrorsAreReportedInTheSystemsForm) {
    // The 300-character name component is too long for the file system, so every operation on
    // these paths fails.
    const AppFiles unreachable(m_folder.path() / std::string(300, 'x')); // longer than a name may be
    salvora::ScriptedDialogs dialogs;
    EXPECT_FALSE(secureFile(unreachable, dialogs));
    // Unlike the empty-folder case, an unreachable path makes unSecureFile report a message.
    EXPECT_FALSE(unSecureFile(unreachable, dialogs));
    ASSERT_EQ(dialogs.texts().size(), 2u);
    expectSystemsForm(dialogs.texts()[0], "Error Modules-SecureFile: ");
    // rfind at position 0 is a starts-with test; here the number must be ENAMETOOLONG itself.
    EXPECT_EQ(dialogs.texts()[0].rfind("Error Modules-SecureFile: " + std::to_string(ENAMETOOLONG) + " ", 0),
              0u);
    expectSystemsForm(dialogs.texts()[1], "Error Modules-unSecureFile: ");
}
#endif

TEST_F(FileProtectionTest, CompactionShrinksKeepsTheDataAndLeavesNoTemp) {
    // 200 rows of 2000 bytes each, deleted again, leave about 400000 bytes of free space for
    // compaction to drop.
    salvora::data::test::createWorkingDatabase(m_folder);
    const ClsSalvora db(m_files);
    for (int i = 0; i < 200; ++i)
        db.runSQL("INSERT INTO tbl_Transaction (fld_EmpName, fld_Amount1) VALUES (?, 0)",
                  {std::string(2000, 'X')});
    db.runSQL("DELETE FROM tbl_Transaction");
    setCoName("ACME SDN BHD");
    const auto before = getFileSize(m_files.working());
    secureFile(m_files);
    // Compaction starts from a read-only protected file and no working file, and must end with a
    // writable working file, no protected file and no compaction target.
    makeReadOnly(m_files.protectedFile());

    EXPECT_TRUE(compactDatabase(m_files));
    EXPECT_FALSE(exists(m_files.compactionTarget()));
    EXPECT_FALSE(exists(m_files.protectedFile()));
    EXPECT_TRUE(writable(m_files.working()));
    EXPECT_LT(getFileSize(m_files.working()), before);
    EXPECT_EQ(coName(), "ACME SDN BHD");
}

TEST_F(FileProtectionTest, ReadOnlyWorkingFileIsMadeWritableByCompaction) {
    salvora::data::test::createWorkingDatabase(m_folder);
    makeReadOnly(m_files.working());
    EXPECT_TRUE(compactDatabase(m_files));
    EXPECT_TRUE(writable(m_files.working()));
    // Setting the name writes to the file, which would fail if compaction had left it read-only.
    setCoName("WRITABLE");
    EXPECT_EQ(coName(), "WRITABLE");
}

TEST_F(FileProtectionTest, CompactionInterruptedBeforeTheRenameLeavesTheWorkingFileInUse) {
    salvora::data::test::createWorkingDatabase(m_folder);
    setCoName("BEFORE");
    // A run stopped between the compacted copy and the rename leaves both files behind.
    fs::copy_file(m_files.working(), m_files.compactionTarget());
    // The stale copy holds BEFORE while the working file holds AFTER, so compaction must discard
    // the leftover copy, not adopt it.
    setCoName("AFTER");
    EXPECT_EQ(coName(), "AFTER");

    EXPECT_TRUE(compactDatabase(m_files));
    EXPECT_FALSE(exists(m_files.compactionTarget()));
    EXPECT_EQ(coName(), "AFTER");
}

TEST_F(FileProtectionTest, FailedCompactionLeavesTheWorkingFileAsItWas) {
    salvora::data::test::createWorkingDatabase(m_folder);
    const auto original = readBytes(m_files.working());
    // A non-empty directory under the compaction target's name cannot be replaced by a file,
    // forcing the compaction to fail.
    fs::create_directory(m_files.compactionTarget());
    writeBytes(m_files.compactionTarget() / "blocker", "x");
    EXPECT_FALSE(compactDatabase(m_files));
    EXPECT_EQ(readBytes(m_files.working()), original);
    // The database still opens afterwards and reads the empty company name it was created with.
    EXPECT_EQ(coName(), "");
}

TEST_F(FileProtectionTest, CompactionOfAFileThatIsNotADatabaseFails) {
    writeBytes(m_files.working(), std::string(4096, 'x'));
    EXPECT_FALSE(compactDatabase(m_files));
    EXPECT_EQ(readBytes(m_files.working()), std::string(4096, 'x'));
    EXPECT_FALSE(exists(m_files.compactionTarget()));
}

TEST_F(FileProtectionTest, FileSizeAndItsErrorForm) {
    writeBytes(m_files.working(), std::string(1234, 'x'));
    EXPECT_EQ(getFileSize(m_files.working()), 1234u);
    salvora::ScriptedDialogs dialogs;
    // A missing file gives size 0 and one message instead of throwing.
    EXPECT_EQ(getFileSize(m_files.protectedFile(), dialogs), 0u);
    ASSERT_EQ(dialogs.texts().size(), 1u);
    // Unlike the move errors, the number follows the prefix with no colon, and the message names
    // the file by its bare name, not its full path.
    EXPECT_EQ(dialogs.texts()[0], "Error Modules-getFileSize " + std::to_string(ENOENT) +
                                      " No such file or directory: SecureDB5.exe File system");
}
