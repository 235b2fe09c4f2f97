/*
 * Tests the review that compares the lines of the last crediting file with the lines about to be
 * written. It reports new and gone employees, account, salary and statutory-number changes, and
 * new and gone loan accounts, in a fixed order and with fixed text, plus per-category totals. The
 * local helpers build lines with amounts in sen, so 300000 reads as 3,000.00 in the texts. The
 * database tests take the earlier lines from the credit log through registerFile and
 * reviewSinceLastFile.
 */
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
    // Every line gets the same identity number and crediting date unless a test overwrites a field
    // afterwards. The second amount defaults to zero.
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
    // A salary line has type "0" and uses the employee's own account as its transaction account
    // too.
    return line("0", empNo, name, bank, account, account, sen);
}

// Keeps only the kinds, so a test can check the order of the changes apart from their text.
std::vector<ChangeKind> kinds(const ChangeReview& review) {
    std::vector<ChangeKind> found;
    for (const auto& change : review.changes)
        found.push_back(change.kind);
    return found;
}

// Each change comes from one difference between the two lists. E1 moves from MBBB 1111111111111 to
// PHBB 9999999999999 (account changed). E5 exists only now and E4 only before. E2 rises from
// 200000 to 250000, which is +25% and beyond the threshold of 20. E2's type 7 loan L-OLD goes and
// a type 8 loan L-NEW appears. E1's type 3 transaction account turns from 11111111 to 22222222. E3
// is unchanged and gives nothing.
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
    // The third argument is the salary threshold in percent.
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
    // Salary then is 300000 + 200000 + 150000 + 100000 = 750000, and now is 300000 + 250000 +
    // 150000 + 120000 = 820000. Loans are the single type 7 line (50000) then and the single type
    // 8 line (60000) now. The type 3 line's amounts count in neither category.
    const auto& salaries = review.totals[static_cast<std::size_t>(Category::Salary)];
    EXPECT_EQ(salaries.then, Money::fromSen(750000));
    EXPECT_EQ(salaries.now, Money::fromSen(820000));
    const auto& loans = review.totals[static_cast<std::size_t>(Category::Loan)];
    EXPECT_EQ(loans.then, Money::fromSen(50000));
    EXPECT_EQ(loans.now, Money::fromSen(60000));
    const auto text = reviewText(review);
    EXPECT_EQ(text.size(), 1u + 7u + 3u); // heading, changes, the totals of salary, EPF and loans
    // Total lines give the earlier figure first, labelled "then", and the current one second,
    // labelled "now".
    EXPECT_EQ(text.back(), "Total Loans repayment: 500.00 then, 600.00 now");
}

// Lines of one employee need not stand together: they make one employee, whose salary is the sum of
// their salary lines and whose particulars are those of the last line. Changes of one kind that name the
// same employee keep a fixed order: employees by their key, numbers by body, loans by type and account.
TEST(ChangeReview, ScatteredLinesAndChangesOfOneEmployeeInAFixedOrder) {
    // These three lines are reused in now with only their transaction accounts changed. That gives
    // one statutory-number change each, labelled EPF, SOCSO and Income tax respectively.
    auto ahmadEpf = line("3", "E1", "AHMAD", "MBBB", "1111111111111", "11111111", 100, 100);
    auto ahmadSocso = line("4", "E1", "AHMAD", "MBBB", "1111111111111", "850101145678", 100, 100);
    auto ahmadTax = line("5", "E1", "AHMAD", "MBBB", "1111111111111", "00001234567890", 100);
    // AHMAD's two salary lines of 100000 add up to 2,000.00. L-3 of type 8 appears twice with
    // different amounts, yet is reported gone only once.
    const std::vector<LogLine> last{
        salary("E1", "AHMAD", "MBBB", "1111111111111", 100000),
        ahmadTax,
        line("8", "E1", "AHMAD", "MBBB", "1111111111111", "L-2", 100),
        salary("", "SITI", "MBBB", "5555555555555", 100000),
        ahmadSocso,
        salary("E1", "AHMAD", "MBBB", "1111111111111", 100000),
        ahmadEpf,
        line("9", "E1", "AHMAD", "MBBB", "1111111111111", "L-1", 100),
        line("8", "E1", "AHMAD", "MBBB", "1111111111111", "L-3", 100),
        line("8", "E1", "AHMAD", "MBBB", "1111111111111", "L-3", 999),
    };
    ahmadEpf.txnAcNo = "22222222";
    ahmadSocso.txnAcNo = "850101145679";
    ahmadTax.txnAcNo = "00001234567891";
    // Neither new SITI has a staff number, and their identity numbers differ from each other and
    // from the old SITI's. So the old one is reported gone and both new ones are new, with the
    // 7777777777777 line listed first although it comes later in now.
    auto sitiById = salary("", "SITI", "MBBB", "6666666666666", 100000);
    sitiById.idNo = "900101145678";
    auto sitiById2 = sitiById;
    sitiById2.idNo = "700101145678";
    sitiById2.oriAcNo = "7777777777777";
    // AHMAD's two salary lines of 150000 make 3,000.00, which is +50.0% over 2,000.00. The last
    // salary line names CIBB, so the bank change is reported even though the account number stays
    // the same. Loans appear as L-5 before L-6, and type 8 before type 9.
    const std::vector<LogLine> now{
        ahmadTax,
        line("9", "E1", "AHMAD", "MBBB", "1111111111111", "L-4", 100),
        salary("E1", "AHMAD", "MBBB", "1111111111111", 150000),
        sitiById,
        line("8", "E1", "AHMAD", "MBBB", "1111111111111", "L-6", 100),
        ahmadEpf,
        sitiById2,
        line("8", "E1", "AHMAD", "MBBB", "1111111111111", "L-5", 100),
        ahmadSocso,
        salary("E1", "AHMAD", "CIBB", "1111111111111", 150000),
    };
    std::vector<std::string> texts;
    for (const auto& change : reviewChanges(last, now, 20).changes)
        texts.push_back(changeText(change));
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "BANK ACCOUNT CHANGED: AHMAD (E1): MBBB 1111111111111 -> CIBB 1111111111111",
                         "New employee: SITI: MBBB 7777777777777, salary 1,000.00",
                         "New employee: SITI: MBBB 6666666666666, salary 1,000.00",
                         "Employee gone: SITI: MBBB 5555555555555, salary 1,000.00",
                         "Salary changed: AHMAD (E1) +50.0%: 2,000.00 -> 3,000.00",
                         "New loan account: AHMAD (E1) type 8: L-5",
                         "New loan account: AHMAD (E1) type 8: L-6",
                         "New loan account: AHMAD (E1) type 9: L-4",
                         "Loan account gone: AHMAD (E1) type 8: L-2",
                         "Loan account gone: AHMAD (E1) type 8: L-3",
                         "Loan account gone: AHMAD (E1) type 9: L-1",
                         "Statutory number changed: AHMAD (E1) EPF: 11111111 -> 22222222",
                         "Statutory number changed: AHMAD (E1) SOCSO: 850101145678 -> 850101145679",
                         "Statutory number changed: AHMAD (E1) Income tax: 00001234567890 -> 00001234567891",
                     }));
}

// A move of exactly the threshold is not shown, in either direction (360000 is +20% and 240000 is
// -20%), but one sen beyond it is, rounded to one decimal place. A threshold of 0 shows any
// change, even one sen, as "+0.0%". Going from 0 to 100 is shown with an empty percentage, 0 to 0
// shows nothing, and 100 to 0 is -100.0%.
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
        // "SALARY" in the table stands for an empty what, because an empty change string there
        // already means nothing is shown.
        EXPECT_EQ(review.changes[0].what, expected == "SALARY" ? "" : expected);
    }
}

TEST(ChangeReview, EmployeesWithoutStaffNumberAreKnownByIdentityThenName) {
    // The two lines share their staff number and identity number but differ in account and name.
    // They still count as one employee, so only the account change is reported, not a gone and a
    // new employee.
    auto withId = salary("0000000000", "AHMAD", "MBBB", "1111111111111", 300000);
    withId.idNo = "800101145678";
    auto moved = withId;
    moved.oriAcNo = "1111111111112";
    moved.empName = "AHMAD BIN ALI";
    const auto byId = reviewChanges({withId}, {moved}, 20);
    EXPECT_EQ(kinds(byId), std::vector<ChangeKind>{ChangeKind::AccountChanged});

    // Two lines named SITI with no staff number and the same identity number match as one
    // employee, so the move from MBBB 1 to CIBB 2 is an account change.
    const auto byName =
        reviewChanges({salary("", "SITI", "MBBB", "1", 100)}, {salary("", "SITI", "CIBB", "2", 100)}, 20);
    EXPECT_EQ(kinds(byName), std::vector<ChangeKind>{ChangeKind::AccountChanged});
}

// Before any file is registered there is nothing to compare with. Registering the same lines again
// also gives an empty review.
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
    // Changing only the bank gives an account change, and the first text line names the last file
    // and its crediting date.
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
    // The entry stays but its lines are deleted, so every current employee appears as new instead
    // of the review being empty.
    db.execute("DELETE FROM tbl_CreditLogLine");
    EXPECT_EQ(kinds(reviewSinceLastFile(db, lines, 20)), std::vector<ChangeKind>{ChangeKind::EmployeeNew});
}

} // namespace
} // namespace salvora::history
