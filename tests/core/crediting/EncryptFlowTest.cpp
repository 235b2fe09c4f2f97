/*
 * Tests the encryption screen: the field checks for the crediting date and the contribution
 * months, the refusal of some target folders, the report clock, and proceed, which checks, stages,
 * writes, copies, reports on and registers a month. ProceedTest extends the staging fixture with a
 * single 3,000.00 salary row and a session and form for AB12. It answers dialogs through
 * ScriptedDialogs and collects the report titles in m_shown. Each test then reads the dialog texts
 * in order, the ProceedEnd that tells the screen where to go, the file in the application folder
 * and in the target folder, and the rows of tbl_Encrypt, tbl_CreditLog and tbl_CreditLogLine. The
 * failure cases check that neither folder nor the log keeps anything afterwards.
 */
#include "StagingFixture.h"

#include "common/ScriptedDialogs.h"
#include "common/Sha256.h"
#include "crediting/CreditHistory.h"
#include "crediting/EncryptFlow.h"
#include "data/SchemaUpgrade.h"
#include "history/CreditLog.h"
#include "platform/Volumes.h"

#include <gtest/gtest.h>

#include <regex>

namespace salvora::crediting {
namespace {

using staging_test::Row;

TEST(CrDateCheck, FieldRules) {
    const Date today{2026, 12, 11};
    // Today is 11/12/2026. An earlier date is refused, and 09/06/2027 is the last date accepted,
    // with 10/06/2027 refused as six months ahead. 31/04/2027 and the blank mask are not dates at
    // all, while month 13 counts as Invalid.
    const struct {
        const char* text;
        CrDateCheck check;
        const char* message;
    } cases[] = {
        {"11/12/2026", CrDateCheck::Valid, ""},
        {"10/12/2026", CrDateCheck::Invalid, "later than today's date"},
        {"09/06/2027", CrDateCheck::Valid, ""},
        {"10/06/2027", CrDateCheck::Invalid, "less than 6 months"},
        {"31/04/2027", CrDateCheck::NotADate, "later than today's date"},
        {"12/13/2026", CrDateCheck::Invalid, "later than today's date"},
        {"  /  /    ", CrDateCheck::NotADate, "later than today's date"},
    };
    for (const auto& c : cases) {
        const auto outcome = checkCrDate(c.text, today);
        EXPECT_EQ(outcome.check, c.check) << c.text;
        // An empty expected message is found at position 0 of any text, so the Valid rows check
        // only the outcome.
        EXPECT_NE(outcome.message.find(c.message), std::string::npos) << c.text;
    }
    // 2028 is a leap year and 2027 is not, so only the first 29 February is a date.
    EXPECT_EQ(checkCrDate("29/02/2028", Date{2028, 1, 1}).check, CrDateCheck::Valid);
    EXPECT_EQ(checkCrDate("29/02/2027", Date{2027, 1, 1}).check, CrDateCheck::NotADate);
}

TEST(ContributionMonth, FieldRules) {
    // The flag refuses months after the crediting date's month: 01/2027 against 25/12/2026 counts
    // as future only when the flag is true. A month must be two digits, a slash and four digits,
    // so 1 /2026 and 12/26 are refused.
    EXPECT_TRUE(checkContributionMonth("12/2026", true, "25/12/2026"));
    EXPECT_EQ(checkContributionMonth("13/2026", false, "25/12/2026").message, "Invalid Contribution Month!");
    EXPECT_EQ(checkContributionMonth("1 /2026", false, "25/12/2026").message, "Invalid Contribution Month!");
    EXPECT_EQ(checkContributionMonth("12/26  ", false, "25/12/2026").message, "Invalid Contribution Month!");
    EXPECT_EQ(checkContributionMonth("01/2027", true, "25/12/2026").message,
              "Future contribution not allowed!");
    EXPECT_TRUE(checkContributionMonth("01/2027", false, "25/12/2026"));
}

TEST(TargetFolder, ApplicationFolderAndRootRefused) {
    const std::filesystem::path app = "/opt/Salvora";
    EXPECT_TRUE(isRefusedTargetFolder("/opt/Salvora", app));
    // Surrounding blanks and letter case are ignored when the text is compared with the
    // application folder.
    EXPECT_TRUE(isRefusedTargetFolder(" /OPT/salvora ", app));
    EXPECT_TRUE(isRefusedTargetFolder(salvora::defaultVolume().string(), app)); // "C:\\" or "/"
    EXPECT_FALSE(isRefusedTargetFolder("/media/usb", app));
}

TEST(ReportTime, TwelveHourClockWithAmOrPm) {
    // Hours run from 01 to 12 with a leading zero, followed by minutes and AM or PM.
    EXPECT_TRUE(std::regex_match(reportTime(), std::regex("(0[1-9]|1[0-2]):[0-5][0-9] (AM|PM)")))
        << reportTime();
}

class ProceedTest : public staging_test::StagingFixture {
protected:
    void SetUp() override {
        StagingFixture::SetUp();
        // The target lies inside the application folder but apart from it, so a copied file can be
        // told from the one written first.
        m_target = m_folder.path() / "usb";
        std::filesystem::create_directories(m_target);
        m_session.strCoCode = "AB12";
        m_session.strCoName = "ACME TRADING SDN BHD";
        m_session.strSource = "0";
        // strCoAcNo is strOriCoAcNo zero-padded to 18 digits.
        m_session.strCoAcNo = "000008881123456781";
        m_session.strOriCoAcNo = "8881123456781";
        m_session.strSVVersion = "042";
        m_session.strCoEPF = "12345678";
        m_session.strCoSocso = "123456789012";
        m_session.strCoTaxHQ = "1234567890";
        m_session.strCoTax = "987654321";
        m_session.strStateCode = "14";
        m_session.strEPFMode = "N";
        m_session.strSocsoMode = "N";
        m_session.strActEPF = "Y";
        m_session.strActSocso = "Y";
        m_session.strActTax = "Y";
        m_session.strCurDate = "11/12/2026";
        m_form.ticked = only({Category::Salary});
        m_form.crDate = "25/12/2026";
        m_form.epfMonth = m_form.socsoMonth = m_form.taxMonth = m_form.eisMonth = "12/2026";
        m_form.targetFolder = m_target.string();
        // The single salary row is 300000 sen for AHMAD BIN ALI and is the only detail of the
        // default file.
        add({"0", "MBBB", "1111111111111", "1111111111111", "AHMAD BIN ALI", "0", 300000, 0});
    }

    std::vector<history::LogEntry> log() const {
        auto db = m_db.getConnection();
        return history::readLog(db);
    }

    std::string repeatOfFirstFile() const {
        // Takes the first file's date from the first 10 characters of the current log time, so
        // both runs of a test are expected to fall on the same day.
        return "This crediting file repeats the file " + m_fileName + " written on " +
               currentLogTime().substr(0, 10) + ". Write it again?";
    }

    ProceedResult run() {
        // The crediting-date information is read from the database on each run, the report clock
        // is fixed at 09:30 AM, and the callback only records report titles.
        const EncryptContext context{m_files, m_settings, m_session, getCrdateInfo(m_db), "09:30 AM"};
        return proceed(context, m_form, m_dialogs,
                       [&](CreditReport& report) { m_shown.push_back(report.title); });
    }

    // As the batch command runs it when no report is asked for.
    ProceedResult runWithoutReports() {
        const EncryptContext context{m_files, m_settings, m_session, getCrdateInfo(m_db), "09:30 AM"};
        // The empty callback takes the path without reports.
        return proceed(context, m_form, m_dialogs, {});
    }

    std::int64_t registeredLines() const { return count("SELECT count(*) AS n FROM tbl_CreditLogLine"); }

    // The company code, V with version 042 written as 42, and the crediting date 25/12/2026
    // written as 20261225.
    const std::string m_fileName = "AB12_V42_20261225.DAT";
    // The application folder, where proceed writes the file before copying it to the target.
    data::AppFiles m_files{m_folder.path()};
    Settings m_settings;
    session::Session m_session;
    EncryptForm m_form;
    std::filesystem::path m_target;
    ScriptedDialogs m_dialogs;
    std::vector<std::string> m_shown;
};

TEST_F(ProceedTest, WritesCopiesAndPrints) {
    const auto result = run();
    EXPECT_EQ(result.end, ProceedEnd::UtilitiesMenu);
    EXPECT_TRUE(result.copied);
    // Five records: F1, A01, the single detail, Z and Y.
    EXPECT_EQ(std::filesystem::file_size(m_target / m_fileName), 5u * 160u);
    EXPECT_TRUE(std::filesystem::exists(m_folder.path() / m_fileName));
    EXPECT_EQ(m_shown, (std::vector<std::string>{"Encryption Report - Salary", "Summary of Encrypted Records",
                                                 "Letter of Payroll Instruction"}));
    EXPECT_EQ(
        m_dialogs.texts(),
        (std::vector<std::string>{
            "Do you want to copy the crediting file " + m_fileName + " into " + m_target.string() +
                " for submission to Orvane Centralised Unit?",
            "Crediting file " + m_fileName +
                " successfully created!\rPlease submit the file with Letter of Payroll Instruction & reports "
                "to Orvane Centralised Unit for Salary and Payment crediting.",
        }));
    // The staged row carries the form's crediting date.
    EXPECT_EQ(count("SELECT count(*) AS n FROM tbl_Encrypt WHERE fld_CrDate = '25/12/2026'"), 1);
}

// With no payment row at all, Proceed says there is nothing to write, whichever categories are ticked.
TEST_F(ProceedTest, AnEmptyMonthHasNoDataWhateverIsTicked) {
    m_db.runSQL("DELETE FROM tbl_Transaction");
    for (const auto& ticked : {only({Category::Salary}), only({Category::Salary, Category::Loan}),
                               only({Category::Salary, Category::Epf})}) {
        m_form.ticked = ticked;
        // A fresh ScriptedDialogs on each pass, so texts() holds only that pass's dialogs.
        m_dialogs = ScriptedDialogs();
        runWithoutReports();
        EXPECT_EQ(m_dialogs.texts(), std::vector<std::string>{"No Data to be encrypted!"});
    }
}

// A dated month of the payroll system: the staged other payments, which carry no date of their own, take
// the month's first date, as the file's records do; the staged salary lines keep their own dates.
TEST_F(ProceedTest, StagedOtherPaymentsOfADatedMonthTakeItsFirstDate) {
    m_session.strSource = "1";
    m_db.runSQL("DELETE FROM tbl_Transaction");
    add({"0", "MBBB", "1111111111111", "1111111111111", "AHMAD BIN ALI", "0", 300000, 0, "24/12/2026"});
    add({"0", "MBBB", "2222222222222", "2222222222222", "BALA", "0", 200000, 0, "28/12/2026"});
    addOther("B", "REF1", 12000);
    m_form.crDate = "24/12/2026";
    for (const auto& ticked : {only({Category::Salary}), only({Category::Salary, Category::Other})}) {
        m_form.ticked = ticked;
        EXPECT_EQ(runWithoutReports().end, ProceedEnd::UtilitiesMenu) << m_dialogs.texts().back();
        // Still one row after the second pass, so a new staging replaces the last one instead of
        // adding to it, and the salary line keeps its own 28/12/2026.
        EXPECT_EQ(count("SELECT count(*) AS n FROM tbl_Encrypt WHERE fld_AcType = '0' AND fld_CrDate = "
                        "'28/12/2026'"),
                  1);
    }
    // 24/12/2026 is the earlier of the two salary dates, and it is also the form's date here.
    EXPECT_EQ(count("SELECT count(*) AS n FROM tbl_Encrypt WHERE fld_AcType = 'B' AND fld_CrDate = "
                    "'24/12/2026'"),
              1);
}

// Without a report wanted (the batch front end without --reports) the file is written, copied and
// registered all the same.
TEST_F(ProceedTest, WithoutReportsTheFileIsWrittenCopiedAndRegistered) {
    const EncryptContext context{m_files, m_settings, m_session, getCrdateInfo(m_db), "09:30 AM"};
    const auto result = proceed(context, m_form, m_dialogs, {});
    EXPECT_EQ(result.end, ProceedEnd::UtilitiesMenu);
    EXPECT_TRUE(result.copied);
    // The same 5 × 160 bytes and one registered entry as a run with reports.
    EXPECT_EQ(std::filesystem::file_size(m_target / m_fileName), 5u * 160u);
    EXPECT_EQ(count("SELECT count(*) AS n FROM tbl_CreditLog"), 1);
}

TEST_F(ProceedTest, RefusalsInOrder) {
    // A tax row whose number is BAD; once the company account is set, it gives the Income Tax
    // no-data refusal.
    add({"5", "MBBB", "1111111111111", "BAD", "AHMAD BIN ALI", "0", 100, 0});
    m_form.ticked = only({Category::Salary, Category::Tax});
    // A single blank counts as no debiting account and sends the user back to login, before the
    // data is looked at.
    m_session.strOriCoAcNo = " ";
    EXPECT_EQ(run().end, ProceedEnd::Login);
    EXPECT_EQ(m_dialogs.texts().back(), "Company Debiting Account No is Required.\rPlease enter the Company "
                                        "Debiting Account No @ Company Profile Setup Page! ");

    m_session.strOriCoAcNo = "8881123456781";
    EXPECT_EQ(run().end, ProceedEnd::UtilitiesMenu);
    EXPECT_EQ(m_dialogs.texts().back(), "No Data to be encrypted! - Kindly check Income Tax Details");

    // No loan row exists, so there is nothing to write and the screen stays.
    m_form.ticked = only({Category::Loan});
    EXPECT_EQ(run().end, ProceedEnd::Stay);
    EXPECT_EQ(m_dialogs.texts().back(), "No Data to be encrypted!");

    m_form.ticked = only({Category::Salary});
    // A target equal to the application folder is refused.
    m_form.targetFolder = m_folder.path().string();
    EXPECT_EQ(run().end, ProceedEnd::Stay);
    EXPECT_EQ(m_dialogs.texts().back(), "Create Crediting File Failed! Can't save file into " +
                                            m_folder.path().string() +
                                            "\r\nPlease specify a different location.");

    m_form.targetFolder = m_target.string();
    // A crediting date before today ends with the focus on the date field.
    m_form.crDate = "10/12/2026";
    EXPECT_EQ(run().end, ProceedEnd::StayOnCrDate);
    EXPECT_EQ(m_dialogs.texts().back(), "Invalid Crediting Date!\rEncryption Process Fail!");
    // No report is shown for any refusal, and each refusal produced exactly one of the five
    // dialogs.
    EXPECT_TRUE(m_shown.empty());
    EXPECT_EQ(m_dialogs.shown().size(), 5u);
}

// The checks run beside the staging; a month they refuse leaves the last staging as it was.
TEST_F(ProceedTest, AMonthTheChecksRefuseIsNotStaged) {
    const std::pair<const char*, const char*> refusals[] = {
        {"a tax number of three letters",
         "UPDATE tbl_Transaction SET fld_TxnAcNo = 'BAD' WHERE fld_AcType = '5'"},
        {"a tax payment without an amount",
         "UPDATE tbl_Transaction SET fld_Amount1 = NULL WHERE fld_AcType = '5'"},
    };
    const auto staged = [&] {
        return count(
            "SELECT count(*) AS n FROM tbl_Encrypt WHERE fld_AcType = '0' AND fld_CrDate = '25/12/2026'");
    };
    // A first good run stages the salary row that the refused runs must leave alone.
    ASSERT_TRUE(run().copied);
    ASSERT_EQ(staged(), 1);
    // Rows without an amount come from a file written before the database refused them.
    data::dropAmountGuards(connection());
    add({"5", "MBBB", "1111111111111", "00001234567890", "AHMAD BIN ALI", "0", 100, 0});
    m_form.ticked = only({Category::Salary, Category::Tax});
    for (const auto& [what, sql] : refusals) {
        // Each pass first restores a valid tax row, so only the fault under test is present.
        m_db.runSQL("UPDATE tbl_Transaction SET fld_TxnAcNo = '00001234567890', fld_Amount1 = 100 "
                    "WHERE fld_AcType = '5'");
        m_db.runSQL(sql);
        m_dialogs.clear();
        EXPECT_FALSE(run().copied) << what;
        EXPECT_EQ(m_dialogs.shown().size(), 1u) << what;
        // The whole table still holds only the first run's row, so the refused staging left
        // nothing behind.
        EXPECT_EQ(count("SELECT count(*) AS n FROM tbl_Encrypt"), 1) << what;
        EXPECT_EQ(staged(), 1) << what;
    }
}

// The SOCSO and EIS ceilings are those of the contribution months chosen: 133.90 and 23.80 from October
// 2024, 111.40 and 19.80 the month before.
TEST_F(ProceedTest, CeilingsOfTheContributionMonths) {
    // SOCSO is 10415 + 2975 = 13390 sen and EIS is 1190 + 1190 = 2380 sen, exactly the ceilings
    // from October 2024. With 09/2024 the lower ceilings of 111.40 and 19.80 apply and the rows
    // are refused.
    add({"4", "MBBB", "1111111111111", "850615105123", "AHMAD BIN ALI", "0", 10415, 2975});
    add({"A", "MBBB", "1111111111111", "850615105123", "AHMAD BIN ALI", "0", 1190, 1190});
    m_form.ticked = only({Category::Salary, Category::Socso, Category::Eis});
    m_form.socsoMonth = "09/2024";
    m_form.eisMonth = "10/2024";
    EXPECT_EQ(run().end, ProceedEnd::UtilitiesMenu);
    EXPECT_EQ(m_dialogs.texts(),
              std::vector<std::string>{"No Data to be encrypted! - Kindly check SOCSO Details"});

    m_dialogs.clear();
    m_form.socsoMonth = "10/2024";
    m_form.eisMonth = "09/2024";
    run();
    EXPECT_EQ(m_dialogs.texts(),
              std::vector<std::string>{"No Data to be encrypted! - Kindly check EIS Details"});

    m_dialogs.clear();
    // The file is written only when both months are 10/2024.
    m_form.eisMonth = "10/2024";
    EXPECT_TRUE(run().copied);
}

TEST_F(ProceedTest, NoToTheCopyStillPrintsTheLetter) {
    // Declines the copy question.
    m_dialogs.answer(false);
    const auto result = run();
    EXPECT_EQ(result.end, ProceedEnd::UtilitiesMenu);
    EXPECT_FALSE(result.copied);
    EXPECT_EQ(m_dialogs.texts().back(), "Creation of Crediting File Failed! Please try again.");
    EXPECT_EQ(m_shown.back(), "Letter of Payroll Instruction");
    // The file remains in the application folder only.
    EXPECT_FALSE(std::filesystem::exists(m_target / m_fileName));
    EXPECT_TRUE(std::filesystem::exists(m_folder.path() / m_fileName));
}

// The letter is made after the copy; when it cannot be made its message is shown and the screen stays,
// with the file copied and registered.
TEST_F(ProceedTest, ALetterThatCannotBeMadeKeepsTheScreen) {
    const EncryptContext context{m_files, m_settings, m_session, getCrdateInfo(m_db), "09:30 AM"};
    const auto result = proceed(context, m_form, m_dialogs, [&](CreditReport& report) {
        m_shown.push_back(report.title);
        // Dropping tbl_Identity while the summary is shown makes the letter fail afterwards.
        if (report.title == "Summary of Encrypted Records")
            m_db.runSQL("DROP TABLE tbl_Identity");
    });
    EXPECT_EQ(result.end, ProceedEnd::Stay);
    EXPECT_TRUE(result.copied);
    EXPECT_EQ(m_shown,
              (std::vector<std::string>{"Encryption Report - Salary", "Summary of Encrypted Records"}));
    const auto texts = m_dialogs.texts();
    // The copy question, the success message, and then the letter's error; the log still gets its
    // entry.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1].rfind("Crediting file " + m_fileName + " successfully created!", 0), 0u) << texts[1];
    EXPECT_EQ(texts[2].rfind("Error Modules-CreateCompRec: ", 0), 0u) << texts[2];
    EXPECT_TRUE(std::filesystem::exists(m_target / m_fileName));
    EXPECT_EQ(log().size(), 1u);
}

// A run-time error in the checks before the staging is shown behind its routine's name and ends Proceed
// with the screen open: a month whose numbers were not checked is never written.
TEST_F(ProceedTest, AnErrorInThePreChecksWritesNothing) {
    add({"5", "MBBB", "1111111111111", "00001234567890", "AHMAD BIN ALI", "0", 100, 0});
    m_form.ticked = only({Category::Salary, Category::Tax});
    // The renamed column makes validateBefEncrypt fail before any staging.
    m_db.runSQL("ALTER TABLE tbl_Transaction RENAME COLUMN fld_TxnAcNo TO fld_TxnAcNoGone");
    const auto result = run();
    EXPECT_EQ(result.end, ProceedEnd::Stay);
    ASSERT_FALSE(m_dialogs.texts().empty());
    // The two spaces after "in" are part of the expected text.
    EXPECT_EQ(m_dialogs.texts()[0].rfind("Error in  frmEncrypt-function validateBefEncrypt: ", 0), 0u)
        << m_dialogs.texts()[0];
    EXPECT_TRUE(m_shown.empty());
    EXPECT_FALSE(std::filesystem::exists(m_folder.path() / m_fileName));
    EXPECT_TRUE(std::filesystem::is_empty(m_target));
}

TEST_F(ProceedTest, FailedCopyRemovesTheFileAndLeavesNothingInTheTarget) {
    // gone is never created, so the copy into it fails.
    m_form.targetFolder = (m_target / "gone").string();
    m_form.ticked = only({Category::Salary, Category::Epf});
    m_session.strEPFMode = "Y";
    const auto result = run();
    EXPECT_FALSE(result.copied);
    const auto texts = m_dialogs.texts();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[1].rfind("Error Number : ", 0), 0u) << texts[1];
    EXPECT_NE(texts[1].find("          \rBackup of Encrypted File Fail!"), std::string::npos);
    // The EPF notice is expected here because EPF is ticked and the EPF mode is Y.
    EXPECT_EQ(texts[2],
              "Please note that a test file will be generated to EPF/SOCSO for verification. Kindly "
              "proceed to make payment to EPF/SOCSO manually this month.");
    // The file in the application folder is removed as well, and the target stays empty.
    EXPECT_FALSE(std::filesystem::exists(m_folder.path() / m_fileName));
    EXPECT_TRUE(std::filesystem::is_empty(m_target));
}

TEST_F(ProceedTest, RunTimeErrorOfTheWriterIsFollowedByTheDateRefusal) {
    // A folder under the file's name: the file cannot be written.
    std::filesystem::create_directories(m_folder.path() / m_fileName / "held");
    const auto result = run();
    EXPECT_EQ(result.end, ProceedEnd::StayOnCrDate);
    const auto texts = m_dialogs.texts();
    ASSERT_EQ(texts.size(), 2u);
    // The writer's error is followed by the date refusal, and the run ends with the focus on the
    // date field.
    EXPECT_EQ(texts[0].rfind("Error frmEncrypt-encrypts: ", 0), 0u) << texts[0];
    EXPECT_EQ(texts[1], "Invalid Crediting Date!\rEncryption Process Fail!");
    EXPECT_TRUE(m_shown.empty());
    EXPECT_TRUE(std::filesystem::is_empty(m_target));
}

TEST_F(ProceedTest, AccountRefusalKeepsTheScreenOnTheDate) {
    // A 16-digit ORVB account starting with 99 fails the prepaid card check; that message is the
    // only dialog and no file is written.
    add({"0", "ORVB", "9912341234567890", "9912341234567890", "BALA", "0", 1000, 0});
    const auto result = run();
    EXPECT_EQ(result.end, ProceedEnd::StayOnCrDate);
    EXPECT_EQ(m_dialogs.texts(),
              std::vector<std::string>{"Invalid Orvane Prepaid Card Account No.: 9912341234567890"});
    EXPECT_FALSE(std::filesystem::exists(m_folder.path() / m_fileName));
}

TEST_F(ProceedTest, CreditingDatesThatCannotBeReadAreShownAndLeaveTheDateEditable) {
    m_db.runSQL("DROP TABLE tbl_Transaction");
    // With tbl_Transaction gone, getCrdateInfo fails. encryptDefaults shows a critical message,
    // leaves the range empty, makes the date editable and proposes the session date.
    const auto defaults = encryptDefaults(m_db, m_session, m_dialogs);
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].icon, Icon::Critical);
    EXPECT_EQ(m_dialogs.texts()[0].rfind("Error Modules-getCrdateInfo: ", 0), 0u) << m_dialogs.texts()[0];
    EXPECT_TRUE(defaults.range.minCrDate.empty());
    EXPECT_TRUE(defaults.crDateEditable);
    EXPECT_EQ(defaults.crDate, "11/12/2026");
}

TEST_F(ProceedTest, TwoMonthsAreRegisteredAndARepeatIsAskedNoByDefault) {
    ASSERT_TRUE(run().copied);
    auto entries = log();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].fileName, m_fileName);
    EXPECT_EQ(entries[0].crDate, "25/12/2026");
    EXPECT_EQ(entries[0].categories, "SALARY");
    EXPECT_EQ(entries[0].recCount, 1);
    EXPECT_EQ(entries[0].totalAmount, Money::fromSen(300000));
    // The registered digest is the one of the file in the target folder.
    const auto written = data::test::readBytes(m_target / m_fileName);
    EXPECT_EQ(entries[0].fileSha256, sha256Hex(written));
    {
        auto db = m_db.getConnection();
        const auto lines = history::entryLines(db, entries[0].logNo);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].empName, "AHMAD BIN ALI");
        EXPECT_EQ(lines[0].crDate, "25/12/2026");
    }

    const struct {
        const char* crDate;
        const char* file;
    } repeats[] = {{"25/12/2026", "AB12_V42_20261225.DAT"}, {"05/01/2027", "AB12_V42_20270105.DAT"}};
    // The same crediting date and 05/01/2027 both count as a repeat of the first file. Declined,
    // neither writes a file, shows a report or registers an entry, and the target file keeps its
    // bytes.
    for (const auto& repeat : repeats) {
        m_dialogs.clear();
        m_shown.clear();
        m_dialogs.answer(false);
        m_form.crDate = repeat.crDate;
        EXPECT_EQ(run().end, ProceedEnd::Stay) << repeat.crDate;
        EXPECT_EQ(m_dialogs.texts(), std::vector<std::string>{repeatOfFirstFile()}) << repeat.crDate;
        EXPECT_TRUE(m_shown.empty());
        EXPECT_EQ(log().size(), 1u);
    }
    EXPECT_EQ(data::test::readBytes(m_target / m_fileName), written);
    EXPECT_FALSE(std::filesystem::exists(m_target / "AB12_V42_20270105.DAT"));

    m_dialogs.clear();
    // With 25/01/2027 the first dialog is the copy question, so no repeat question is asked.
    m_form.crDate = "25/01/2027";
    ASSERT_TRUE(run().copied);
    EXPECT_EQ(
        m_dialogs.texts().front().rfind("Do you want to copy the crediting file AB12_V42_20270125.DAT", 0),
        0u);
    entries = log();
    ASSERT_EQ(entries.size(), 2u);
    // The newest entry comes first.
    EXPECT_EQ(entries[0].fileName, "AB12_V42_20270125.DAT");
    auto db = m_db.getConnection();
    // The chain of both entries still passes verifyLog.
    EXPECT_TRUE(history::verifyLog(db).intact);
}

TEST_F(ProceedTest, AChangedAccountIsReviewedBeforeAnythingIsWritten) {
    ASSERT_TRUE(run().copied);
    // The same employee row now has a different account.
    m_db.runSQL("UPDATE tbl_Transaction SET fld_OriAcNo = '2222222222222', fld_AcNo = '000002222222222222', "
                "fld_TxnAcNo = '2222222222222'");
    m_form.crDate = "25/01/2027";
    const std::string next = "AB12_V42_20270125.DAT";
    m_dialogs.clear();
    m_shown.clear();
    m_dialogs.answer(false);
    EXPECT_EQ(run().end, ProceedEnd::Stay);
    // The change review is the only dialog; it lists the account change and the salary totals of
    // both files, and declining it writes nothing and registers nothing.
    EXPECT_EQ(
        m_dialogs.texts(),
        std::vector<std::string>{"Changes since the last crediting file " + m_fileName +
                                 " (crediting date 25/12/2026):\n"
                                 "BANK ACCOUNT CHANGED: AHMAD BIN ALI (E1111): MBBB 1111111111111 -> MBBB "
                                 "2222222222222\n"
                                 "Total Salary: 3,000.00 then, 3,000.00 now"});
    EXPECT_TRUE(m_shown.empty());
    EXPECT_FALSE(std::filesystem::exists(m_folder.path() / next));
    EXPECT_FALSE(std::filesystem::exists(m_target / next));
    EXPECT_EQ(log().size(), 1u);

    m_dialogs.clear();
    m_dialogs.answer(true);
    ASSERT_TRUE(run().copied);
    // Once accepted, the review becomes a report between the summary and the letter.
    EXPECT_EQ(m_shown, (std::vector<std::string>{"Encryption Report - Salary", "Summary of Encrypted Records",
                                                 "Changes since the last crediting file",
                                                 "Letter of Payroll Instruction"}));
    EXPECT_EQ(log().size(), 2u);
}

TEST_F(ProceedTest, AFileOfTheSameNameInTheTargetIsNotReplacedUnasked) {
    // A file of the same name is already in the target.
    std::ofstream(m_target / m_fileName) << "submitted earlier";
    m_dialogs.answer(false);
    EXPECT_EQ(run().end, ProceedEnd::Stay);
    EXPECT_EQ(m_dialogs.texts(), std::vector<std::string>{repeatOfFirstFile()});
    // When the repeat is declined, the target file is kept and nothing stays in the application
    // folder.
    EXPECT_EQ(data::test::readBytes(m_target / m_fileName), "submitted earlier");
    EXPECT_FALSE(std::filesystem::exists(m_folder.path() / m_fileName));

    m_dialogs.clear();
    // With the declining answer cleared, the repeat is asked again and the target file is
    // replaced.
    ASSERT_TRUE(run().copied);
    EXPECT_EQ(m_dialogs.texts().front(), repeatOfFirstFile());
    EXPECT_NE(data::test::readBytes(m_target / m_fileName), "submitted earlier");
}

TEST_F(ProceedTest, AFileThatCannotBeRegisteredIsTakenAway) {
    // The trigger makes every insert into tbl_CreditLog fail, so the file cannot be registered.
    m_db.runSQL(
        "CREATE TRIGGER refuse BEFORE INSERT ON tbl_CreditLog BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const auto result = run();
    EXPECT_FALSE(result.copied);
    const auto texts = m_dialogs.texts();
    // The copy question and then the registration error; both copies of the file are removed
    // afterwards.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].rfind("Error frmEncrypt-CreditLog: ", 0), 0u) << texts[1];
    EXPECT_FALSE(std::filesystem::exists(m_folder.path() / m_fileName));
    EXPECT_TRUE(std::filesystem::is_empty(m_target));
    EXPECT_TRUE(log().empty());
}

// Without reports the lines are entered while the file is written; they are kept only with the entry,
// once the file is in place in both folders.
TEST_F(ProceedTest, WithoutReportsTheFileIsRegisteredWithItsLines) {
    // An EPF row of 33000 and 39000 sen for the same employee.
    add({"3", "MBBB", "1111111111111", "12345678", "AHMAD BIN ALI", "0", 33000, 39000});
    m_form.ticked = only({Category::Salary, Category::Epf});
    ASSERT_TRUE(runWithoutReports().copied);
    EXPECT_TRUE(m_shown.empty());
    const auto entries = log();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].recCount, 2);
    // 300000 + 33000 + 39000 = 372000 sen over the two records.
    EXPECT_EQ(entries[0].totalAmount, Money::fromSen(300000 + 33000 + 39000));
    EXPECT_EQ(entries[0].fileSha256, sha256Hex(data::test::readBytes(m_target / m_fileName)));
    auto db = m_db.getConnection();
    const auto lines = history::entryLines(db, entries[0].logNo);
    ASSERT_EQ(lines.size(), 2u);
    // The salary line comes first, followed by the EPF line with its second amount.
    EXPECT_EQ(lines[0].acType, "0");
    EXPECT_EQ(lines[1].amount2, Money::fromSen(39000));
    EXPECT_TRUE(history::verifyLog(db).intact);
}

TEST_F(ProceedTest, WithoutReportsNoToTheCopyKeepsNoLines) {
    m_dialogs.answer(false);
    EXPECT_FALSE(runWithoutReports().copied);
    EXPECT_EQ(m_dialogs.texts().back(), "Creation of Crediting File Failed! Please try again.");
    EXPECT_TRUE(log().empty());
    // The lines entered during the run go with the declined copy.
    EXPECT_EQ(registeredLines(), 0);
}

// The lines go in while the answers are taken: a repeat the user declines keeps none of them.
TEST_F(ProceedTest, WithoutReportsADeclinedRepeatKeepsNoLines) {
    ASSERT_TRUE(runWithoutReports().copied);
    // The first run registers its single line.
    ASSERT_EQ(registeredLines(), 1);
    m_dialogs.clear();
    m_dialogs.answer(false);
    EXPECT_EQ(runWithoutReports().end, ProceedEnd::Stay);
    EXPECT_EQ(m_dialogs.texts(), std::vector<std::string>{repeatOfFirstFile()});
    EXPECT_EQ(log().size(), 1u);
    // The declined repeat adds nothing to the first run's one line.
    EXPECT_EQ(registeredLines(), 1);
}

TEST_F(ProceedTest, WithoutReportsAFailedCopyKeepsNoLines) {
    m_form.targetFolder = (m_target / "gone").string();
    EXPECT_FALSE(runWithoutReports().copied);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(registeredLines(), 0);
}

TEST_F(ProceedTest, WithoutReportsARefusedEntryKeepsNoLinesAndTakesTheFileAway) {
    // The same refusing trigger as above, but on the path without reports.
    m_db.runSQL(
        "CREATE TRIGGER refuse BEFORE INSERT ON tbl_CreditLog BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_FALSE(runWithoutReports().copied);
    EXPECT_EQ(m_dialogs.texts().back().rfind("Error frmEncrypt-CreditLog: ", 0), 0u)
        << m_dialogs.texts().back();
    EXPECT_FALSE(std::filesystem::exists(m_folder.path() / m_fileName));
    EXPECT_TRUE(std::filesystem::is_empty(m_target));
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(registeredLines(), 0);
}

} // namespace
} // namespace salvora::crediting
