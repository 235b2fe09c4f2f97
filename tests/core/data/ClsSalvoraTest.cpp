/*
 * Exercises ClsSalvora against a working database copied from the delivered one into a fresh
 * folder for each test. The fixture builds that file in SetUp and opens ClsSalvora on the folder's
 * files. Its helpers insert loan transactions, copy them into tbl_RptLoan and read back the
 * numbered rows. The tests cover how a RecordSet moves and fails when empty, closed or given an
 * unknown column, and how NULL sums and bound values come back. They also check which tables get
 * their autonumber reset and the error number, text and source carried when SQLite fails or the
 * file is missing or not a database.
 */
#include "data/ClsSalvora.h"
#include "DataTestSupport.h"
#include "common/ScriptedDialogs.h"

using namespace salvora::data;
using salvora::Error;
using salvora::Money;
using salvora::data::test::TempFolder;

namespace {

class ClsSalvoraTest : public ::testing::Test {
protected:
    void SetUp() override { salvora::data::test::createWorkingDatabase(m_folder); }

    // Inserts a transaction of account type '7' whose account number is 'L-' plus the name, with a
    // zero employee number. Name and amount are bound, so apostrophes need no quoting.
    void addEmployee(const std::string& name, Money amount) const {
        m_db.runSQL(
            "INSERT INTO tbl_Transaction (fld_AcType, fld_EmpName, fld_TxnAcNo, fld_EmpNo, fld_Amount1) "
            "VALUES ('7', ?, ?, '0000000000', ?)",
            {name, "L-" + name, amount});
    }

    std::vector<std::pair<std::int64_t, std::string>> loanRows() const {
        std::vector<std::pair<std::int64_t, std::string>> rows;
        auto set = m_db.returnRS("SELECT fld_RowNo, fld_EmpName FROM tbl_RptLoan ORDER BY fld_RowNo");
        for (; !set.eof(); set.moveNext())
            rows.emplace_back(set.field("fld_RowNo").integer(), set.field("fld_EmpName").text());
        return rows;
    }

    // Empties tbl_RptLoan and restarts its numbering, then copies every type 7, 8 or 9 transaction
    // in name, type and account order. A failing ASSERT here returns from this helper only, not
    // from the calling test.
    void restageLoans() const {
        ASSERT_TRUE(m_db.deleteAllAndResetAutoNum("tbl_RptLoan"));
        m_db.runSQL(
            "INSERT INTO tbl_RptLoan (fld_AcType, fld_TxnAcNo, fld_EmpNo, fld_EmpName, fld_TotLoan) "
            "SELECT fld_AcType, trim(fld_TxnAcNo), fld_EmpNo, fld_EmpName, fld_Amount1 FROM tbl_Transaction "
            "WHERE fld_AcType = '7' OR fld_AcType = '8' OR fld_AcType = '9' "
            "ORDER BY fld_EmpName, fld_AcType, fld_TxnAcNo");
    }

    TempFolder m_folder;
    // Declared after m_folder, so it is built once the folder exists and destroyed before the
    // folder is removed. The database file itself only appears in SetUp.
    ClsSalvora m_db{m_folder.files()};
};

} // namespace

TEST_F(ClsSalvoraTest, EmptyResultIsAtBothEndsAndHasNoCurrentRow) {
    auto set = m_db.returnRS("SELECT * FROM tbl_Transaction");
    EXPECT_TRUE(set.bof());
    EXPECT_TRUE(set.eof());
    EXPECT_EQ(set.recordCount(), 0u);
    try {
        (void)set.field("fld_EmpName");
        FAIL() << "a field of an empty set was read";
    } catch (const Error& e) {
        // Reading a field with no current row throws error number 3021.
        EXPECT_EQ(e.number(), 3021);
    }
    EXPECT_THROW(set.moveFirst(), Error);
    EXPECT_THROW(set.moveNext(), Error);
}

TEST_F(ClsSalvoraTest, ResultSetIsDetachedAndWalksForwardToItsEnd) {
    addEmployee("AHMAD", Money::fromSen(10000));
    addEmployee("BEE LING", Money::fromSen(5050));
    RecordSet set;
    {
        // The set outlives the ClsSalvora that filled it.
        const ClsSalvora shortLived(m_folder.files());
        set = shortLived.returnRS("SELECT fld_EmpName, fld_Amount1, fld_PayRef FROM tbl_Transaction "
                                  "ORDER BY fld_EmpName");
    }
    // The set needs no connection: the file can be closed and replaced while the set is still in use.
    closeSharedConnection(m_folder.files().working());
    // After the rename no file stands at the working path, so every read below must come from the
    // set itself.
    std::filesystem::rename(m_folder.files().working(), m_folder.path() / "moved.db");
    EXPECT_EQ(set.recordCount(), 2u);
    EXPECT_FALSE(set.bof());
    // Field names match regardless of case.
    EXPECT_EQ(set.field("FLD_EMPNAME").text(), "AHMAD");
    EXPECT_EQ(set.field("fld_Amount1").money(), Money::fromSen(10000));
    // addEmployee never sets fld_PayRef, so it reads as NULL.
    EXPECT_TRUE(set.field("fld_PayRef").isNull());
    set.moveNext();
    EXPECT_EQ(set.field("fld_EmpName").text(), "BEE LING");
    set.moveNext();
    EXPECT_TRUE(set.eof());
    // Past the last row eof is set but bof stays false. moveFirst then returns to the first row.
    EXPECT_FALSE(set.bof());
    set.moveFirst();
    EXPECT_EQ(set.field("fld_EmpName").text(), "AHMAD");
    try {
        (void)set.field("fld_NoSuchColumn");
        FAIL() << "an unknown column was read";
    } catch (const Error& e) {
        // An unknown column throws error 3265.
        EXPECT_EQ(e.number(), 3265);
    }
    set.close();
    EXPECT_FALSE(set.isOpen());
    // Once the set is closed, even asking for eof throws.
    EXPECT_THROW((void)set.eof(), Error);
}

TEST_F(ClsSalvoraTest, SumOverNoRowsStaysNullAndTheGuardGivesZero) {
    auto set = m_db.returnRS("SELECT sum(fld_Amount1) AS total, "
                             "iif(sum(fld_Amount1) > 0, sum(fld_Amount1), 0) AS guarded FROM tbl_Transaction "
                             "WHERE fld_AcType = ?",
                             {"3"});
    // sum over no rows is NULL, and money() refuses it below. In the guard, NULL > 0 is not true,
    // so iif yields 0.
    EXPECT_TRUE(set.field("total").isNull());
    EXPECT_EQ(set.field("guarded").integer(), 0);
    EXPECT_THROW((void)set.field("total").money(), Error);
}

TEST_F(ClsSalvoraTest, OrderedInsertAfterResetNumbersRowsFromOneInThatOrder) {
    addEmployee("CHONG", Money::fromSen(300));
    addEmployee("ALI", Money::fromSen(100));
    addEmployee("BALA", Money::fromSen(200));
    restageLoans();
    // Staging twice checks the reset, since without it the second run would number the rows 4 to
    // 6. With it, ALI, BALA and CHONG come out as 1, 2 and 3, following the ORDER BY rather than
    // the insert order.
    restageLoans();
    const std::vector<std::pair<std::int64_t, std::string>> expected = {
        {1, "ALI"}, {2, "BALA"}, {3, "CHONG"}};
    EXPECT_EQ(loanRows(), expected);
}

TEST_F(ClsSalvoraTest, ResetTellsWhetherTheTableHasAnAutonumber) {
    // Each table gets one default row, is emptied, and reports whether it has an autonumber. The
    // upper-case TBL_RPTOTH shows the name is matched without regard to case.
    const std::pair<const char*, bool> tables[] = {
        {"tbl_MasterTxn", true}, {"tbl_MasterFilter", true}, {"tbl_PaymentTxn", true},
        {"tbl_RptLoan", true},   {"tbl_RptOth", true},       {"tbl_EncRpt", true},
        {"tbl_Encrypt", false},  {"tbl_Master", false},      {"tbl_MasterTemp", false},
        {"TBL_RPTOTH", true},
    };
    for (const auto& [table, autonumber] : tables) {
        m_db.runSQL(std::string("INSERT INTO ") + table + " DEFAULT VALUES");
        EXPECT_EQ(m_db.deleteAllAndResetAutoNum(table), autonumber) << table;
        EXPECT_EQ(m_db.returnRS(std::string("SELECT * FROM ") + table).recordCount(), 0u) << table;
    }
    // tbl_RptOth was reset just above, so its two new rows are numbered 1 and 2.
    m_db.runSQL("INSERT INTO tbl_RptOth (fld_AcNo, fld_AcType) VALUES ('7', 'B'), ('9', 'C')");
    auto set = m_db.returnRS("SELECT fld_RowNo FROM tbl_RptOth ORDER BY fld_RowNo");
    EXPECT_EQ(set.field("fld_RowNo").integer(), 1);
    set.moveNext();
    EXPECT_EQ(set.field("fld_RowNo").integer(), 2);
}

TEST_F(ClsSalvoraTest, ResetRefusesANameOutsideTheSchema) {
    const std::string hostile = "tbl_Param]; DELETE FROM tbl_Param; --";
    // A name carrying extra SQL is refused with an exception. An unknown plain name instead
    // reaches SQLite, whose failure is shown as exactly one dialog and returns false.
    EXPECT_THROW(m_db.deleteAllAndResetAutoNum(hostile), Error);
    salvora::ScriptedDialogs dialogs;
    EXPECT_FALSE(m_db.deleteAllAndResetAutoNum("tbl_NoSuchTable", dialogs));
    ASSERT_EQ(dialogs.texts().size(), 1u);
    EXPECT_EQ(
        dialogs.texts()[0],
        "Error Modules SharedUIFunctions-DeleteAllAndResetAutoNum: 1 no such table: tbl_NoSuchTable SQLite");
    // tbl_Param still has rows, so the appended DELETE never ran.
    EXPECT_GT(m_db.returnRS("SELECT * FROM tbl_Param").recordCount(), 0u);
}

TEST_F(ClsSalvoraTest, BoundTextKeepsApostrophesAndMoneyKeepsEverySen) {
    // 123456789012 sen is beyond the 32-bit range, and it must still come back to the exact sen.
    addEmployee("O'BRIEN", Money::fromSen(123456789012));
    auto set = m_db.returnRS("SELECT fld_EmpName, fld_Amount1 FROM tbl_Transaction WHERE fld_EmpName = ?",
                             {"O'BRIEN"});
    ASSERT_EQ(set.recordCount(), 1u);
    EXPECT_EQ(set.field("fld_EmpName").text(), "O'BRIEN");
    EXPECT_EQ(set.field("fld_Amount1").money(), Money::fromSen(123456789012));
}

TEST_F(ClsSalvoraTest, TextComparesWithoutRegardToCase) {
    auto set =
        m_db.returnRS("SELECT fld_ParamCode FROM tbl_Param WHERE fld_ParamType = 9 AND fld_ParamDesc = ?",
                      {"epf - form f"});
    ASSERT_EQ(set.recordCount(), 1u);
    EXPECT_EQ(set.field("fld_ParamCode").text(), "B");
}

TEST_F(ClsSalvoraTest, ErrorsCarryTheSqliteCodeMessageAndSource) {
    try {
        m_db.runSQL("SELECT * FROM tbl_Nothing");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 1);
        EXPECT_EQ(e.description(), "no such table: tbl_Nothing");
        EXPECT_EQ(e.source(), "SQLite");
    }
    try {
        // There are two placeholders but only one value, and 25 is SQLite's out-of-range bind
        // code.
        m_db.runSQL("UPDATE tbl_Param SET fld_ParamDesc = ? WHERE fld_ParamType = ?", {"X"});
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 25);
    }
    // runSQL refuses a script of two statements, and the row count after it shows that even the
    // first DELETE did not run.
    EXPECT_THROW(m_db.runSQL("DELETE FROM tbl_Identity; DELETE FROM tbl_Param"), Error);
    EXPECT_EQ(m_db.returnRS("SELECT * FROM tbl_Identity").recordCount(), 1u);
}

TEST(ClsSalvoraFiles, MissingFileIsAnErrorAndNoFileIsCreated) {
    TempFolder folder;
    try {
        (void)ClsSalvora(folder.files()).returnRS("SELECT 1");
        FAIL();
    } catch (const Error& e) {
        // 14 is SQLite's cannot-open code, and the check after it confirms the failed open created
        // no file.
        EXPECT_EQ(e.number(), 14);
        EXPECT_EQ(e.source(), "SQLite");
    }
    EXPECT_FALSE(std::filesystem::exists(folder.files().working()));
}

TEST(ClsSalvoraFiles, FileThatIsNotADatabaseIsAnError) {
    TempFolder folder;
    const std::string text(4096, 'x');
    salvora::data::test::writeBytes(folder.files().working(), text);
    try {
        (void)ClsSalvora(folder.files()).returnRS("SELECT * FROM tbl_Identity");
        FAIL();
    } catch (const Error& e) {
        // 26 is SQLite's not-a-database code, and the file's bytes must be left unchanged.
        EXPECT_EQ(e.number(), 26);
        EXPECT_EQ(e.source(), "SQLite");
    }
    EXPECT_EQ(salvora::data::test::readBytes(folder.files().working()), text);
}
