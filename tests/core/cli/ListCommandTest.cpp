#include "CliFixture.h"
#include "data/ClsSalvora.h"
#include "data/RecordSet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace salvora::cli {
namespace {

class ListCommand : public CliFixture {
protected:
    void addRow(const std::string& type, const std::string& acNo, const std::string& name,
                std::int64_t amount1, std::int64_t amount2 = 0) {
        data::ClsSalvora(m_home / "SecureDB5.exe")
            .runSQL(
                "INSERT INTO tbl_Transaction(fld_AcType, fld_AcBank, fld_OriAcNo, fld_TxnAcNo, fld_EmpName, "
                "fld_Amount1, fld_Amount2) VALUES (?, 'ORVB', ?, ?, ?, ?, ?)",
                {type, acNo, acNo, name, amount1, amount2});
    }
};

TEST_F(ListCommand, PrintsEveryEmployeeInNameOrderWithTheTotals) {
    addRow("0", "4562123456787", "ZAINAL", 150000);
    addRow("0", "1230123456783", "ALI, \"AL\"", 300000);
    addRow("3", "1230123456783", "ALI, \"AL\"", 33000, 39000);
    for (int i = 0; i < 10; ++i)
        addRow("1", std::to_string(5000 + i), "MUTHU " + std::to_string(i), 100);
    ASSERT_EQ(salvora({"list"}), Success) << m_err.str();
    const std::string text = m_out.str();
    EXPECT_NE(text.find("  1 ALI, \"AL\""), std::string::npos) << text;
    EXPECT_NE(text.find("123-012-345678-3"), std::string::npos);
    EXPECT_LT(text.find("ALI"), text.find("MUTHU 0"));
    EXPECT_LT(text.find("MUTHU 9"), text.find(" 12 ZAINAL"));
    EXPECT_NE(
        text.find(
            "Total Records : 12\nTotal Salary Amount : RM 4,510.00\nTotal Payment Amount : RM 720.00\n"),
        std::string::npos)
        << text;

    ASSERT_EQ(salvora({"list", "--csv"}), Success) << m_err.str();
    const std::string csv = m_out.str();
    EXPECT_EQ(csv.substr(0, csv.find('\n')), "No.,Employee Name,Account No,Salary,EPF,Socso,EIS,IRB,Loans");
    EXPECT_NE(csv.find("\n1,\"ALI, \"\"AL\"\"\",123-012-345678-3,3000.00,720.00,,,,\n"), std::string::npos)
        << csv;
    EXPECT_NE(csv.find("\nTotal,12,,4510.00,720.00,0.00,0.00,0.00,0.00\n"), std::string::npos) << csv;
    EXPECT_TRUE(std::filesystem::exists(m_home / "SecureDB5.exe"));
    EXPECT_FALSE(std::filesystem::exists(m_home / "DBSalv5.accdb"));
    // A listing only reads: the screen's list tables are left as they were.
    for (const char* table : {"tbl_Master", "tbl_MasterTxn"})
        EXPECT_EQ(data::ClsSalvora(m_home / "SecureDB5.exe")
                      .returnRS(std::string("SELECT count(*) AS n FROM ") + table)
                      .field("n")
                      .integer(),
                  0)
            << table;
}

TEST_F(ListCommand, EmptyMonthAndUsage) {
    ASSERT_EQ(salvora({"list"}), Success) << m_err.str();
    EXPECT_NE(m_out.str().find("Total Records : 0\n"), std::string::npos);
    EXPECT_EQ(salvora({"list", "--pdf"}), UsageError);
    EXPECT_NE(m_err.str().find("usage: salvora [--home DIR] list [--csv]"), std::string::npos);
}

} // namespace
} // namespace salvora::cli
