// One connection per database file while any ClsSalvora for it is alive: temporary tables belong to a
// connection, so they show which connection a call ran on.
#include "DataTestSupport.h"
#include "data/ClsSalvora.h"
#include "data/FileProtection.h"
#include "data/Statement.h"
#include "data/Transaction.h"

using namespace salvora::data;
using salvora::Error;
using salvora::data::test::TempFolder;

namespace {

class SharedConnectionTest : public ::testing::Test {
protected:
    void SetUp() override { salvora::data::test::createWorkingDatabase(m_folder); }

    static bool hasScratch(const ClsSalvora& db) {
        return db.returnRS("SELECT name FROM temp.sqlite_master WHERE name = 'scratch'").recordCount() == 1;
    }

    TempFolder m_folder;
};

} // namespace

TEST_F(SharedConnectionTest, CallsWhileOneIsAliveShareItsConnectionAndTheLastOneClosesIt) {
    {
        const ClsSalvora command(m_folder.files());
        command.runSQL("CREATE TEMP TABLE scratch(x)");
        EXPECT_TRUE(hasScratch(ClsSalvora(m_folder.files())));
        // The same file named another way is the same connection.
        EXPECT_TRUE(hasScratch(ClsSalvora(m_folder.path() / "." / m_folder.files().working().filename())));
        auto connection = command.getConnection();
        Transaction transaction(connection);
        connection.execute("INSERT INTO scratch VALUES (1)");
        transaction.commit();
        EXPECT_EQ(ClsSalvora(m_folder.files()).returnRS("SELECT x FROM scratch").recordCount(), 1u);
    }
    EXPECT_FALSE(hasScratch(ClsSalvora(m_folder.files())));
}

TEST_F(SharedConnectionTest, MovingTheFileClosesTheConnectionAndTheNextCallOpensItAgain) {
    const ClsSalvora command(m_folder.files());
    command.runSQL("CREATE TEMP TABLE scratch(x)");
    secureFile(m_folder.files());
    // Under its protected name the database is not reachable: no call works on the moved file.
    try {
        (void)command.returnRS("SELECT 1");
        FAIL() << "a call reached the database under its protected name";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 14);
    }
    unSecureFile(m_folder.files());
    EXPECT_FALSE(hasScratch(command));
    EXPECT_EQ(command.returnRS("SELECT * FROM tbl_Identity").recordCount(), 1u);
}

TEST_F(SharedConnectionTest, CompactionReplacesTheFileUnderAnOpenCommand) {
    const ClsSalvora command(m_folder.files());
    command.runSQL(
        "INSERT INTO tbl_Param (fld_ParamType, fld_ParamCode, fld_ParamDesc) VALUES (99, 'X', 'Y')");
    ASSERT_TRUE(compactDatabase(m_folder.files()));
    command.runSQL("DELETE FROM tbl_Param WHERE fld_ParamType = 99");
    // The change reached the compacted file, not the one it replaced.
    Database fresh(m_folder.files().working());
    EXPECT_EQ(RecordSet::load(fresh, "SELECT * FROM tbl_Param WHERE fld_ParamType = 99").recordCount(), 0u);
}

TEST_F(SharedConnectionTest, TheSameStatementInsideItsOwnLoopGetsASecondOne) {
    const ClsSalvora db(m_folder.files());
    auto connection = db.getConnection();
    const std::string sql = "SELECT fld_ParamCode FROM tbl_Param WHERE fld_ParamType = ? ORDER BY rowid";
    Statement outer(connection, sql);
    outer.bind({3});
    std::size_t pairs = 0;
    while (outer.step()) {
        Statement inner(connection, sql);
        inner.bind({4});
        ASSERT_TRUE(inner.step());
        EXPECT_NE(outer.column(0).text(), "");
        ++pairs;
    }
    EXPECT_GT(pairs, 1u);
}

TEST_F(SharedConnectionTest, AStatementLeftHalfReadHoldsNoLockOnceHandedBack) {
    const ClsSalvora db(m_folder.files());
    {
        auto connection = db.getConnection();
        Statement rows(connection, "SELECT * FROM tbl_Param");
        ASSERT_TRUE(rows.step());
    }
    // Another process's write needs the read lock gone.
    Database other(m_folder.files().working());
    Transaction transaction(other);
    other.execute("DELETE FROM tbl_Param WHERE fld_ParamType = 3");
    EXPECT_NO_THROW(transaction.commit());
    EXPECT_EQ(db.returnRS("SELECT * FROM tbl_Param WHERE fld_ParamType = 3").recordCount(), 0u);
}
