/*
 * Drives the backup and restore commands through the fixture's salvora helper against a per-test
 * folder, checking the exact messages each prints, the bytes it copies and the files it leaves
 * behind. BackupCommands adds an empty usb folder under m_root as the target, after the base SetUp
 * has created the database and changed its password. Inside a test the order of calls matters: a
 * second backup finds the file the first one wrote, and restore reads what backup put there.
 */
#include "CliFixture.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace salvora::cli {
namespace {

namespace fs = std::filesystem;

class BackupCommands : public CliFixture {
protected:
    void SetUp() override {
        CliFixture::SetUp();
        // HasFatalFailure catches an ASSERT that failed in the base SetUp (init or password);
        // going on would build on a missing application folder.
        if (HasFatalFailure())
            return;
        m_usb = m_root / "usb";
        fs::create_directories(m_usb);
    }

    // The backup target sits beside m_home, not inside it, because the application folder itself
    // is refused as a target.
    fs::path m_usb;
};

TEST_F(BackupCommands, BackupThenRestorePrintTheScreensMessages) {
    ASSERT_EQ(salvora({"backup", m_usb.string()}), Success) << m_err.str();
    EXPECT_EQ(m_out.str(), "info: Are you sure you want to backup Salvora database file into " +
                               m_usb.string() +
                               "? Yes\ninfo: Salvora database file backup successfully completed!\n");
    // The backup is a byte-for-byte copy of the live database file.
    EXPECT_EQ(test::readBytes(m_usb / "SecureDB5.exe"), test::readBytes(m_home / "SecureDB5.exe"));

    ASSERT_EQ(salvora({"backup", m_usb.string()}), Success) << m_err.str();
    // The second backup into the same folder meets the file the first one wrote, so the replace
    // question is printed and the batch front end answers it Yes.
    EXPECT_NE(m_out.str().find("info: File already exists! Do you want to replace existing file with the new "
                               "database file? Yes\n"),
              std::string::npos);

    ASSERT_EQ(salvora({"restore", m_usb.string()}), Success) << m_err.str();
    // The database the restore replaced stays in the application folder under a dated name.
    const auto out = m_out.str();
    const std::string keptAs = "info: The database as it was before this restore is kept as ";
    const auto at = out.find(keptAs);
    ASSERT_NE(at, std::string::npos) << out;
    // The kept path runs from the end of the prefix to the end of the output less two characters,
    // the closing '.' and '\n'; for example, output ending in 'kept as /h/x.\n' yields /h/x.
    // pathFromUtf8 is needed because m_root holds non-ASCII characters.
    const fs::path kept = pathFromUtf8(out.substr(at + keptAs.size(), out.size() - at - keptAs.size() - 2));
    EXPECT_EQ(kept.parent_path(), m_home);
    EXPECT_TRUE(kept.filename().string().starts_with("SecureDB5.exe.before-restore-")) << kept;
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_EQ(out, "info: Are you sure you want to restore Salvora database file from " + m_usb.string() +
                       "? Yes\ninfo: Salvora database file successfully restored to the original folder! "
                       "Please note that you will be prompted to login again with the same password "
                       "during the backup process.\n" +
                       keptAs + kept.string() + ".\n");
    EXPECT_TRUE(fs::exists(m_home / "SecureDB5.exe"));
    EXPECT_FALSE(fs::exists(m_home / "DBSalv5.accdb"));
    EXPECT_FALSE(fs::exists(m_home / "DBSalv5O.accdb"));
}

TEST_F(BackupCommands, RefusalsExitOneAndLeaveTheDatabaseAsItWas) {
    const std::string before = test::readBytes(m_home / "SecureDB5.exe");
    // A file that is not a database makes restore refuse before anything is replaced.
    std::ofstream(m_usb / "SecureDB5.exe") << "not a database\n";
    EXPECT_EQ(salvora({"restore", m_usb.string()}), Refused);
    EXPECT_EQ(m_err.str(),
              "error: " + (m_usb / "SecureDB5.exe").string() +
                  " is not a Salvora database backup, or it is damaged. Nothing was restored: the "
                  "Salvora database file is unchanged.\n");
    // The application folder is refused as a backup target, and the refusal still leaves the
    // database untouched.
    EXPECT_EQ(salvora({"backup", m_home.string()}), Refused);
    EXPECT_NE(m_err.str().find("error: The Salvora application folder cannot hold a backup"),
              std::string::npos);
    EXPECT_EQ(test::readBytes(m_home / "SecureDB5.exe"), before);
    EXPECT_FALSE(fs::exists(m_home / "DBSalv5.accdb"));
}

TEST_F(BackupCommands, AFolderIsRequired) {
    EXPECT_EQ(salvora({"backup"}), UsageError);
    EXPECT_EQ(salvora({"restore", "a", "b"}), UsageError);
    // Each call clears m_err, so only the restore refusal is checked here: restore takes exactly
    // one folder.
    EXPECT_EQ(m_err.str(), "error: usage: salvora [--home DIR] restore DIR\n");
}

} // namespace
} // namespace salvora::cli
