/*
 * Runs the check command on payroll files built field by field, and checks its report, its exit
 * code and that no transaction row is stored. CheckCommand opens the database file directly
 * through ClsSalvora to set the company's fld_Source, add rows and count tbl_Transaction rows
 * around each run. payrollFile writes SVASCII.DAT into the application folder, and record builds
 * the fixed-width lines those files are made of.
 */
#include "CliFixture.h"

#include "data/ClsSalvora.h"
#include "data/RecordSet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace salvora::cli {
namespace {

class CheckCommand : public CliFixture {
protected:
    data::ClsSalvora database() const { return data::ClsSalvora(m_home / "SecureDB5.exe"); }
    void setSource(const char* source) {
        // This updates every tbl_Identity row. Tests that call it with '1' let check run; left as
        // init wrote it, check is refused with the System Type 2 warning.
        database().runSQL("UPDATE tbl_Identity SET fld_Source = ?", {source});
    }
    std::string payrollFile(const std::string& lines) {
        const auto file = m_home / "SVASCII.DAT";
        // Binary mode keeps the "\r\n" endings that record writes unchanged on Windows.
        std::ofstream(file, std::ios::binary) << lines;
        return file.string();
    }
    long long rows() const {
        // The row count before and after a check shows that check stores nothing.
        return database().returnRS("SELECT count(*) AS n FROM tbl_Transaction").field("n").integer();
    }
};

// A record of 144 characters of the employee MBBE 5140123456789: each field written at its position.
std::string record(char indicator, const std::string& payee = {}) {
    // The 144 blanks stay wherever no field is put. Positions are 1-based: put(32, "12345")
    // overwrites characters 31 to 35 of the 0-based string.
    std::string text(144, ' ');
    const auto put = [&](std::size_t position, const std::string& value) {
        text.replace(position - 1, value.size(), value);
    };
    put(1, std::string(1, indicator));
    put(2, "MBBE5140123456789");
    put(32, payee);
    // Only salary ('S') records get a staff number, a name, an ID and a country code; other
    // indicators get "0" at position 101.
    if (indicator == 'S') {
        put(51, "E001");
        put(61, "AHMAD BIN ALI");
        put(101, "0810101145515");
        put(122, "MY1");
    } else {
        put(101, "0");
    }
    put(125, "00001000000000000000");
    return text + "\r\n";
}

TEST_F(CheckCommand, ListsEveryProblemAsCsvAndStoresNothing) {
    setSource("1");
    // This row exists before the check, so a count of 1 afterwards shows the refused check added
    // nothing.
    database().runSQL("INSERT INTO tbl_Transaction (fld_AcType, fld_AcBank, fld_OriAcNo, fld_Amount1) VALUES "
                      "('1', 'MBBE', '9', 0)");
    const std::string file = payrollFile(record('S') + record('I', "12345") + record('S'));
    EXPECT_EQ(salvora({"check", file, "--csv"}), Refused) << m_err.str();
    EXPECT_EQ(
        m_out.str(),
        "Line,Record,Indicator,Bank,Account,Employee Name,Message\n"
        "2,,I,MBBE,5140123456789,,Error in SVASCII.DAT! Invalid EIS No/Column cannot be left blank : 12345\n"
        "3,,S,MBBE,5140123456789,AHMAD BIN ALI,Duplicate Salary Account No.: MBBE5140123456789\n"
        ",,,,,,Note: The payment records were not checked against their salary records: the salary "
        "records have problems of their own.\n"
        ",,,,,,Note: The SOCSO and EIS numbers were not checked against the identification of their salary "
        "records: the checks across records found problems.\n"
        "2 problems in 3 records\n");
    EXPECT_EQ(rows(), 1);
}

TEST_F(CheckCommand, AFileThatWouldUploadExitsZero) {
    setSource("1");
    EXPECT_EQ(salvora({"check", payrollFile(record('S'))}), Success) << m_err.str();
    EXPECT_EQ(m_out.str(), "0 problems in 1 records\n");
    EXPECT_EQ(rows(), 0);
}

TEST_F(CheckCommand, ManualDataEntryCompanyIsRefusedAsByTheUpload) {
    EXPECT_EQ(salvora({"check", payrollFile(record('S'))}), Refused);
    EXPECT_EQ(m_err.str(),
              "warning: This option is only available for System Type 2: Payroll System Data.\n");
}

TEST_F(CheckCommand, UsageErrors) {
    // Each list either lacks the file, names two files, repeats --csv or passes an option check
    // does not take; args.size() labels which one failed.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"check"},
                                                 {"check", "--csv"},
                                                 {"check", "A.DAT", "B.DAT"},
                                                 {"check", "A.DAT", "--csv", "--csv"},
                                                 {"check", "A.DAT", "--pdf"}})
        EXPECT_EQ(salvora(args), UsageError) << args.size();
}

} // namespace
} // namespace salvora::cli
