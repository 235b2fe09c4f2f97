/*
 * Tests the upload's record limit and its failures over files of generated salary records, and
 * tests checkSalaryRows directly on rows. The cases show that a failed upload leaves the
 * transaction table empty, the earlier month's row included, while a refusal for the wrong company
 * type or source keeps it.
 */
#include "ImportFixture.h"

#include "data/Database.h"
#include "import/PayrollFileReader.h"
#include "import/WholeFileChecks.h"

#include <gtest/gtest.h>

namespace salvora::payroll {
namespace {

using Lines = std::vector<std::string>;

// A salary record of the current layout for an account at another bank.
std::string salaryRecord(int employee) {
    // The columns are: 'S' at 1, bank code at 2 to 5, a 13-digit account at 6 to 18, the name from
    // 61, the identification type at 101 and its number at 102 to 113. Spaces follow up to column
    // 121, then "MY0" at 122, amount1 at 125 to 134 and zeros up to 144.
    std::string record = "SMBBE" + std::to_string(5140000000000LL + employee);
    record.resize(60, ' ');
    record += "STAFF NAME";
    record.resize(100, ' ');
    // Employee i gets account 5140000000000 + i, so every record in a file has a different
    // account.
    record += "0810101145515        MY0" + std::string("0000100000") + std::string(10, '0');
    return record;
}

std::string salaries(int count) {
    std::string file;
    for (int i = 0; i < count; ++i)
        file += salaryRecord(i) + "\r\n";
    return file;
}

class PayrollUploadTest : public ImportFixture {};

TEST_F(PayrollUploadTest, AtMost9999Employees) {
    writeFile(salaries(9999));
    EXPECT_EQ(messageLines(upload(today())), Lines{"info: Payroll data successfully uploaded!"});
    EXPECT_EQ(rowCount(), 9999);

    // The 10000 records are refused whole, and rowCount 0 shows that the 9999 rows of the previous
    // upload are gone too.
    writeFile(salaries(10000));
    EXPECT_EQ(messageLines(upload(today())), (Lines{"error: You have exceed maximum records of 9999!",
                                                    "error: Payroll system data uploading failed!"}));
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(PayrollUploadTest, OverLongLineIsRefusedAndNothingStays) {
    writeFile(salaryRecord(1) + "\r\n" + std::string(PayrollFileReader::kMaxLineLength + 1, 'S') + "\r\n");
    addEarlierMonthRow();
    EXPECT_EQ(messageLines(upload(today())),
              (Lines{"error: Error in SVASCII.DAT! Line 2 is longer than 1048576 characters.",
                     "error: Payroll system data uploading failed!"}));
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(PayrollUploadTest, FileGoneBeforeUploadIsARunTimeError) {
    // writeFile is never called, so there is no file to open.
    addEarlierMonthRow();
    EXPECT_EQ(
        messageLines(upload(today())),
        (Lines{"error: Error in  frmDataMgmt-function ConvertSalary: 2 Cannot open SVASCII.DAT: No such file "
               "or directory File system",
               "error: Payroll system data uploading failed!"}));
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(PayrollUploadTest, ManualDataEntryCompaniesAreRefusedAndKeepTheirRows) {
    writeFile(salaries(1));
    addEarlierMonthRow();
    const UploadResult result = upload(today(), "0");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(messageLines(result),
              Lines{"warning: This option is only available for System Type 2: Payroll System Data."});
    EXPECT_EQ(rowCount(), 1);
}

// A database error while a record is stored ends the whole upload: the rows stored before it go too.
TEST_F(PayrollUploadTest, RunTimeErrorWhileStoringFailsTheWholeUpload) {
    // The trigger aborts the insert for employee 2's account, which is the third record; the
    // message carries the trigger's text.
    m_access.runSQL("CREATE TRIGGER refuse_third BEFORE INSERT ON tbl_Transaction "
                    "WHEN NEW.fld_OriAcNo = '5140000000002' BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
    writeFile(salaries(5));
    addEarlierMonthRow();
    EXPECT_EQ(messageLines(upload(today())),
              (Lines{"error: Error in  frmDataMgmt-function AddDataD: 19 disk says no SQLite",
                     "error: Payroll system data uploading failed!"}));
    // The two records stored before the failure are gone, along with the earlier month's row.
    EXPECT_EQ(rowCount(), 0);
}

TEST(WholeFileChecks, SameMonthComparesTheMonthOnly) {
    LoadedRows rows;
    const auto salaryOn = [&](const std::string& account, const std::string& date) {
        LoadedRow row;
        row.acType = "1";
        row.acBank = "MBBE";
        row.oriAcNo = account;
        row.crDate = date;
        // Each row's line is its 1-based position in rows.
        row.line = rows.size() + 1;
        rows.push_back(row);
    };
    // Every case with the line of its row.
    const auto problems = [&] {
        std::vector<std::pair<std::string, std::size_t>> found;
        checkSalaryRows(rows, [&](const Outcome& problem, const LoadedRow* row) {
            found.emplace_back(problem.message, row->line);
            // Returning true asks for the remaining problems as well.
            return true;
        });
        return found;
    };
    salaryOn("1", "15/01/2025");
    // The two January dates differ only in year, and no problem is raised.
    salaryOn("2", "10/01/2026");
    EXPECT_TRUE(problems().empty());
    salaryOn("3", "01/02/2026");
    // Rows 3 and 4 agree with each other but not with the January of the rows before them, and
    // both are named.
    salaryOn("4", "28/02/2026");
    EXPECT_EQ(problems(), (std::vector<std::pair<std::string, std::size_t>>{
                              {"Crediting Date must be within same month!", 3},
                              {"Crediting Date must be within same month!", 4}}));
}

} // namespace
} // namespace salvora::payroll
