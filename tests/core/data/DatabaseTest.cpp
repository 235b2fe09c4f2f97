/*
 * Tests the lower-level Database, Statement, Transaction and RecordSet types on a scratch file
 * holding one table t of names. They check that a Transaction keeps its changes only when
 * committed and that nested transactions belong to the outer one. They also cover how the
 * isnumeric SQL function judges values, that values bound in place keep their type and bytes, and
 * that textOrNull tells NULL from empty text.
 */
#include "data/Database.h"
#include "DataTestSupport.h"
#include "data/RecordSet.h"
#include "data/SqlFunctions.h"
#include "data/Statement.h"
#include "data/Transaction.h"

using namespace salvora::data;
using salvora::data::test::TempFolder;

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { m_db.executeScript("CREATE TABLE t (name TEXT)"); }

    std::size_t rows() { return RecordSet::load(m_db, "SELECT * FROM t").recordCount(); }

    TempFolder m_folder;
    // Opened in Create mode after m_folder is built, so the file is made inside that folder.
    Database m_db{m_folder.path() / "test.db", Database::OpenMode::Create};
};

} // namespace

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted) {
    {
        Transaction transaction(m_db);
        m_db.execute("INSERT INTO t VALUES (?)", {"kept"});
        transaction.commit();
    }
    {
        Transaction transaction(m_db);
        m_db.execute("INSERT INTO t VALUES (?)", {"dropped"});
    }
    try {
        Transaction transaction(m_db);
        m_db.execute("INSERT INTO t VALUES (?)", {"half"});
        // This insert throws before commit, so the destructor undoes 'half' too. Only 'kept'
        // remains, hence one row.
        m_db.execute("INSERT INTO nowhere VALUES (1)");
        transaction.commit();
    } catch (const salvora::Error&) {
    }
    EXPECT_EQ(rows(), 1u);
}

// A transaction inside another undoes only its own part; what it committed goes with the outer one.
TEST_F(DatabaseTest, ATransactionInsideAnotherIsPartOfIt) {
    const auto names = [&] {
        std::string text;
        for (auto set = RecordSet::load(m_db, "SELECT name FROM t ORDER BY rowid"); !set.eof();
             set.moveNext())
            text += set.field("name").text() + " ";
        return text;
    };
    {
        Transaction outer(m_db);
        m_db.execute("INSERT INTO t VALUES (?)", {"outer"});
        {
            // This inner scope ends uncommitted and undoes only 'undone', while 'outer' stays.
            Transaction inner(m_db);
            m_db.execute("INSERT INTO t VALUES (?)", {"undone"});
        }
        {
            Transaction inner(m_db);
            m_db.execute("INSERT INTO t VALUES (?)", {"inner"});
            inner.commit();
        }
        EXPECT_EQ(names(), "outer inner ");
        outer.commit();
    }
    EXPECT_EQ(names(), "outer inner ");
    {
        Transaction outer(m_db);
        Transaction inner(m_db);
        m_db.execute("INSERT INTO t VALUES (?)", {"never"});
        // The inner commit does not survive, because the outer transaction ends uncommitted and
        // takes 'never' with it.
        inner.commit();
    }
    EXPECT_EQ(names(), "outer inner ");
}

TEST_F(DatabaseTest, IsNumericFollowsTheSystemsNumericTest) {
    // Surrounding spaces, a sign, one decimal point and leading zeros are accepted. Empty or blank
    // text, a lone sign or point, a second point, letters, a thousands comma, an exponent and NULL
    // all give 0.
    const std::pair<salvora::data::Value, int> cases[] = {
        {" 12 ", 1},  {"-1.50", 1}, {"+.5", 1},       {"7.", 1},    {"0581027364", 1}, {std::int64_t{3}, 1},
        {"", 0},      {"   ", 0},   {".", 0},         {"-", 0},     {"1.2.3", 0},      {"12a", 0},
        {"1,000", 0}, {"1e5", 0},   {"B7265013K", 0}, {nullptr, 0},
    };
    for (const auto& [value, expected] : cases) {
        auto set = RecordSet::load(m_db, "SELECT isnumeric(?) AS n", {value});
        EXPECT_EQ(set.field("n").integer(), expected) << value.text();
    }
}

// Values bound where they stand go in as the same values would: a number as an integer, a text as its
// bytes, an empty text as empty rather than NULL. A count that does not match the placeholders is refused.
TEST_F(DatabaseTest, ValuesBoundInPlaceAreStoredAsTheyStand) {
    m_db.executeScript("CREATE TABLE v (n, t)");
    const std::string texts[] = {"AHMAD BIN ALI", "", std::string("A\0B", 3)};
    {
        Statement insert(m_db, "INSERT INTO v VALUES (?, ?), (?, ?), (?, ?)");
        // The views point into texts, which outlives the statement. The third view holds an
        // embedded NUL, so its length of 3 must be kept.
        insert.execWith(std::vector<Statement::InPlace>{std::int64_t{350000}, std::string_view(texts[0]),
                                                        std::int64_t{-1}, std::string_view(texts[1]),
                                                        std::int64_t{0}, std::string_view(texts[2])});
        // A single value for six placeholders is refused.
        EXPECT_THROW(insert.execWith(std::vector<Statement::InPlace>{std::int64_t{1}}), salvora::Error);
    }
    auto rows = RecordSet::load(m_db, "SELECT n, typeof(n) AS nt, t, typeof(t) AS tt FROM v ORDER BY rowid");
    const std::int64_t numbers[] = {350000, -1, 0};
    for (std::size_t i = 0; i < 3; ++i, rows.moveNext()) {
        ASSERT_FALSE(rows.eof());
        EXPECT_EQ(rows.field("n").integer(), numbers[i]);
        EXPECT_EQ(rows.field("nt").text(), "integer");
        // Comparing against a std::string checks all three bytes of the text with the NUL, not
        // just those before it.
        EXPECT_EQ(rows.field("t").text(), texts[i]);
        EXPECT_EQ(rows.field("tt").text(), "text");
    }
    EXPECT_TRUE(rows.eof());
}

// A column read as text or nothing: NULL is nothing, an empty text is an empty text, a number its digits.
TEST_F(DatabaseTest, TextOrNullTellsNullFromEmpty) {
    Statement select(m_db, "SELECT NULL, '', 42, 'ORVB'");
    // step returns true when a row is ready, and the columns are then read by zero-based index.
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.textOrNull(0), std::nullopt);
    EXPECT_EQ(select.textOrNull(1), std::optional<std::string_view>(""));
    // The integer 42 is read as its digits.
    EXPECT_EQ(select.textOrNull(2), std::optional<std::string_view>("42"));
    EXPECT_EQ(select.textOrNull(3), std::optional<std::string_view>("ORVB"));
}
