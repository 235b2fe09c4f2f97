#include "CliFixture.h"
#include "TestFiles.h"
#include "backup/Backup.h"
#include "backup/Restore.h"
#include "common/ScriptedDialogs.h"
#include "data/AppFiles.h"
#include "data/Database.h"

#include <algorithm>

namespace salvora::cli {
namespace {

namespace fs = std::filesystem;

// A damaged or hostile database file, made from a copy of a sound one.
struct HostileFile {
    const char* name;
    void (*make)(const fs::path& file);
    const char* problem; // how the refusal says what is wrong with it
};

void runOn(const fs::path& file, const char* sql) {
    data::Database(file).executeScript(sql);
}

const HostileFile kHostileFiles[] = {
    {"FlippedBytes",
     [](const fs::path& f) {
         // 256 bytes at the start of the middle page: its header and cell pointers.
         auto bytes = test::readBytes(f);
         const std::size_t middle = bytes.size() / 2 / 4096 * 4096;
         for (std::size_t i = middle; i < middle + 256; ++i)
             bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
         test::writeBytes(f, bytes);
     },
     "it is "},
    {"Truncated",
     [](const fs::path& f) {
         const auto bytes = test::readBytes(f);
         test::writeBytes(f, bytes.substr(0, bytes.size() / 2));
     },
     "it is "},
    {"Empty", [](const fs::path& f) { test::writeBytes(f, ""); }, "it is empty"},
    {"Text", [](const fs::path& f) { test::writeBytes(f, "Salvora backup of January\r\nNothing here.\r\n"); },
     "it is not a readable database (file is not a database)"},
    {"FutureSchema", [](const fs::path& f) { runOn(f, "PRAGMA user_version = 99"); },
     "its schema is of version 99, which this Salvora"},
    {"Trigger",
     [](const fs::path& f) {
         runOn(f, "CREATE TRIGGER tr_pay AFTER INSERT ON tbl_Encrypt BEGIN UPDATE tbl_Encrypt SET "
                  "fld_AcNo = '000000001234567890' WHERE rowid = NEW.rowid; END");
     },
     "it holds a trigger tr_pay that Salvora does not make"},
    {"View", [](const fs::path& f) { runOn(f, "CREATE VIEW v_pay AS SELECT * FROM tbl_Transaction"); },
     "it holds a view v_pay that Salvora does not make"},
    {"ExtraTable", [](const fs::path& f) { runOn(f, "CREATE TABLE tbl_Payout (fld_AcNo TEXT)"); },
     "it holds a table tbl_Payout that Salvora does not make"},
    {"ChangedTable", [](const fs::path& f) { runOn(f, "ALTER TABLE tbl_Encrypt ADD COLUMN fld_Extra TEXT"); },
     "its table tbl_Encrypt differs from the one Salvora makes"},
    {"RegisterVersionWithoutItsTables", [](const fs::path& f) { runOn(f, "DROP TABLE tbl_CreditLogLine"); },
     "it lacks the table tbl_CreditLogLine of its schema"},
};

using test::namesIn;

class HostileFiles : public CliFixture, public ::testing::WithParamInterface<HostileFile> {
protected:
    void SetUp() override {
        CliFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_usb = m_root / "usb";
        fs::create_directories(m_usb);
        ASSERT_EQ(salvora({"backup", m_usb.string()}), Success) << m_err.str();
        m_goodBackup = test::readBytes(m_usb / "SecureDB5.exe");
    }

    // The hostile file, made from a copy of the sound database, at the given path.
    std::string placeHostile(const fs::path& file) {
        fs::copy_file(m_home / "SecureDB5.exe", m_root / "hostile", fs::copy_options::overwrite_existing);
        GetParam().make(m_root / "hostile");
        fs::copy_file(m_root / "hostile", file, fs::copy_options::overwrite_existing);
        return test::readBytes(file);
    }

    fs::path m_usb;
    std::string m_goodBackup;
};

TEST_P(HostileFiles, RestoreRefusesItAndTheMonthStaysAsItWas) {
    const auto month = test::readBytes(m_home / "SecureDB5.exe");
    placeHostile(m_usb / "SecureDB5.exe");

    EXPECT_EQ(salvora({"restore", m_usb.string()}), Refused);
    const std::string refusal = "error: " + (m_usb / "SecureDB5.exe").string() +
                                " is not a Salvora database backup, or it is damaged: " + GetParam().problem;
    EXPECT_TRUE(m_err.str().starts_with(refusal)) << m_err.str();
    EXPECT_NE(m_err.str().find(" Nothing was restored: the Salvora database file is unchanged.\n"),
              std::string::npos);
    EXPECT_EQ(test::readBytes(m_home / "SecureDB5.exe"), month);
    EXPECT_FALSE(fs::exists(m_home / "DBSalv5O.accdb"));
}

// Found under the database's own name at a start, the file is set aside untouched, the start stops with
// one message naming the latest backup, and init can then start afresh.
TEST_P(HostileFiles, AStartSetsItAsideAndNamesTheLatestBackup) {
    const auto hostile = placeHostile(m_home / "SecureDB5.exe");

    EXPECT_EQ(salvora({"list"}), Refused);
    const std::string refusal = "error: SecureDB5.exe in " + m_home.string() +
                                " is not a sound Salvora database: " + GetParam().problem;
    EXPECT_TRUE(m_err.str().starts_with(refusal)) << m_err.str();
    EXPECT_NE(m_err.str().find("The latest backup Salvora made is " + (m_usb / "SecureDB5.exe").string()),
              std::string::npos)
        << m_err.str();
    const auto err = m_err.str();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one message: " << err;
    const auto names = namesIn(m_home);
    const auto aside = std::find_if(names.begin(), names.end(), [](const std::string& name) {
        return name.starts_with("SecureDB5.exe.damaged-");
    });
    ASSERT_NE(aside, names.end()) << ::testing::PrintToString(names);
    EXPECT_EQ(test::readBytes(m_home / *aside), hostile);
    EXPECT_FALSE(fs::exists(m_home / "SecureDB5.exe"));
    EXPECT_FALSE(fs::exists(m_home / "DBSalv5.accdb"));
    EXPECT_EQ(test::readBytes(m_usb / "SecureDB5.exe"), m_goodBackup);

    EXPECT_EQ(salvora({"init"}), Success) << m_err.str();
}

// Damaged while in use, the database is never copied over a sound backup.
TEST_P(HostileFiles, BackupNeverReplacesASoundBackupWithIt) {
    const data::AppFiles files(m_home);
    placeHostile(files.protectedFile());
    fs::rename(files.protectedFile(), files.working());
    ScriptedDialogs dialogs;

    EXPECT_EQ(backup::backupDatabase(files, m_usb, dialogs), backup::BackupEnd::Failed);
    ASSERT_FALSE(dialogs.texts().empty());
    EXPECT_TRUE(dialogs.texts().back().starts_with(std::string("The Salvora database file is not sound: ") +
                                                   GetParam().problem))
        << dialogs.texts().back();
    EXPECT_EQ(test::readBytes(m_usb / "SecureDB5.exe"), m_goodBackup);
    EXPECT_EQ(namesIn(m_usb), std::vector<std::string>{"SecureDB5.exe"});
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFiles, ::testing::ValuesIn(kHostileFiles),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

using OutsideFiles = CliFixture;

TEST_F(OutsideFiles, ALinkInPlaceOfTheBackupIsRefused) {
    const auto usb = m_root / "usb";
    fs::create_directories(usb);
    fs::copy_file(m_home / "SecureDB5.exe", m_root / "elsewhere.db");
    std::error_code code;
    fs::create_symlink(m_root / "elsewhere.db", usb / "SecureDB5.exe", code);
    if (code)
        GTEST_SKIP() << "no symbolic links here: " << code.message();
    const auto month = test::readBytes(m_home / "SecureDB5.exe");

    EXPECT_EQ(salvora({"restore", usb.string()}), Refused);
    EXPECT_EQ(m_err.str(), "error: " + (usb / "SecureDB5.exe").string() +
                               " is not a Salvora database backup, or it is damaged: it is a link to another "
                               "file, not a file. Nothing was restored: the Salvora database file is "
                               "unchanged.\n");
    EXPECT_EQ(test::readBytes(m_home / "SecureDB5.exe"), month);
}

// Another company's backup replaces the month only when the user says so: the batch front end asks for
// --other-company.
TEST_F(OutsideFiles, AnotherCompanysBackupIsRestoredOnlyWhenToldSo) {
    const auto usb = m_root / "usb";
    fs::create_directories(usb);
    const auto setCompany = [](const fs::path& file, const char* code, const char* name) {
        data::Database(file).execute("UPDATE tbl_Identity SET fld_CoCode = ?, fld_CoName = ?", {code, name});
    };
    setCompany(m_home / "SecureDB5.exe", "A001", "ALPHA SDN BHD");
    ASSERT_EQ(salvora({"backup", usb.string()}), Success) << m_err.str();
    setCompany(usb / "SecureDB5.exe", "B002", "BETA SDN BHD");
    const auto month = test::readBytes(m_home / "SecureDB5.exe");

    EXPECT_EQ(salvora({"restore", usb.string()}), Refused);
    EXPECT_EQ(m_out.str(), "info: " + backup::restoreQuestion(usb) + " Yes\ninfo: The backup in " + usb.string() +
                               " is of the company B002 (BETA SDN BHD), not of A001 (ALPHA SDN BHD), whose "
                               "month it would replace. Restore it all the same? No\n");
    EXPECT_EQ(test::readBytes(m_home / "SecureDB5.exe"), month);

    ASSERT_EQ(salvora({"restore", usb.string(), "--other-company"}), Success) << m_err.str();
    EXPECT_NE(m_out.str().find("Restore it all the same? Yes\n"), std::string::npos) << m_out.str();
    EXPECT_EQ(salvora({"restore", "--other-company", "--other-company", usb.string()}), UsageError);
}

// A company code stored outside the rule ("../x") never names a file: the session refuses it.
TEST_F(OutsideFiles, ACompanyCodeOutsideItsRuleIsNeverUsed) {
    data::Database(m_home / "SecureDB5.exe").execute("UPDATE tbl_Identity SET fld_CoCode = '../x'");
    const auto target = m_root / "target";
    fs::create_directories(target);

    EXPECT_EQ(salvora({"credit", "--to", target.string()}), Refused);
    EXPECT_NE(m_err.str().find("The company code \"../x\" is not one to four letters and digits"),
              std::string::npos)
        << m_err.str();
    EXPECT_TRUE(fs::is_empty(target));
}

} // namespace
} // namespace salvora::cli
