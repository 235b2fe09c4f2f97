/*
 * Exercises the register of crediting files through the credit, history and changes commands:
 * months credited twice, verification of the register, review of changes since the last file, and
 * the register across backup and restore. HistoryCommands sets up one company with one employee
 * paid 300000, which history shows as 3,000.00. credit() writes into m_usb, and m_file is the name
 * today's crediting file gets. Tests count printed lines with lineCount and edit the register
 * tables directly through database() to show that history --verify notices. Every successful
 * credit adds one register entry, so the order of runs within a test matters.
 */
#include "CliFixture.h"
#include "PdfOutput.h"

#include "data/ClsSalvora.h"
#include "rules/Date.h"
#include "rules/Format.h"
#include "rules/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace salvora::cli {
namespace {

namespace fs = std::filesystem;

// Counts newline characters, so output whose every line ends in '\n' gives its number of lines;
// text without a final newline counts one line fewer.
std::size_t lineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// A company with one employee; the month is credited into `usb`.
class HistoryCommands : public CliFixture {
protected:
    void SetUp() override {
        CliFixture::SetUp();
        // Stops here if the base SetUp failed an ASSERT, since the database to update would not
        // exist.
        if (HasFatalFailure())
            return;
        // The company code AB12 set here is the prefix of the crediting file name built below.
        database().runSQL(
            "UPDATE tbl_Identity SET fld_CoCode = 'AB12', fld_CoName = 'ACME', fld_OriCoAcNo = "
            "'8881123456781', fld_CoAcNo = '000008881123456781', fld_ActEPF = 'Y', fld_EPFMode = 'N', "
            "fld_CoEPF = '12345678'");
        // fld_Amount1 is 300000, which the history listing prints as 3,000.00 for this single
        // record.
        database().runSQL(
            "INSERT INTO tbl_Transaction (fld_AcType, fld_AcBank, fld_OriAcNo, fld_AcNo, fld_TxnAcNo, "
            "fld_EmpNo, fld_EmpName, fld_ICInd, fld_IDNo, fld_WifeCode, fld_CountryCode, fld_Amount1, "
            "fld_Amount2) VALUES ('0', 'MBBB', '1111111111111', '000001111111111111', '1111111111111', "
            "'E001', 'AHMAD', '0', '800101145678', '0', 'MY', 300000, 0)");
        m_usb = m_root / "usb";
        fs::create_directories(m_usb);
        // The expected name is the company code, "_V42_" and today's date formatted by Fmt_Date,
        // the same name the credit command gives its file.
        m_file = "AB12_V42_" + Fmt_Date(getCurrentDate()) + ".DAT";
    }

    // The database as the commands leave it between runs.
    data::ClsSalvora database() const { return data::ClsSalvora(m_home / "SecureDB5.exe"); }

    // Extra options are appended after "--to m_usb"; for example, credit({"--allow-duplicate"})
    // runs "credit --to <usb> --allow-duplicate".
    int credit(std::vector<std::string> more = {}) {
        std::vector<std::string> args{"credit", "--to", m_usb.string()};
        args.insert(args.end(), more.begin(), more.end());
        return salvora(args);
    }

    fs::path m_usb;
    std::string m_file;
};

TEST_F(HistoryCommands, AMonthCreditedTwiceIsStoppedUnlessAllowed) {
    ASSERT_EQ(credit(), Success) << m_err.str();
    const std::string question = "info: This crediting file repeats the file " + m_file + " written on " +
                                 getCurrentDate() + ". Write it again?";
    // A second credit for the same month is stopped: the batch front end answers the repeat
    // question No, exits Refused and never reaches the copy question.
    EXPECT_EQ(credit(), Refused);
    EXPECT_NE(m_out.str().find(question + " No\n"), std::string::npos) << m_out.str();
    EXPECT_EQ(m_out.str().find("Do you want to copy"), std::string::npos);

    // With --allow-duplicate the same question is answered Yes, and a second register entry is
    // written.
    ASSERT_EQ(credit({"--allow-duplicate"}), Success) << m_err.str();
    EXPECT_NE(m_out.str().find(question + " Yes\n"), std::string::npos) << m_out.str();

    ASSERT_EQ(salvora({"history"}), Success) << m_err.str();
    const auto listing = m_out.str();
    EXPECT_EQ(lineCount(listing), 2u) << listing;
    // An rfind starting at position 0 matches only at the start, so this checks that the listing
    // begins with entry 2, ahead of entry 1.
    EXPECT_EQ(listing.rfind("2  ", 0), 0u) << listing;
    EXPECT_NE(listing.find(m_file + "  crediting date " + getCurrentDate() +
                           "  SALARY  records 1  amount 3,000.00"),
              std::string::npos)
        << listing;
    // While the written file is still where it was written, its state reads "in place".
    EXPECT_NE(listing.find("in place"), std::string::npos);

    ASSERT_EQ(salvora({"history", "--csv"}), Success);
    EXPECT_EQ(
        m_out.str().rfind("No.,Written,File,Crediting Date,Categories,Months,Records,Amount,Hash Total,File "
                          "State\n2,",
                          0),
        0u)
        << m_out.str();
    // One header line plus the two entries gives three lines.
    EXPECT_EQ(lineCount(m_out.str()), 3u);
}

TEST_F(HistoryCommands, VerifyCatchesAnEditAndAMissingFileIsShownAsSuch) {
    ASSERT_EQ(salvora({"history", "--verify"}), Success) << m_err.str();
    // An empty register still verifies as intact, with a count of 0.
    EXPECT_EQ(m_out.str(), "info: The register of 0 crediting files is intact.\n");
    ASSERT_EQ(credit(), Success) << m_err.str();
    ASSERT_EQ(salvora({"history", "--verify"}), Success) << m_err.str();
    EXPECT_EQ(m_out.str(), "info: The register of 1 crediting files is intact.\n");

    // Removing the crediting file from the application folder changes only its shown state to
    // "file not found"; the register still verifies, as the next edits show by breaking it.
    fs::remove(m_home / m_file);
    ASSERT_EQ(salvora({"history"}), Success);
    EXPECT_NE(m_out.str().find("file not found"), std::string::npos) << m_out.str();

    // Changing a line's amount breaks the match between the entry and its lines. Changing the
    // entry's own total afterwards is then reported as a chain digest mismatch.
    database().runSQL("UPDATE tbl_CreditLogLine SET fld_Amount1 = 3000000");
    EXPECT_EQ(salvora({"history", "--verify"}), Refused);
    EXPECT_EQ(m_err.str(), "error: The register entry 1 (" + m_file +
                               ") does not match its lines: a line was changed, added or deleted.\n");
    database().runSQL("UPDATE tbl_CreditLog SET fld_TotalAmount = 3000000");
    EXPECT_EQ(salvora({"history", "--verify"}), Refused);
    EXPECT_NE(m_err.str().find("does not match its chain digest"), std::string::npos) << m_err.str();
}

TEST_F(HistoryCommands, ChangesShowTheMonthAsItStandsWithoutWritingAFile) {
    ASSERT_EQ(salvora({"changes"}), Success) << m_err.str();
    EXPECT_EQ(m_out.str(),
              "info: Nothing to review: no crediting file is registered, or nothing changed since the "
              "last one.\n");
    ASSERT_EQ(credit(), Success) << m_err.str();
    // Moving the employee to another account after the file was written is the change the review
    // must report.
    database().runSQL(
        "UPDATE tbl_Transaction SET fld_OriAcNo = '2222222222222', fld_AcNo = '000002222222222222'");

    // A build without PDF output refuses --pdf before anything else and shows the review without it.
    if (!cli::pdfOutputAvailable()) {
        EXPECT_EQ(salvora({"changes", "--pdf", m_root.string()}), Refused);
        EXPECT_NE(m_err.str().find("not available in this build"), std::string::npos) << m_err.str();
    }
    // When PDF output exists, the review is also written as ChangesSinceLastFile.pdf into m_root;
    // otherwise the plain review is checked.
    const bool pdf = cli::pdfOutputAvailable();
    ASSERT_EQ(pdf ? salvora({"changes", "--pdf", m_root.string()}) : salvora({"changes"}), Success)
        << m_err.str();
    // Anchored at position 0, so the output must begin with the heading followed by the one
    // changed-account line.
    EXPECT_EQ(m_out.str().rfind("Changes since the last crediting file " + m_file + " (crediting date " +
                                    getCurrentDate() +
                                    "):\nBANK ACCOUNT CHANGED: AHMAD (E001): MBBB "
                                    "1111111111111 -> MBBB 2222222222222\n",
                                0),
              0u)
        << m_out.str();
    if (pdf) {
        EXPECT_GT(fs::file_size(m_root / "ChangesSinceLastFile.pdf"), 0u);
    }

    ASSERT_EQ(salvora({"changes", "--csv"}), Success);
    // Only the CSV up to the word "Total" is compared, leaving the totals line unchecked.
    EXPECT_EQ(m_out.str().substr(0, m_out.str().find("Total")),
              "Change,Staff ID,Employee Name,What,Last File,Now\n"
              "BANK ACCOUNT CHANGED,E001,AHMAD,,MBBB 1111111111111,MBBB 2222222222222\n");
    // changes writes no crediting file: m_usb still holds only the one from the first credit.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_usb), fs::directory_iterator()), 1);

    // The batch front end prints the review and answers it as its default: Cancel, for a changed
    // account; nothing is written or entered.
    EXPECT_EQ(credit({"--allow-duplicate"}), Refused);
    EXPECT_NE(m_err.str().find("warning: BANK ACCOUNT CHANGED: AHMAD (E001)"), std::string::npos)
        << m_err.str();
    EXPECT_NE(m_out.str().find("info: Cancel\n"), std::string::npos) << m_out.str();
    EXPECT_EQ(m_out.str().find("Do you want to copy"), std::string::npos) << m_out.str();
    EXPECT_EQ(std::distance(fs::directory_iterator(m_usb), fs::directory_iterator()), 1);
    ASSERT_EQ(salvora({"history"}), Success);
    // The cancelled credit added no register entry; the listing still has one line.
    EXPECT_EQ(lineCount(m_out.str()), 1u);

    // Told to accept the changes, it goes on; the new file is entered.
    EXPECT_EQ(credit({"--allow-duplicate", "--accept-changes"}), Success) << m_err.str();
    EXPECT_NE(m_out.str().find("info: Continue\n"), std::string::npos) << m_out.str();
    ASSERT_EQ(salvora({"history"}), Success);
    EXPECT_EQ(lineCount(m_out.str()), 2u);
}

TEST_F(HistoryCommands, UsageErrors) {
    EXPECT_EQ(salvora({"history", "--verify", "--csv"}), UsageError);
    // history takes no --pdf, changes needs a folder after --pdf and takes no --verify, and no
    // credit option may appear twice.
    EXPECT_EQ(salvora({"history", "--pdf", "x"}), UsageError);
    EXPECT_EQ(salvora({"changes", "--verify"}), UsageError);
    EXPECT_EQ(salvora({"changes", "--pdf"}), UsageError);
    EXPECT_EQ(credit({"--allow-duplicate", "--allow-duplicate"}), UsageError);
    EXPECT_EQ(credit({"--accept-changes", "--accept-changes"}), UsageError);
}

// The backup holds one register entry. Restoring it discards the entry from the credit made after
// the backup, and what remains verifies as a chain of one.
TEST_F(HistoryCommands, TheRegisterSurvivesBackupAndRestore) {
    ASSERT_EQ(credit(), Success) << m_err.str();
    const auto backup = m_root / "backup";
    fs::create_directories(backup);
    ASSERT_EQ(salvora({"backup", backup.string()}), Success) << m_err.str();
    ASSERT_EQ(credit({"--allow-duplicate"}), Success) << m_err.str();
    ASSERT_EQ(salvora({"restore", backup.string()}), Success) << m_err.str();
    ASSERT_EQ(salvora({"history", "--verify"}), Success) << m_err.str();
    EXPECT_EQ(m_out.str(), "info: The register of 1 crediting files is intact.\n");
}

TEST_F(HistoryCommands, ABackupFromBeforeTheRegisterRestoresAndGetsAnEmptyRegister) {
    ASSERT_EQ(credit(), Success) << m_err.str();
    const auto backup = m_root / "backup";
    fs::create_directories(backup);
    ASSERT_EQ(salvora({"backup", backup.string()}), Success) << m_err.str();
    // Dropping both register tables and setting user_version to 1 makes the backup look like a
    // file from before the register existed. After the restore the register is empty but intact,
    // and the next credit becomes its single entry.
    data::ClsSalvora(backup / "SecureDB5.exe").runSQL("DROP TABLE tbl_CreditLogLine");
    data::ClsSalvora(backup / "SecureDB5.exe").runSQL("DROP TABLE tbl_CreditLog");
    data::ClsSalvora(backup / "SecureDB5.exe").runSQL("PRAGMA user_version = 1");

    ASSERT_EQ(salvora({"restore", backup.string()}), Success) << m_err.str();
    ASSERT_EQ(salvora({"history", "--verify"}), Success) << m_err.str();
    EXPECT_EQ(m_out.str(), "info: The register of 0 crediting files is intact.\n");
    ASSERT_EQ(credit({"--allow-duplicate"}), Success) << m_err.str();
    ASSERT_EQ(salvora({"history", "--verify"}), Success) << m_err.str();
    EXPECT_EQ(m_out.str(), "info: The register of 1 crediting files is intact.\n");
}

} // namespace
} // namespace salvora::cli
