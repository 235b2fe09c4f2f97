/*
 * Tests restoreDatabase end to end against a working database whose company name holds an
 * apostrophe. The cases cover: a round trip through backupDatabase; keeping the databases that
 * restores replace, at most three of them; re-arming the last processed parameter update; finding
 * a backup named in capitals; converting the oldest tbl_Salary format; and refusing bad backups, a
 * missing backup, a drive pulled mid-question and a No answer. Every refusal or failure must leave
 * the working file byte for byte as it was, with no restore copy and no parameter-update file
 * behind.
 */
#include "backup/Restore.h"
#include "BackupTestSupport.h"
#include "backup/Backup.h"
#include "common/ScriptedDialogs.h"
#include "data/Database.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace salvora;
using namespace salvora::backup;
using namespace salvora::backup::test;
namespace fs = std::filesystem;

namespace {

// The name holds an apostrophe and is longer than twenty characters; the oldest-format case
// expects its first twenty characters, ending at the O, as fld_PayRef.
const std::string kCompanyName = "SYARIKAT MAJU JAYA O'BRIEN SDN BHD";

class RestoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        data::test::createWorkingDatabase(m_app);
        data::ClsSalvora(m_app.files()).runSQL("UPDATE tbl_Identity SET fld_CoName = ?", {kCompanyName});
        m_source = m_outside.path() / "usb";
        fs::create_directories(m_source);
    }

    // The file a restore may leave in the application folder; every case checks that none remains.
    fs::path restoreCopy() const { return m_app.files().file(data::kRestoreKeepFileName); }

    // The databases kept before restores, oldest first.
    std::vector<fs::path> keptCopies() const {
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(m_app.path()))
            if (entry.path().filename().string().starts_with("SecureDB5.exe.before-restore-"))
                kept.push_back(entry.path());
        // Sorting by name gives oldest first, and the case with four restores relies on that
        // order.
        std::sort(kept.begin(), kept.end());
        return kept;
    }

    // A restore refused or failed: the working database byte for byte as before, no restore copy.
    void expectNothingChanged(const std::string& workingBefore) const {
        EXPECT_EQ(readBytes(m_app.files().working()), workingBefore);
        EXPECT_FALSE(fs::exists(restoreCopy()));
        // A refused or failed restore must not re-arm a parameter update either.
        EXPECT_FALSE(fs::exists(m_app.files().file(data::kParamUpdateFileName)));
    }

    TempFolder m_app;
    TempFolder m_outside{};
    fs::path m_source;
    ScriptedDialogs m_dialogs;
};

// The oldest format: salaries in tbl_Salary, nothing of today's tables.
void writeOldestBackup(const fs::path& file, const std::vector<std::vector<data::Value>>& rows) {
    // The file is created from scratch, so it holds only the one old table.
    data::Database db(file, data::Database::OpenMode::Create);
    db.executeScript(
        "CREATE TABLE tbl_Salary (fld_OldAcNo TEXT, fld_AcNo TEXT, fld_CrDate TEXT, fld_EmpNo TEXT, "
        "fld_EmpName TEXT, fld_Salary INTEGER)");
    for (const auto& row : rows)
        db.execute("INSERT INTO tbl_Salary VALUES (?, ?, ?, ?, ?, ?)", row);
}

} // namespace

TEST_F(RestoreTest, BackupThenRestoreBringsBackEveryTable) {
    // Two names with apostrophes, so the dump comparison also covers quoted text surviving the
    // round trip.
    addSalaryRow(m_app.files(), "ALI BIN ABU", 150000);
    addSalaryRow(m_app.files(), "SITI O'NEIL", 98765);
    const std::string atBackup = dumpTables(m_app.files().working());
    ASSERT_EQ(backupDatabase(m_app.files(), m_source, m_dialogs), BackupEnd::Done);

    // The working database is changed in three ways after the backup, so a restore that skipped
    // any table would show up in the dump.
    data::ClsSalvora(m_app.files()).runSQL("DELETE FROM tbl_Transaction");
    data::ClsSalvora(m_app.files()).runSQL("UPDATE tbl_Identity SET fld_CoName = 'CHANGED'");
    addSalaryRow(m_app.files(), "SOMEONE ELSE", 1);
    const std::string replaced = dumpTables(m_app.files().working());
    // Earlier messages are dropped so the texts hold only the restore's dialogs.
    m_dialogs.clear();

    EXPECT_EQ(restoreDatabase(m_app.files(), m_source, m_dialogs), RestoreEnd::Done);
    const auto kept = keptCopies();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(m_dialogs.texts(),
              (std::vector<std::string>{
                  "Are you sure you want to restore Salvora database file from " + m_source.string() + "?",
                  "Salvora database file successfully restored to the original folder!\r"
                  "Please note that you will be prompted to login again with the same "
                  "password during the backup process.",
                  "The database as it was before this restore is kept as " + kept[0].string() + "."}));
    // The kept copy holds the database as it was just before the restore replaced it, not as it
    // was backed up.
    EXPECT_EQ(dumpTables(kept[0]), replaced);
    EXPECT_EQ(dumpTables(m_app.files().working()), atBackup);
    EXPECT_FALSE(fs::exists(restoreCopy()));
    // Neither the intermediate files nor the protected file may remain, and the backup on the
    // source stays where it was.
    EXPECT_FALSE(fs::exists(m_app.files().compactionTarget()));
    EXPECT_FALSE(fs::exists(m_app.files().protectedFile()));
    EXPECT_TRUE(fs::exists(m_source / "SecureDB5.exe"));
}

// The restored database is in place before it is brought under its working name: a failure there is
// shown as that routine's own, and the restore still ends at the login screen.
TEST_F(RestoreTest, AFailureBringingTheDatabaseIntoPlaceStillEndsTheRestore) {
    // Once the restore has said it is done, a name that cannot even be looked at (a link to itself)
    // takes the protected name.
    struct LinkWhenDone : ScriptedDialogs {
        fs::path protectedFile;
        void show(Icon icon, const std::string& text, const std::string& title) override {
            ScriptedDialogs::show(icon, text, title);
            // The link appears just after the last success message, so it is already in place when
            // the restored database is brought under its working name.
            if (text.starts_with("The database as it was before this restore"))
                fs::create_symlink(protectedFile.filename(), protectedFile);
        }
    } dialogs;
    dialogs.protectedFile = m_app.files().protectedFile();
    std::error_code code;
    const fs::path probe = dialogs.protectedFile.parent_path() / "link-probe";
    // Making links may be denied (for instance without the needed rights on Windows); this probe
    // skips the case there.
    fs::create_symlink(probe.filename(), probe, code);
    if (code)
        GTEST_SKIP() << "no symbolic links here: " << code.message();
    fs::remove(probe);
    addSalaryRow(m_app.files(), "ALI BIN ABU", 150000);
    const std::string atBackup = dumpTables(m_app.files().working());
    ASSERT_EQ(backupDatabase(m_app.files(), m_source, m_dialogs), BackupEnd::Done);
    data::ClsSalvora(m_app.files()).runSQL("DELETE FROM tbl_Transaction");

    EXPECT_EQ(restoreDatabase(m_app.files(), m_source, dialogs), RestoreEnd::Done);
    const auto texts = dialogs.texts();
    // Four messages: the question, the success message, the note about the kept copy, and the
    // unSecureFile error.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_TRUE(texts[1].starts_with("Salvora database file successfully restored")) << texts[1];
    EXPECT_TRUE(texts[3].starts_with("Error Modules-unSecureFile: ")) << texts[3];
    // The link is removed, and the restored working file must still hold the backed-up data.
    fs::remove(m_app.files().protectedFile());
    EXPECT_EQ(dumpTables(m_app.files().working()), atBackup);
}

// A restore from the wrong folder can be undone: the month it replaced is kept, the last three times.
TEST_F(RestoreTest, EachRestoreKeepsTheDatabaseItReplacesAndTheLastThreeStay) {
    ASSERT_EQ(backupDatabase(m_app.files(), m_source, m_dialogs), BackupEnd::Done);
    std::vector<std::string> replaced;
    // Each run adds a different row and then restores the same backup, so every replaced database
    // can be told apart.
    for (int run = 1; run <= 4; ++run) {
        addSalaryRow(m_app.files(), "ENTERED AFTER BACKUP " + std::to_string(run), run);
        replaced.push_back(dumpTables(m_app.files().working()));
        ASSERT_EQ(restoreDatabase(m_app.files(), m_source, m_dialogs), RestoreEnd::Done);
    }
    const auto kept = keptCopies();
    ASSERT_EQ(kept.size(), 3u);
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(dumpTables(kept[i]), replaced[i + 1]) << kept[i];
}

TEST_F(RestoreTest, ACurrentBackupReArmsTheLastParameterUpdate) {
    // The exact bytes must come back under the update name, and the processed file must be gone.
    const std::string update = "3ZZZZ      ATEST BANK\r\n";
    writeBytes(m_app.files().file(data::kParamProcessedFileName), update);
    ASSERT_EQ(backupDatabase(m_app.files(), m_source, m_dialogs), BackupEnd::Done);

    EXPECT_EQ(restoreDatabase(m_app.files(), m_source, m_dialogs), RestoreEnd::Done);
    EXPECT_EQ(readBytes(m_app.files().file(data::kParamUpdateFileName)), update);
    EXPECT_FALSE(fs::exists(m_app.files().file(data::kParamProcessedFileName)));
}

TEST_F(RestoreTest, WithoutAProcessedUpdateNothingIsReArmed) {
    ASSERT_EQ(backupDatabase(m_app.files(), m_source, m_dialogs), BackupEnd::Done);
    EXPECT_EQ(restoreDatabase(m_app.files(), m_source, m_dialogs), RestoreEnd::Done);
    // With no processed file there is nothing to move back, so no update file may appear.
    EXPECT_FALSE(fs::exists(m_app.files().file(data::kParamUpdateFileName)));
}

TEST_F(RestoreTest, ABackupNamedInCapitalsIsFound) {
    addSalaryRow(m_app.files(), "ALI BIN ABU", 150000);
    const std::string atBackup = dumpTables(m_app.files().working());
    ASSERT_EQ(backupDatabase(m_app.files(), m_source, m_dialogs), BackupEnd::Done);
    // Renamed after the backup, so the restore must look the name up regardless of case.
    fs::rename(m_source / "SecureDB5.exe", m_source / "SECUREDB5.EXE");
    data::ClsSalvora(m_app.files()).runSQL("DELETE FROM tbl_Transaction");

    EXPECT_EQ(restoreDatabase(m_app.files(), m_source, m_dialogs), RestoreEnd::Done);
    EXPECT_EQ(dumpTables(m_app.files().working()), atBackup);
}

TEST_F(RestoreTest, OldestFormatBecomesThreeSalaryRowsAndKeepsTheRest) {
    addSalaryRow(m_app.files(), "REPLACED", 1);
    writeBytes(m_app.files().file(data::kParamProcessedFileName), "3ZZZZ      ATEST BANK\r\n");
    writeOldestBackup(m_source / "SecureDB5.exe",
                      {{"1111111111", "A1", "25/01/2020", "E001", "ALI BIN ABU", std::int64_t{150000}},
                       {"2222222222", "A2", "25/01/2020", "   ", "SITI O'NEIL", std::int64_t{98765}},
                       {"3333333333", "A3", "26/01/2020", "E'3", "TAN AH KOW", std::int64_t{0}}});
    data::ClsSalvora db(m_app.files());
    // Identity, parameter lists and passwords: every table listed before the transactions.
    auto identity = [&] {
        const std::string dump = dumpTables(m_app.files().working());
        return dump.substr(0, dump.find("[tbl_Transaction]"));
    };
    const std::string keptBefore = identity();

    EXPECT_EQ(restoreDatabase(m_app.files(), m_source, m_dialogs), RestoreEnd::Done);
    const auto texts = m_dialogs.texts();
    ASSERT_GE(texts.size(), 2u);
    // Only the start of the success message is checked; its tail is checked in the round-trip
    // case.
    EXPECT_EQ(texts[texts.size() - 2].substr(0, 38), "Salvora database file successfully res");
    EXPECT_EQ(texts.back().rfind("The database as it was before this restore is kept as ", 0), 0u);
    ASSERT_EQ(keptCopies().size(), 1u);
    EXPECT_NE(dumpTables(keptCopies()[0]).find("REPLACED"), std::string::npos);

    // The ClsSalvora object was made before the restore and is read only after it.
    auto rows = db.returnRS("SELECT * FROM tbl_Transaction ORDER BY rowid");
    ASSERT_EQ(rows.recordCount(), 3u);
    const std::vector<std::tuple<std::string, std::string, std::string, std::string, std::int64_t>> expected =
        {
            {"1111111111", "A1", "E001", "ALI BIN ABU", 150000},
            {"2222222222", "A2", "0000000000", "SITI O'NEIL", 98765},
            {"3333333333", "A3", "E'3", "TAN AH KOW", 0},
        };
    for (const auto& [oriAcNo, acNo, empNo, empName, sen] : expected) {
        EXPECT_EQ(rows.field("fld_AcType").text(), "0");
        EXPECT_EQ(rows.field("fld_AcBank").text(), "ORVB");
        EXPECT_EQ(rows.field("fld_OriAcNo").text(), oriAcNo);
        // The oldest format had one old account number; it fills both fld_OriAcNo and fld_TxnAcNo.
        EXPECT_EQ(rows.field("fld_TxnAcNo").text(), oriAcNo);
        EXPECT_EQ(rows.field("fld_AcNo").text(), acNo);
        EXPECT_EQ(rows.field("fld_EmpNo").text(), empNo);
        EXPECT_EQ(rows.field("fld_EmpName").text(), empName);
        // Columns the oldest format lacks get fixed values: no IC indicator, twelve zeros as ID,
        // MY, wife code 0, and SALARY PAYMENT.
        EXPECT_EQ(rows.field("fld_ICInd").text(), "0");
        EXPECT_EQ(rows.field("fld_IDNo").text(), "000000000000");
        EXPECT_EQ(rows.field("fld_CountryCode").text(), "MY");
        EXPECT_EQ(rows.field("fld_WifeCode").text(), "0");
        EXPECT_EQ(rows.field("fld_Amount1").money(), Money::fromSen(sen));
        EXPECT_EQ(rows.field("fld_PayDesc").text(), "SALARY PAYMENT");
        // The payment reference is the company name cut to its first twenty characters.
        EXPECT_EQ(rows.field("fld_PayRef").text(), "SYARIKAT MAJU JAYA O");
        rows.moveNext();
    }
    EXPECT_EQ(identity(), keptBefore);
    EXPECT_FALSE(fs::exists(restoreCopy()));
    // A processed parameter update written before this oldest-format restore must not be re-armed.
    EXPECT_FALSE(fs::exists(m_app.files().file(data::kParamUpdateFileName)));
}

TEST_F(RestoreTest, AConversionThatFailsPartWayChangesNothing) {
    addSalaryRow(m_app.files(), "KEPT", 100);
    writeOldestBackup(m_source / "SecureDB5.exe",
                      {{"1111111111", "A1", "25/01/2020", "E001", "ALI BIN ABU", std::int64_t{150000}},
                       {"2222222222", "A2", "25/01/2020", "E002", "NO AMOUNT", "ONE THOUSAND"}});
    const std::string before = readBytes(m_app.files().working());

    EXPECT_EQ(restoreDatabase(m_app.files(), m_source, m_dialogs), RestoreEnd::Failed);
    // The message names the routine and the error number.
    EXPECT_TRUE(m_dialogs.texts().back().starts_with("Error frmBackRest-InsertRecords Function: 13 "))
        << m_dialogs.texts().back();
    expectNothingChanged(before);
}

TEST_F(RestoreTest, NoToTheQuestionTouchesNothing) {
    ASSERT_EQ(backupDatabase(m_app.files(), m_source, m_dialogs), BackupEnd::Done);
    addSalaryRow(m_app.files(), "AFTER THE BACKUP", 5);
    const std::string before = readBytes(m_app.files().working());
    m_dialogs.clear();
    m_dialogs.answer(false);
    EXPECT_EQ(restoreDatabase(m_app.files(), m_source, m_dialogs), RestoreEnd::NotConfirmed);
    EXPECT_EQ(m_dialogs.shown().size(), 1u);
    expectNothingChanged(before);
}

namespace {

struct BadBackup {
    const char* name;
    // name becomes the test's suffix; write produces the bad backup, using the good working
    // database where needed.
    std::function<void(const fs::path& backup, const fs::path& goodDatabase)> write;
};

// A copy cut short by a pulled drive: the last page is missing, the table list is still readable.
void truncated(const fs::path& backup, const fs::path& goodDatabase) {
    const std::string bytes = readBytes(goodDatabase);
    // Drops the last 4096 bytes of an otherwise good copy.
    writeBytes(backup, bytes.substr(0, bytes.size() - 4096));
}

void otherProgram(const fs::path& backup, const fs::path&) {
    data::Database db(backup, data::Database::OpenMode::Create);
    // A valid database that has a table named tbl_Transaction but none of Salvora's other tables.
    db.executeScript("CREATE TABLE contacts (name TEXT, phone TEXT); INSERT INTO contacts VALUES ('A', '1');"
                     "CREATE TABLE tbl_Transaction (id INTEGER)");
}

void missingTable(const fs::path& backup, const fs::path& goodDatabase) {
    fs::copy_file(goodDatabase, backup);
    // A current-format copy with only tbl_Param dropped.
    data::Database(backup).execute("DROP TABLE tbl_Param");
}

class RestoreBadBackup : public RestoreTest, public ::testing::WithParamInterface<BadBackup> {};

} // namespace

TEST_P(RestoreBadBackup, IsRefusedWithAClearMessageAndTheDatabaseUntouched) {
    addSalaryRow(m_app.files(), "MUST STAY", 4200);
    writeBytes(m_app.files().file(data::kParamProcessedFileName), "3ZZZZ      ATEST BANK\r\n");
    const fs::path backup = m_source / "SecureDB5.exe";
    // The bad backup is written from the working file as it is, after the salary row was added.
    GetParam().write(backup, m_app.files().working());
    const std::string before = readBytes(m_app.files().working());

    EXPECT_EQ(restoreDatabase(m_app.files(), m_source, m_dialogs), RestoreEnd::Refused);
    // Exactly the question and one refusal are shown.
    ASSERT_EQ(m_dialogs.shown().size(), 2u);
    EXPECT_EQ(m_dialogs.shown()[1].icon, Icon::Critical);
    EXPECT_EQ(m_dialogs.shown()[1].text, notSalvoraBackup(backup));
    EXPECT_EQ(m_dialogs.shown()[1].text, backup.string() +
                                             " is not a Salvora database backup, or it is damaged.\n"
                                             "Nothing was restored: the Salvora database file is unchanged.");
    expectNothingChanged(before);
    // A refused restore must leave the processed parameter update where it was.
    EXPECT_TRUE(fs::exists(m_app.files().file(data::kParamProcessedFileName)));
}

INSTANTIATE_TEST_SUITE_P(
    Backups, RestoreBadBackup,
    ::testing::Values(BadBackup{"EmptyFile", [](const fs::path& b, const fs::path&) { writeBytes(b, ""); }},
                      BadBackup{"TextFile",
                                [](const fs::path& b, const fs::path&) {
                                    writeBytes(b, "Salvora backup of January\r\nNothing here.\r\n");
                                }},
                      BadBackup{"TruncatedDatabase", truncated},
                      BadBackup{"OtherProgramsDatabase", otherProgram},
                      BadBackup{"CurrentFormatMissingATable", missingTable}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RestoreTest, AFolderWithoutABackupIsRefused) {
    const std::string before = readBytes(m_app.files().working());
    // m_source is still empty here, so there is no backup to find.
    EXPECT_EQ(restoreDatabase(m_app.files(), m_source, m_dialogs), RestoreEnd::Refused);
    EXPECT_EQ(m_dialogs.texts().back(),
              "SecureDB5.exe was not found in " + m_source.string() +
                  ".\nNothing was restored: the Salvora database file is unchanged.");
    expectNothingChanged(before);
}

namespace {

// Answers Yes and, while the question is open, the user pulls the drive out.
class PullTheDriveDialogs : public ScriptedDialogs {
public:
    explicit PullTheDriveDialogs(fs::path folder) : m_folder(std::move(folder)) {}
    // The folder is removed before the answer is given, so the backup vanishes between the check
    // and the copy.
    bool ask(const std::string& text, const std::string& title) override {
        fs::remove_all(m_folder);
        return ScriptedDialogs::ask(text, title);
    }

private:
    fs::path m_folder;
};

} // namespace

TEST_F(RestoreTest, ASourceFolderThatVanishesAfterTheCheckChangesNothing) {
    ASSERT_EQ(backupDatabase(m_app.files(), m_source, m_dialogs), BackupEnd::Done);
    addSalaryRow(m_app.files(), "AFTER THE BACKUP", 5);
    const std::string before = readBytes(m_app.files().working());
    PullTheDriveDialogs dialogs(m_source);

    EXPECT_EQ(restoreDatabase(m_app.files(), m_source, dialogs), RestoreEnd::Refused);
    // The same not-found message as for a folder that never held a backup.
    EXPECT_EQ(dialogs.texts().back(), backupNotFound(m_source));
    EXPECT_EQ(dialogs.shown().back().icon, Icon::Critical);
    expectNothingChanged(before);
}

TEST_F(RestoreTest, AnEarlierRestoreCopyIsReplacedAndNeverRemains) {
    ASSERT_EQ(backupDatabase(m_app.files(), m_source, m_dialogs), BackupEnd::Done);
    writeBytes(restoreCopy(), "left by an earlier run");
    // A read-only leftover from an earlier run must still be replaced, and none may remain
    // afterwards.
    fs::permissions(restoreCopy(), fs::perms::owner_read);
    EXPECT_EQ(restoreDatabase(m_app.files(), m_source, m_dialogs), RestoreEnd::Done);
    EXPECT_FALSE(fs::exists(restoreCopy()));
}
