#include "CliFixture.h"

#include "crypto/PasswordHash.h"
#include "data/ClsSalvora.h"
#include "data/RecordSet.h"
#include "session/EbcPass.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace salvora::cli {
namespace {

// A company whose login password is set, so that batch commands may run.
class ImportCommand : public CliFixture {
protected:
    data::ClsSalvora database() const { return data::ClsSalvora(m_home / "SecureDB5.exe"); }
    void setSource(const char* source) {
        database().runSQL("UPDATE tbl_Identity SET fld_Source = ?", {source});
    }
    std::filesystem::path payrollFile(const std::string& lines) {
        const auto file = m_home / "SVASCII.DAT";
        std::ofstream(file, std::ios::binary) << lines;
        return file;
    }
    long long rows() const {
        return database().returnRS("SELECT count(*) AS n FROM tbl_Transaction").field("n").integer();
    }
};

// A salary record of 144 characters: each field written at its position.
std::string salaryRecord(char indicator) {
    std::string record(144, ' ');
    const auto put = [&](std::size_t position, const std::string& value) {
        record.replace(position - 1, value.size(), value);
    };
    put(1, std::string(1, indicator));
    put(2, "MBBE5140123456789");
    put(51, "E001");
    put(61, "AHMAD BIN ALI");
    put(101, "0810101145515");
    put(122, "MY1");
    put(125, "00001000000000000000");
    return record + "\r\n";
}

TEST_F(ImportCommand, UploadsWithTheScreensMessages) {
    setSource("1");
    EXPECT_EQ(salvora({"import", payrollFile(salaryRecord('S')).string()}), Success) << m_err.str();
    EXPECT_EQ(m_out.str(), "info: Are you sure you want to upload payroll data? Yes\n"
                           "info: Payroll data successfully uploaded!\n"
                           "info: Employees loaded: 1\n"
                           "info: Salary: 1 records, total 1,000.00\n"
                           "info: EPF: 0 records, total 0.00\n"
                           "info: SOCSO: 0 records, total 0.00\n"
                           "info: EIS: 0 records, total 0.00\n"
                           "info: Income Tax: 0 records, total 0.00\n"
                           "info: Loan: 0 records, total 0.00\n");
    EXPECT_EQ(rows(), 1);
    EXPECT_FALSE(std::filesystem::exists(m_home / "DBSalv5.accdb"));

    EXPECT_EQ(salvora({"import", payrollFile(salaryRecord('X')).string()}), Refused);
    EXPECT_EQ(m_err.str(), "error: Error in SVASCII.DAT! Invalid Record Indicator for MBBE 5140123456789\n"
                           "error: Payroll system data uploading failed!\n");
    EXPECT_EQ(rows(), 0);
}

// A refused password loads nothing: the month stays as it was, whether the file would have replaced it
// or, refused itself, emptied it, and a file that is not there is not looked for.
TEST_F(ImportCommand, ARefusedPasswordLeavesTheMonthAsItWas) {
    setSource("1");
    ASSERT_EQ(salvora({"import", payrollFile(salaryRecord('S')).string()}), Success) << m_err.str();
    database().runSQL("UPDATE tbl_Transaction SET fld_EmpName = 'KEPT'");
    salvora::test::setEnv("SALVORA_PASSWORD", "Pay203");
    for (const char indicator : {'S', 'X', ' '}) {
        SCOPED_TRACE(indicator);
        const auto file = indicator == ' ' ? m_root / "none.DAT" : payrollFile(salaryRecord(indicator));
        EXPECT_EQ(salvora({"import", file.string()}), Refused);
        EXPECT_EQ(m_out.str(), "");
        EXPECT_EQ(m_err.str(), "error: Invalid password! Please try again!\n");
        EXPECT_EQ(database().returnRS("SELECT fld_EmpName FROM tbl_Transaction").field("fld_EmpName").text(),
                  "KEPT");
        EXPECT_EQ(rows(), 1);
    }
}

// A previous password still in the older encoding is rewritten as a hash by the first command; the
// upload then loads after that rewrite, and both are kept.
TEST_F(ImportCommand, UploadsAfterAnOlderStoredPasswordIsRewritten) {
    setSource("1");
    database().runSQL("UPDATE tbl_Identity SET fld_Version = ?", {session::encodePassword("Pay101")});
    EXPECT_EQ(salvora({"import", payrollFile(salaryRecord('S')).string()}), Success) << m_err.str();
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(crypto::isPasswordHash(
        database().returnRS("SELECT fld_Version FROM tbl_Identity").field("fld_Version").text()));
}

TEST_F(ImportCommand, ManualDataEntryCompanyIsRefused) {
    EXPECT_EQ(salvora({"import", payrollFile(salaryRecord('S')).string()}), Refused);
    EXPECT_EQ(m_err.str(),
              "warning: This option is only available for System Type 2: Payroll System Data.\n");
}

TEST_F(ImportCommand, WithoutAFileIsAUsageError) {
    EXPECT_EQ(salvora({"import"}), UsageError);
}

} // namespace
} // namespace salvora::cli
