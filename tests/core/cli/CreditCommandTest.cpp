#include "CliFixture.h"

#include "data/ClsSalvora.h"
#include "data/Database.h"
#include "data/SchemaUpgrade.h"
#include "rules/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace salvora::cli {
namespace {

class CreditCommand : public CliFixture {
protected:
    void SetUp() override {
        CliFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Company and month, written into the protected file as a previous session left it.
        const data::ClsSalvora db(m_home / "SecureDB5.exe");
        db.runSQL("UPDATE tbl_Identity SET fld_CoCode = 'AB12', fld_CoName = 'ACME', fld_OriCoAcNo = "
                  "'8881123456781', fld_CoAcNo = '000008881123456781', fld_ActEPF = 'Y', fld_EPFMode = 'N', "
                  "fld_CoEPF = '12345678'");
        db.runSQL("INSERT INTO tbl_Transaction (fld_AcType, fld_AcBank, fld_OriAcNo, fld_AcNo, fld_TxnAcNo, "
                  "fld_EmpName, fld_ICInd, fld_IDNo, fld_WifeCode, fld_CountryCode, fld_Amount1, "
                  "fld_Amount2) VALUES "
                  "('0', 'MBBB', '1111111111111', '000001111111111111', '1111111111111', 'AHMAD', '0', "
                  "'800101145678', '0', 'MY', 300000, 0)");
    }
};

TEST_F(CreditCommand, WritesCopiesAndPrintsTheScreensMessages) {
    const auto target = m_home / "usb";
    std::filesystem::create_directories(target);
    ASSERT_EQ(salvora({"credit", "--to", target.string()}), Success) << m_err.str();
    const std::string name = "AB12_V42_" + Fmt_Date(getCurrentDate()) + ".DAT";
    EXPECT_TRUE(std::filesystem::exists(target / name));
    EXPECT_NE(m_out.str().find("info: Crediting file " + name + " successfully created!"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(m_home / "SecureDB5.exe"));
    EXPECT_FALSE(std::filesystem::exists(m_home / "DBSalv5.accdb"));
}

// A refused password stages nothing: the previous staging stays as it was, whether the new one would
// have been written or refused, and nothing but the refusal is shown.
TEST_F(CreditCommand, ARefusedPasswordLeavesTheStagingAsItWas) {
    const auto target = m_home / "usb";
    std::filesystem::create_directories(target);
    ASSERT_EQ(salvora({"credit", "--to", target.string()}), Success) << m_err.str();
    // Each look at the database closes it again: the command must be able to move the file.
    const auto database = [&] { return data::ClsSalvora(m_home / "SecureDB5.exe"); };
    database().runSQL("UPDATE tbl_Encrypt SET fld_EmpName = 'KEPT'");
    std::filesystem::remove_all(target);
    std::filesystem::create_directories(target);
    salvora::test::setEnv("SALVORA_PASSWORD", "Pay203");
    for (const auto& date : {std::string(), std::string("01/01/2001")}) {
        SCOPED_TRACE(date);
        std::vector<std::string> args{"credit", "--to", target.string()};
        if (!date.empty())
            args.insert(args.end(), {"--date", date});
        EXPECT_EQ(salvora(args), Refused);
        EXPECT_EQ(m_out.str(), "");
        EXPECT_EQ(m_err.str(), "error: Invalid password! Please try again!\n");
        EXPECT_EQ(
            database().returnRS("SELECT group_concat(fld_EmpName) AS n FROM tbl_Encrypt").field("n").text(),
            "KEPT");
        EXPECT_TRUE(std::filesystem::is_empty(target));
    }
}

TEST_F(CreditCommand, RefusalsAndUsage) {
    std::filesystem::create_directories(m_home / "usb");
    const std::string usb = (m_home / "usb").string();
    EXPECT_EQ(salvora({"credit"}), UsageError);
    EXPECT_EQ(salvora({"credit", "--to", usb, "--include", "salary,bonus"}), UsageError);
    EXPECT_EQ(salvora({"credit", "--to", m_home.string()}), Refused);
    EXPECT_NE(m_err.str().find("error: Create Crediting File Failed! Can't save file into "),
              std::string::npos);
    EXPECT_EQ(salvora({"credit", "--to", usb, "--include", "tax"}), Refused);
    EXPECT_NE(m_err.str().find("tax is not available"), std::string::npos);
    EXPECT_EQ(salvora({"credit", "--to", usb, "--date", "01/01/2001"}), Refused);
    EXPECT_NE(
        m_err.str().find("warning: Invalid crediting date! Please note that crediting date must be later "
                         "than today's date."),
        std::string::npos);
    EXPECT_EQ(salvora({"credit", "--to", usb, "--include", "salary,epf", "--epf-month", "13/2026"}), Refused);
    EXPECT_NE(m_out.str().find("info: Invalid Contribution Month!"), std::string::npos)
        << m_out.str() << m_err.str();
    EXPECT_TRUE(std::filesystem::is_empty(m_home / "usb"));
}

// A payment whose amount is empty (as a migrated or restored file may hold) is refused by name; it is
// never left out of a file that is then sent.
TEST_F(CreditCommand, APaymentWithoutAnAmountIsRefusedByNameAndNoFileIsWritten) {
    const auto target = m_home / "usb";
    std::filesystem::create_directories(target);
    {
        // A file written before the database refused such rows: it is brought up to date when opened.
        data::Database db(m_home / "SecureDB5.exe");
        data::dropAmountGuards(db);
        db.executeScript("PRAGMA user_version = 2; UPDATE tbl_Transaction SET fld_Amount1 = NULL");
    }
    EXPECT_EQ(salvora({"credit", "--to", target.string()}), Refused);
    EXPECT_NE(m_err.str().find("error: The crediting file cannot be written: these payments have no amount: "
                               "AHMAD (0). Please enter their amounts first.\n"),
              std::string::npos)
        << m_err.str();
    EXPECT_TRUE(std::filesystem::is_empty(target));
    for (const auto& entry : std::filesystem::directory_iterator(m_home))
        EXPECT_NE(entry.path().extension(), ".DAT") << entry.path();
}

} // namespace
} // namespace salvora::cli
