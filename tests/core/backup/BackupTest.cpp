/*
 * Tests backupDatabase end to end. Each case starts from a working database with one salary row, a
 * target folder outside the application folder, and ScriptedDialogs that record every message
 * shown and give scripted answers to questions. The cases check the result code, the exact texts
 * and icons shown, and the files left in the target. The target must hold either the earlier
 * backup or an exact copy of the working file under SecureDB5.exe, and never a second file.
 */
#include "backup/Backup.h"
#include "BackupTestSupport.h"
#include "backup/BackupFolder.h"
#include "common/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace salvora;
using namespace salvora::backup;
using namespace salvora::backup::test;
namespace fs = std::filesystem;

namespace {

class BackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        data::test::createWorkingDatabase(m_app);
        addSalaryRow(m_app.files(), "ALI BIN ABU", 150000);
        m_target = m_outside.path() / "usb";
        fs::create_directories(m_target);
        // The working file's bytes before any backup. They are compared with the copy, and with
        // the working file afterwards to show that the backup leaves it unchanged.
        m_working = readBytes(m_app.files().working());
    }

    std::vector<std::string> filesIn(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified, so the names are sorted before they are compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder m_app;
    // A second temporary folder, so the target never lies inside the application folder, which
    // backupDatabase refuses.
    TempFolder m_outside{};
    fs::path m_target;
    std::string m_working;
    ScriptedDialogs m_dialogs;
};

} // namespace

TEST_F(BackupTest, CopiesTheWorkingFileByteForByteUnderTheBackupName) {
    EXPECT_EQ(backupDatabase(m_app.files(), m_target, m_dialogs), BackupEnd::Done);
    EXPECT_EQ(m_dialogs.texts(),
              (std::vector<std::string>{"Are you sure you want to backup Salvora database file into " +
                                            m_target.string() + "?",
                                        "Salvora database file backup successfully completed!"}));
    EXPECT_EQ(m_dialogs.shown().back().icon, Icon::Information);
    EXPECT_EQ(filesIn(m_target), std::vector<std::string>{"SecureDB5.exe"});
    EXPECT_EQ(readBytes(m_target / "SecureDB5.exe"), m_working);
    EXPECT_EQ(readBytes(m_app.files().working()), m_working);
}

TEST_F(BackupTest, NoToTheQuestionCopiesNothing) {
    // The backup question is answered No, so that one question must be the only dialog shown.
    m_dialogs.answer(false);
    EXPECT_EQ(backupDatabase(m_app.files(), m_target, m_dialogs), BackupEnd::NotConfirmed);
    EXPECT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_TRUE(filesIn(m_target).empty());
}

TEST_F(BackupTest, NoToTheReplaceQuestionKeepsTheEarlierBackupWithoutAMessage) {
    writeBytes(m_target / "SecureDB5.exe", "earlier backup");
    // Answers are used in order: Yes to the backup question, No to the replace question.
    m_dialogs.answer(true);
    m_dialogs.answer(false);
    EXPECT_EQ(backupDatabase(m_app.files(), m_target, m_dialogs), BackupEnd::Kept);
    ASSERT_EQ(m_dialogs.shown().size(), 2u);
    EXPECT_EQ(m_dialogs.texts()[1],
              "File already exists! Do you want to replace existing file with the new database file?");
    EXPECT_EQ(readBytes(m_target / "SecureDB5.exe"), "earlier backup");
    EXPECT_EQ(filesIn(m_target), std::vector<std::string>{"SecureDB5.exe"});
}

TEST_F(BackupTest, YesToTheReplaceQuestionReplacesAReadOnlyEarlierBackup) {
    writeBytes(m_target / "SecureDB5.exe", "earlier backup");
    // The earlier backup is made read-only, and it must still be replaced.
    fs::permissions(m_target / "SecureDB5.exe", fs::perms::owner_read);
    EXPECT_EQ(backupDatabase(m_app.files(), m_target, m_dialogs), BackupEnd::Done);
    EXPECT_EQ(readBytes(m_target / "SecureDB5.exe"), m_working);
    EXPECT_EQ(filesIn(m_target), std::vector<std::string>{"SecureDB5.exe"});
}

TEST_F(BackupTest, ReadOnlyTargetFolderReportsNumberAndDescriptionAndLosesNothing) {
    writeBytes(m_target / "SecureDB5.exe", "earlier backup");
    ReadOnlyFolder readOnly(m_target);
    // Where permissions do not stop this process (on some file systems, or as root when chattr
    // failed), the case cannot be tested and is skipped.
    if (readOnly.writable())
        GTEST_SKIP() << "this file system lets the test process write into any folder";
    EXPECT_EQ(backupDatabase(m_app.files(), m_target, m_dialogs), BackupEnd::Failed);
    const auto& failure = m_dialogs.shown().back();
    EXPECT_EQ(failure.icon, Icon::Critical);
    EXPECT_TRUE(failure.text.starts_with("Error Number : ")) << failure.text;
    // The description is followed by ten blanks, then a carriage return and the fixed second line.
    EXPECT_NE(failure.text.find(std::string(10, ' ') + "\rBackup of Database File Fail!"), std::string::npos);
    // The text must not start with error number 0, so a real error number was reported.
    EXPECT_NE(failure.text.find("Error Number : 0 "), 0u) << failure.text;
    EXPECT_EQ(readBytes(m_target / "SecureDB5.exe"), "earlier backup");
    EXPECT_EQ(filesIn(m_target), std::vector<std::string>{"SecureDB5.exe"});
    EXPECT_EQ(readBytes(m_app.files().working()), m_working);
}

TEST_F(BackupTest, MissingTargetFolderFailsWithTheFailureMessage) {
    EXPECT_EQ(backupDatabase(m_app.files(), m_target / "gone", m_dialogs), BackupEnd::Failed);
    EXPECT_NE(m_dialogs.shown().back().text.find("Backup of Database File Fail!"), std::string::npos);
    // The failed backup must not create the missing folder.
    EXPECT_FALSE(fs::exists(m_target / "gone"));
}

TEST_F(BackupTest, TheApplicationFolderItselfIsRefusedBeforeAnyQuestion) {
    // The folder followed by "." is the same place and must be refused too.
    for (const auto& folder : {m_app.path(), m_app.path() / "."}) {
        ScriptedDialogs dialogs;
        EXPECT_EQ(backupDatabase(m_app.files(), folder, dialogs), BackupEnd::Refused);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, kBackupOntoAppFolder);
        EXPECT_EQ(dialogs.shown()[0].icon, Icon::Critical);
    }
    // The refusal comes before any file is touched, so no protected file appears.
    EXPECT_FALSE(fs::exists(m_app.files().protectedFile()));
    EXPECT_EQ(readBytes(m_app.files().working()), m_working);
}

TEST_F(BackupTest, AStalePartialCopyIsReplacedNotKept) {
    // A leftover .tmp from an interrupted copy must be overwritten, not left beside the finished
    // backup.
    writeBytes(m_target / "SecureDB5.exe.tmp", "left by a pulled drive");
    EXPECT_EQ(backupDatabase(m_app.files(), m_target, m_dialogs), BackupEnd::Done);
    EXPECT_EQ(filesIn(m_target), std::vector<std::string>{"SecureDB5.exe"});
}

TEST(BackupFailure, NumberDescriptionTenBlanksAndTheSecondLine) {
    // The message is the number, " - ", the description, ten blanks, "\r", and the fixed failure
    // line.
    EXPECT_EQ(backupFailure(61, "Disk full"),
              "Error Number : 61 - Disk full          \rBackup of Database File Fail!");
}
