/*
 * Tests the credit log. registerFile numbers each entry, stores its lines and chains its digest to
 * the previous entry's. readLog lists entries newest first, entryLines returns an entry's stored
 * lines, and verifyLog names the first entry that no longer matches. repeatedEntry finds an
 * earlier file with the same crediting date, or with the same lines digest within a window. Each
 * fixture test runs on an in-memory database upgraded in SetUp, and add registers a standard entry
 * built from a crediting date.
 */
#include "history/CreditLog.h"
#include "common/Error.h"
#include "data/Database.h"
#include "data/RecordSet.h"
#include "data/SchemaUpgrade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace salvora::history {
namespace {

// The staff number is "E" plus the first three digits of the account, so "1111111111111" gives
// "E111", the staff number also used on the type 3 line in month.
LogLine salary(const std::string& name, const std::string& account, long long sen) {
    return {"0",
            "MBBB",
            account,
            account,
            "E" + account.substr(0, 3),
            name,
            "800101145678",
            Money::fromSen(sen),
            Money(),
            "25/12/2026"};
}

// Two salary lines and one type 3 line with two amounts. Extra raises only AHMAD's salary, so
// month() and month(100) have different lines.
std::vector<LogLine> month(long long extra = 0) {
    return {salary("AHMAD", "1111111111111", 300000 + extra),
            salary("SITI", "2222222222222", 250000),
            {"3", "MBBB", "1111111111111", "12345678", "E111", "AHMAD", "800101145678", Money::fromSen(33000),
             Money::fromSen(39000), "25/12/2026"}};
}

LogEntry entry(const std::string& crDate) {
    LogEntry e;
    e.writeTime = "20/12/2026 10:00:00";
    // The crediting date is read as DD/MM/YYYY and turned into YYYYMMDD, so "25/12/2026" gives
    // "AB12_V42_20261225.DAT".
    e.fileName = "AB12_V42_" + crDate.substr(6, 4) + crDate.substr(3, 2) + crDate.substr(0, 2) + ".DAT";
    e.crDate = crDate;
    e.categories = "SALARY,EPF";
    e.months = "EPF 12/2026";
    e.hashTotal = 4242;
    e.fileSha256 = std::string(64, 'a');
    return e;
}

class CreditLogTest : public ::testing::Test {
protected:
    void SetUp() override { data::upgradeSchema(m_db); }

    LogEntry add(const std::string& crDate, const std::vector<LogLine>& lines) {
        return registerFile(m_db, entry(crDate), lines);
    }

    data::Database m_db{":memory:", data::Database::OpenMode::Create};
};

TEST_F(CreditLogTest, EntriesAreNumberedChainedAndReadNewestFirst) {
    // The total counts both amounts of every line: 300000 + 250000 + 33000 + 39000 = 622000 sen.
    // The first entry's digest chains from an empty string.
    const auto first = add("25/12/2026", month());
    const auto second = add("25/01/2027", month(100));
    EXPECT_EQ(first.logNo, 1);
    EXPECT_EQ(second.logNo, 2);
    EXPECT_EQ(first.recCount, 3);
    EXPECT_EQ(first.totalAmount, Money::fromSen(300000 + 250000 + 33000 + 39000));
    EXPECT_EQ(first.digest, chainDigest("", first));
    EXPECT_EQ(second.digest, chainDigest(first.digest, second));
    EXPECT_NE(first.digest, second.digest);

    const auto log = readLog(m_db);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].logNo, 2);
    EXPECT_EQ(log[0].digest, second.digest);
    EXPECT_EQ(log[1].fileName, "AB12_V42_20261225.DAT");
    EXPECT_EQ(entryLines(m_db, 1), month());
    EXPECT_EQ(entryLines(m_db, 2), month(100));

    // A repeated schema upgrade on a database that already holds entries still leaves the register
    // verifying as intact.
    data::upgradeSchema(m_db);
    const auto check = verifyLog(m_db);
    EXPECT_TRUE(check.intact) << check.message;
    EXPECT_EQ(check.message, "The register of 2 crediting files is intact.");
}

// Lines are entered many to a statement: counts around a statement's worth all come back whole, in
// order and numbered from 1.
TEST_F(CreditLogTest, EveryLineIsEnteredInOrderWhateverTheirCount) {
    // For each count, including zero lines, the stored line numbers must run 1 to count with no
    // gap or duplicate. The first and last numbers are only checked when there are lines, because
    // min and max are null for an empty entry.
    for (const std::size_t count : {0u, 1u, 63u, 64u, 65u, 200u}) {
        std::vector<LogLine> lines;
        for (std::size_t i = 0; i < count; ++i)
            lines.push_back(salary("EMPLOYEE " + std::to_string(i), std::to_string(1000000000000 + i),
                                   static_cast<long long>(i + 1)));
        const auto entered = add("25/12/2026", lines);
        EXPECT_EQ(entered.recCount, static_cast<std::int64_t>(count));
        EXPECT_EQ(entryLines(m_db, entered.logNo), lines) << count;
        auto numbers = data::RecordSet::load(
            m_db,
            "SELECT min(fld_LineNo) AS first, max(fld_LineNo) AS last, "
            "count(DISTINCT fld_LineNo) AS n FROM tbl_CreditLogLine WHERE fld_LogNo = ?",
            {entered.logNo});
        EXPECT_EQ(numbers.field("n").integer(), static_cast<std::int64_t>(count));
        if (count > 0) {
            EXPECT_EQ(numbers.field("first").integer(), 1);
            EXPECT_EQ(numbers.field("last").integer(), static_cast<std::int64_t>(count));
        }
    }
    const auto check = verifyLog(m_db);
    EXPECT_TRUE(check.intact) << check.message;
}

// Each case builds three entries in a fresh database and edits the tables directly. An edited
// total breaks the chain digest, while an edited amount or account in the lines breaks the lines
// digest. A deleted entry is reported missing even when it was the newest one. An entry renumbered
// into the gap fails its chain digest.
TEST_F(CreditLogTest, VerifyNamesTheFirstEntryThatDoesNotMatch) {
    const struct {
        const char* what;
        const char* edit;
        const char* message;
    } cases[] = {
        {"an edited amount",
         "UPDATE tbl_CreditLog SET fld_TotalAmount = fld_TotalAmount + 100 WHERE fld_LogNo = 2",
         "The register entry 2 (AB12_V42_20270125.DAT) does not match its chain digest"},
        {"an edited line", "UPDATE tbl_CreditLogLine SET fld_Amount1 = fld_Amount1 + 100 WHERE fld_LogNo = 1",
         "The register entry 1 (AB12_V42_20261225.DAT) does not match its lines"},
        {"a changed account",
         "UPDATE tbl_CreditLogLine SET fld_OriAcNo = '9999999999999' WHERE fld_LineNo = 2",
         "The register entry 1 (AB12_V42_20261225.DAT) does not match its lines"},
        {"a deleted entry", "DELETE FROM tbl_CreditLog WHERE fld_LogNo = 2",
         "The register entry 2 is missing."},
        {"the last entry deleted", "DELETE FROM tbl_CreditLog WHERE fld_LogNo = 3",
         "The register entry 3 is missing."},
        {"a deleted entry renumbered",
         "DELETE FROM tbl_CreditLog WHERE fld_LogNo = 2; UPDATE tbl_CreditLog SET fld_LogNo = 2 WHERE "
         "fld_LogNo = 3",
         "The register entry 2 (AB12_V42_20270225.DAT) does not match its chain digest"},
        {"lost lines", "DELETE FROM tbl_CreditLogLine WHERE fld_LogNo = 2",
         "The register entry 2 (AB12_V42_20270125.DAT) has lost its lines."},
    };
    for (const auto& c : cases) {
        data::Database db(":memory:", data::Database::OpenMode::Create);
        data::upgradeSchema(db);
        registerFile(db, entry("25/12/2026"), month());
        registerFile(db, entry("25/01/2027"), month(100));
        registerFile(db, entry("25/02/2027"), month(200));
        ASSERT_TRUE(verifyLog(db).intact);
        db.executeScript(c.edit);
        const auto check = verifyLog(db);
        EXPECT_FALSE(check.intact) << c.what;
        // An rfind at position 0 that returns 0 means the message begins with the expected text;
        // anything after it is not compared.
        EXPECT_EQ(check.message.rfind(c.message, 0), 0u) << c.what << ": " << check.message;
    }
}

TEST_F(CreditLogTest, NumbersAreNotReusedAfterTheLastEntryWasDeleted) {
    add("25/12/2026", month());
    add("25/01/2027", month(100));
    m_db.execute("DELETE FROM tbl_CreditLog WHERE fld_LogNo = 2");
    // The next entry gets number 3, not 2, even though entry 2 no longer exists.
    EXPECT_EQ(add("26/01/2027", month(100)).logNo, 3);
}

TEST_F(CreditLogTest, TheLinesDigestIgnoresOrderAndDatesButNotAmounts) {
    auto lines = month();
    // Reversing the lines and giving every one a new crediting date leaves the digest unchanged,
    // while one more sen in one amount changes it.
    auto reordered = std::vector<LogLine>(lines.rbegin(), lines.rend());
    for (auto& line : reordered)
        line.crDate = "05/01/2027";
    EXPECT_EQ(linesDigest(lines), linesDigest(reordered));
    EXPECT_NE(linesDigest(lines), linesDigest(month(1)));
}

// The registered entry is dated 25/12/2026. The same date is a repeat whatever the lines. The same
// lines are a repeat from 06/12/2026 through 13/01/2027, 19 days either side, but not on
// 05/12/2026 or 14/01/2027, which are 20 days away. Different lines on another date are never a
// repeat.
TEST_F(CreditLogTest, ARepeatIsTheSameDateOrTheSameLinesWithinTwentyDays) {
    add("25/12/2026", month());
    const auto same = linesDigest(month());
    const auto other = linesDigest(month(500));
    const struct {
        const char* crDate;
        const std::string& lines;
        bool repeat;
    } cases[] = {
        {"25/12/2026", other, true}, {"25/12/2026", same, true},   {"05/01/2027", same, true},
        {"13/01/2027", same, true},  {"14/01/2027", same, false},  {"06/12/2026", same, true},
        {"05/12/2026", same, false}, {"05/01/2027", other, false}, {"25/01/2027", same, false},
    };
    for (const auto& c : cases) {
        const auto found = repeatedEntry(m_db, c.crDate, c.lines);
        EXPECT_EQ(found.has_value(), c.repeat) << c.crDate;
        if (found) {
            EXPECT_EQ(found->fileName, "AB12_V42_20261225.DAT");
        }
    }
}

TEST_F(CreditLogTest, AFailedEntryLeavesNothingBehind) {
    // The trigger rejects the third line after two lines have gone in. Registration must throw and
    // leave neither the entry nor any of its lines.
    m_db.executeScript("CREATE TRIGGER refuse BEFORE INSERT ON tbl_CreditLogLine WHEN NEW.fld_LineNo = 3 "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(add("25/12/2026", month()), Error);
    EXPECT_TRUE(readLog(m_db).empty());
    EXPECT_TRUE(entryLines(m_db, 1).empty());
}

// The lines go in first and the entry later; an entry never finished keeps nothing, not even its
// number.
TEST_F(CreditLogTest, AnEntryLeftUnfinishedKeepsNothing) {
    const auto lines = month();
    { PendingEntry pending(m_db, lines); }
    EXPECT_TRUE(readLog(m_db).empty());
    EXPECT_TRUE(entryLines(m_db, 1).empty());
    const auto first = add("25/12/2026", lines);
    EXPECT_EQ(first.logNo, 1);
    EXPECT_EQ(entryLines(m_db, 1), lines);

    // finish chains the new digest from the previous entry's digest, just as registerFile does.
    const auto second = PendingEntry(m_db, month(100)).finish(entry("25/01/2027"));
    EXPECT_EQ(second.logNo, 2);
    EXPECT_EQ(second.digest, chainDigest(first.digest, second));
    EXPECT_EQ(entryLines(m_db, 2), month(100));
    const auto check = verifyLog(m_db);
    EXPECT_TRUE(check.intact) << check.message;
}

} // namespace
} // namespace salvora::history
