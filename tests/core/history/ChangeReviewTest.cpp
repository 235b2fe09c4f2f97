#include "history/ChangeReview.h"
#include "data/Database.h"
#include "data/SchemaUpgrade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace salvora::history {
namespace {

// One employee's line: the employee's salary account is on every line of theirs.
LogLine line(const std::string& type, const std::string& empNo, const std::string& name,
             const std::string& bank, const std::string& account, const std::string& txnAcNo,
             long long amount1, long long amount2 = 0) {
    return {type,
            bank,
            account,
            txnAcNo,
            empNo,
            name,
            "000000000000",
            Money::fromSen(amount1),
            Money::fromSen(amount2),
            "25/12/2026"};
}

LogLine salary(const std::string& empNo, const std::string& name, const std::string& bank,
               const std::string& account, long long sen) {
    return line("0", empNo, name, bank, account, account, sen);
}

std::vector<ChangeKind> kinds(const ChangeReview& review) {
    std::vector<ChangeKind> found;
    for (const auto& change : review.changes)
        found.push_back(change.kind);
    return found;
}

TEST(ChangeReview, EachKindOnceInOrderAccountChangeFirst) {
    const std::vector<LogLine> last{
        salary("E1", "AHMAD", "MBBB", "1111111111111", 300000),
        line("3", "E1", "AHMAD", "MBBB", "1111111111111", "11111111", 33000, 39000),
        salary("E2", "BALA", "MBBB", "2222222222222", 200000),
        line("7", "E2", "BALA", "MBBB", "2222222222222", "L-OLD", 50000),
        salary("E3", "CHONG", "CIBB", "3333333333333", 150000),
        salary("E4", "DEVI", "MBBB", "4444444444444", 100000),
    };
    const std::vector<LogLine> now{
        salary("E1", "AHMAD", "PHBB", "9999999999999", 300000),
        line("3", "E1", "AHMAD", "PHBB", "9999999999999", "22222222", 33000, 39000),
        salary("E2", "BALA", "MBBB", "2222222222222", 250000),
        line("8", "E2", "BALA", "MBBB", "2222222222222", "L-NEW", 60000),
        salary("E3", "CHONG", "CIBB", "3333333333333", 150000),
        salary("E5", "ELLA", "MBBB", "5555555555555", 120000),
    };
    const auto review = reviewChanges(last, now, 20);
    EXPECT_EQ(kinds(review), (std::vector<ChangeKind>{ChangeKind::AccountChanged, ChangeKind::EmployeeNew,
                                                      ChangeKind::EmployeeGone, ChangeKind::SalaryChanged,
                                                      ChangeKind::LoanNew, ChangeKind::LoanGone,
                                                      ChangeKind::StatutoryNumberChanged}));
    EXPECT_TRUE(review.accountChanged());
    const auto texts = [&] {
        std::vector<std::string> t;
        for (const auto& change : review.changes)
            t.push_back(changeText(change));
        return t;
    }();
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "BANK ACCOUNT CHANGED: AHMAD (E1): MBBB 1111111111111 -> PHBB 9999999999999",
                         "New employee: ELLA (E5): MBBB 5555555555555, salary 1,200.00",
                         "Employee gone: DEVI (E4): MBBB 4444444444444, salary 1,000.00",
                         "Salary changed: BALA (E2) +25.0%: 2,000.00 -> 2,500.00",
                         "New loan account: BALA (E2) type 8: L-NEW",
                         "Loan account gone: BALA (E2) type 7: L-OLD",
                         "Statutory number changed: AHMAD (E1) EPF: 11111111 -> 22222222",
                     }));
    const auto& salaries = review.totals[static_cast<std::size_t>(crediting::Category::Salary)];
    EXPECT_EQ(salaries.then, Money::fromSen(750000));
    EXPECT_EQ(salaries.now, Money::fromSen(820000));
    const auto& loans = review.totals[static_cast<std::size_t>(crediting::Category::Loan)];
    EXPECT_EQ(loans.then, Money::fromSen(50000));
    EXPECT_EQ(loans.now, Money::fromSen(60000));
    const auto text = reviewText(review);
    EXPECT_EQ(text.size(), 1u + 7u + 3u); // heading, changes, the totals of salary, EPF and loans
    EXPECT_EQ(text.back(), "Total Loans repayment: 500.00 then, 600.00 now");
}

TEST(ChangeReview, SalaryMovesBeyondTheThresholdEitherWay) {
    const struct {
        long long before;
        long long after;
        int threshold;
        const char* change; // empty: not shown
    } cases[] = {
        {300000, 360000, 20, ""},     {300000, 360001, 20, "+20.0%"}, {300000, 239999, 20, "-20.0%"},
        {300000, 240000, 20, ""},     {300000, 330001, 10, "+10.0%"}, {300000, 300000, 0, ""},
        {300000, 300001, 0, "+0.0%"}, {0, 100, 20, "SALARY"},         {0, 0, 20, ""},
        {100, 0, 20, "-100.0%"},
    };
    for (const auto& c : cases) {
        const auto review =
            reviewChanges({salary("E1", "AHMAD", "MBBB", "1111111111111", c.before)},
                          {salary("E1", "AHMAD", "MBBB", "1111111111111", c.after)}, c.threshold);
        const std::string expected = c.change;
        if (expected.empty()) {
            EXPECT_TRUE(review.empty()) << c.before << " -> " << c.after;
            continue;
        }
        ASSERT_EQ(review.changes.size(), 1u) << c.before << " -> " << c.after;
        EXPECT_EQ(review.changes[0].kind, ChangeKind::SalaryChanged);
        EXPECT_EQ(review.changes[0].what, expected == "SALARY" ? "" : expected);
    }
}

TEST(ChangeReview, EmployeesWithoutStaffNumberAreKnownByIdentityThenName) {
    auto withId = salary("0000000000", "AHMAD", "MBBB", "1111111111111", 300000);
    withId.idNo = "800101145678";
    auto moved = withId;
    moved.oriAcNo = "1111111111112";
    moved.empName = "AHMAD BIN ALI";
    const auto byId = reviewChanges({withId}, {moved}, 20);
    EXPECT_EQ(kinds(byId), std::vector<ChangeKind>{ChangeKind::AccountChanged});

    const auto byName =
        reviewChanges({salary("", "SITI", "MBBB", "1", 100)}, {salary("", "SITI", "CIBB", "2", 100)}, 20);
    EXPECT_EQ(kinds(byName), std::vector<ChangeKind>{ChangeKind::AccountChanged});
}

TEST(ChangeReview, NothingToReviewWithoutAnEarlierFileOrWithoutChange) {
    data::Database db(":memory:", data::Database::OpenMode::Create);
    data::upgradeSchema(db);
    const std::vector<LogLine> lines{salary("E1", "AHMAD", "MBBB", "1111111111111", 300000)};
    EXPECT_TRUE(reviewSinceLastFile(db, lines, 20).empty());

    LogEntry entry;
    entry.fileName = "AB12_V42_20261225.DAT";
    entry.crDate = "25/12/2026";
    registerFile(db, entry, lines);
    EXPECT_TRUE(reviewSinceLastFile(db, lines, 20).empty());

    auto changed = lines;
    changed[0].acBank = "CIBB";
    const auto review = reviewSinceLastFile(db, changed, 20);
    EXPECT_TRUE(review.accountChanged());
    EXPECT_EQ(review.lastFileName, "AB12_V42_20261225.DAT");
    EXPECT_EQ(reviewText(review).front(),
              "Changes since the last crediting file AB12_V42_20261225.DAT (crediting date 25/12/2026):");
}

TEST(ChangeReview, LostLinesOfTheLastFileShowEveryEmployeeAsNew) {
    data::Database db(":memory:", data::Database::OpenMode::Create);
    data::upgradeSchema(db);
    const std::vector<LogLine> lines{salary("E1", "AHMAD", "MBBB", "1111111111111", 300000)};
    LogEntry entry;
    entry.fileName = "AB12_V42_20261225.DAT";
    entry.crDate = "25/12/2026";
    registerFile(db, entry, lines);
    db.execute("DELETE FROM tbl_CreditLogLine");
    EXPECT_EQ(kinds(reviewSinceLastFile(db, lines, 20)), std::vector<ChangeKind>{ChangeKind::EmployeeNew});
}

} // namespace
} // namespace salvora::history
