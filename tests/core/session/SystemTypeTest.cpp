/*
 * Tests switching the system type between manual entry (source "0") and payroll (source "1"): the
 * texts shown for each, and what each switch removes from tbl_Transaction. It also checks that a
 * no, an unchanged type or a failed identity update keeps every record. The fixture seeds ten
 * transaction rows and one tbl_TransactionOth row; withSource stores the type, then loads a
 * session and clears the load's dialogs.
 */
#include "SessionFixture.h"

#include "session/LoadStep.h"
#include "session/SystemType.h"

namespace salvora::session {
namespace {

class SystemType : public testing::SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        // Each of five employees gets two rows, one with 100000 and one with 11000 and 13000.
        // tbl_Transaction therefore holds 10 rows whose fld_Amount1 sums to 5 × 111000 = 555000.
        for (int i = 1; i <= 5; ++i)
            db().runSQL(
                "INSERT INTO tbl_Transaction (fld_AcType, fld_AcBank, fld_OriAcNo, fld_EmpName, fld_Amount1, "
                "fld_Amount2, fld_CrDate) VALUES ('0', 'ORVB', ?, ?, 100000, 0, '25/01/2020'), "
                "('3', 'ORVB', ?, ?, 11000, 13000, '25/01/2020')",
                {std::to_string(i), "EMP " + std::to_string(i), std::to_string(i),
                 "EMP " + std::to_string(i)});
        // This row must outlive both switches.
        db().runSQL(
            "INSERT INTO tbl_TransactionOth (fld_AcType, fld_TxnAcNo, fld_Amount1) VALUES ('B', '1', 500)");
    }
    Session withSource(const std::string& source) {
        db().runSQL("UPDATE tbl_Identity SET fld_Source = ?", {source});
        Session s;
        runLoadStep(s, files(), m_dialogs);
        m_dialogs.clear();
        return s;
    }
    std::string source() const { return text("SELECT fld_Source AS value FROM tbl_Identity"); }
};

TEST_F(SystemType, ViewOfBothTypes) {
    const auto manual = systemTypeView("0");
    EXPECT_EQ(manual.current, "Manual Data Entry");
    EXPECT_EQ(manual.offered, "Payroll System Data");
    EXPECT_EQ(manual.warning,
              "[Please note that all records in System Type : Manual Data Entry will be deleted after "
              "changing to Payroll System Data.]");
    const auto payroll = systemTypeView("1");
    EXPECT_EQ(payroll.current, "Payroll System Data");
    EXPECT_EQ(payroll.warning,
              "[Please note that amount and crediting date information in System Type : Payroll "
              "System Data will be deleted.]");
}

TEST_F(SystemType, ManualToPayrollDeletesTheRecords) {
    const auto s = withSource("0");
    // The current-type text is passed exactly as the view gives it.
    const auto step = changeSystemType(files(), s, systemTypeView(s.strSource).current, m_dialogs);
    EXPECT_TRUE(step.ok);
    EXPECT_EQ(step.next, Screen::Login);
    EXPECT_EQ(m_dialogs.texts(),
              (std::vector<std::string>{
                  "Are you sure you want to proceed to change Salvora type to Payroll System Data?",
                  "Salvora type successfully changed to 'Payroll System Data'"}));
    // Manual to payroll empties tbl_Transaction but leaves tbl_TransactionOth, and sets the source
    // to 1.
    EXPECT_EQ(count("tbl_Transaction"), 0);
    EXPECT_EQ(count("tbl_TransactionOth"), 1);
    EXPECT_EQ(source(), "1");
}

TEST_F(SystemType, PayrollToManualKeepsRowsWithoutAmountsAndDates) {
    const auto s = withSource("1");
    const auto step = changeSystemType(files(), s, systemTypeView(s.strSource).current, m_dialogs);
    EXPECT_TRUE(step.ok);
    EXPECT_EQ(m_dialogs.texts().back(), "Salvora type successfully changed to 'Manual Entry Data'");
    EXPECT_EQ(count("tbl_Transaction"), 10);
    // Payroll to manual keeps all ten rows with their names and account numbers, zeroing both
    // amounts and emptying the crediting date; the other table's 500 is untouched.
    EXPECT_EQ(text("SELECT count(*) AS value FROM tbl_Transaction WHERE fld_Amount1 = 0 AND fld_Amount2 = 0 "
                   "AND fld_CrDate = '' AND fld_EmpName LIKE 'EMP %' AND fld_OriAcNo <> ''"),
              "10");
    EXPECT_EQ(text("SELECT fld_Amount1 AS value FROM tbl_TransactionOth"), "500");
    EXPECT_EQ(source(), "0");
}

TEST_F(SystemType, NoOrTheTypeAlreadyInForceChangesNothing) {
    const auto s = withSource("0");
    // Declining the confirmation gives Screen::None after the single question.
    m_dialogs.answer(false);
    auto step = changeSystemType(files(), s, "Manual Data Entry", m_dialogs);
    EXPECT_EQ(step.next, Screen::None);
    EXPECT_EQ(m_dialogs.texts().size(), 1u);
    // The current-type field edited to name the other type: the switch offered is to the type in force.
    step = changeSystemType(files(), s, " payroll system data", m_dialogs);
    EXPECT_EQ(step.next, Screen::None);
    EXPECT_EQ(m_dialogs.texts().back(), "No Changes on the Salvora Type!");
    EXPECT_EQ(count("tbl_Transaction"), 10);
    // Still 555000, the seeded total, so no amount was touched.
    EXPECT_EQ(text("SELECT sum(fld_Amount1) AS value FROM tbl_Transaction"), "555000");
    EXPECT_EQ(source(), "0");
}

TEST_F(SystemType, FailedTypeUpdateKeepsTheRecords) {
    const auto s = withSource("0");
    // The trigger aborts any update of tbl_Identity; the records are all still there afterwards,
    // so the deletion does not stand without the type change.
    db().runSQL(
        "CREATE TRIGGER refuse BEFORE UPDATE ON tbl_Identity BEGIN SELECT RAISE(ABORT, 'locked'); END");
    const auto step = changeSystemType(files(), s, "Manual Data Entry", m_dialogs);
    EXPECT_FALSE(step.ok);
    EXPECT_TRUE(m_dialogs.texts().back().starts_with("Error in  frmChangeType-Click btnProceed: "));
    EXPECT_EQ(count("tbl_Transaction"), 10);
    EXPECT_EQ(source(), "0");
}

} // namespace
} // namespace salvora::session
