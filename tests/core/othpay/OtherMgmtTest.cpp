/*
 * Tests the other-payment rules and the OtherMgmt screen over a fresh working database in a
 * temporary folder. The free tests cover leftAmount rounding and the order of checkOtherPayment's
 * checks. The fixture tests drive a screen through refresh, save, paging, choosing a line, remove
 * and printListing. They then check the page model it exposes and the rows left in
 * tbl_TransactionOth.
 */
#include "othpay/OtherMgmt.h"

#include "common/Error.h"
#include "data/DataTestSupport.h"
#include "othpay/OtherPayment.h"

#include <gtest/gtest.h>

using namespace salvora;
using namespace salvora::othpay;
using salvora::data::test::TempFolder;

namespace {

class OtherMgmtTest : public ::testing::Test {
protected:
    void SetUp() override { data::test::createWorkingDatabase(m_folder); }

    // Each call opens its own ClsSalvora on the same files, so rows added by the helpers are in
    // the database the screen reads.
    data::ClsSalvora db() const { return data::ClsSalvora(m_folder.files()); }

    // Adds payments straight to the table, as earlier sessions left them.
    void addPayments(const std::string& type, int count, Money amount = Money::fromRinggit(100)) const {
        for (int i = 0; i < count; ++i)
            db().runSQL("INSERT INTO tbl_TransactionOth (fld_AcType, fld_TxnAcNo, fld_Amount1, fld_PayDesc) "
                        "VALUES (?, ?, ?, 'X')",
                        {type, std::to_string(1000 + i), amount});
    }

    long long stored() const {
        return db().returnRS("SELECT count(*) AS n FROM tbl_TransactionOth").field("n").integer();
    }

    TempFolder m_folder;
};

OtherPaymentEntry payment(std::string type, std::string reference, Money amount) {
    return {std::move(type), std::move(reference), amount};
}

} // namespace

TEST(OtherPayment, LeavingTheAmountRoundsUpToWholeRinggit) {
    // The pairs are in sen, and any part of a ringgit rounds up: 150.20 becomes 151.00 and 0.01
    // becomes 1.00, while whole amounts and zero stay as they are.
    const std::vector<std::pair<std::int64_t, std::int64_t>> cases = {
        {15020, 15100}, {15000, 15000}, {50, 100}, {0, 0}, {1, 100}, {999999901, 1000000000},
    };
    for (const auto& [typed, left] : cases)
        EXPECT_EQ(leftAmount(Money::fromSen(typed)).sen(), left) << typed;
}

TEST(OtherPayment, ChecksComeInTheirOrder) {
    const Money one = Money::fromRinggit(1);
    struct Case {
        OtherPaymentEntry entry;
        long long ofType;
        const char* message; // nullptr: accepted
        const char* focus;
    };
    // A blank reference or one of 20 characters is refused, while 19 characters pass. 99 sen is
    // too small even with 12 of its type, so the amount is checked before the count. With 12 of a
    // type, both C and B are refused. Type B with reference "0" with 11 stored, or "000" with none
    // stored, is incomplete, while "0001" and type D with "0" pass.
    const std::vector<Case> cases = {
        {payment("C", "", one), 0, kIncompleteDetails, kTypeField},
        {payment("C", "   ", one), 0, kIncompleteDetails, kTypeField},
        {payment("C", "12345678901234567890", one), 0, kIncompleteDetails, kTypeField},
        {payment("", "123", one), 0, kIncompleteDetails, kTypeField},
        {{"C", "123", std::nullopt}, 0, kIncompleteDetails, kTypeField},
        {payment("C", "123", Money::fromSen(99)), 0, kAmountTooSmall, kAmountField},
        {payment("B", "0", Money::fromSen(99)), 12, kAmountTooSmall, kAmountField},
        {payment("C", "123", one), 12, kTooManyPayments, ""},
        {payment("B", "0", one), 12, kTooManyPayments, ""},
        {payment("B", "0", one), 11, kIncompleteDetails, kTypeField},
        {payment("B", "000", one), 0, kIncompleteDetails, kTypeField},
        {payment("B", "1234567890123456789", one), 11, nullptr, ""},
        {payment("D", "0", one), 0, nullptr, ""},
        {payment("B", "0001", one), 0, nullptr, ""},
    };
    for (const Case& c : cases) {
        const Outcome outcome = checkOtherPayment(c.entry, c.ofType);
        // Labels each failure with its type, reference and count.
        const std::string what = c.entry.type + "/" + c.entry.reference + "/" + std::to_string(c.ofType);
        EXPECT_EQ(outcome.ok, c.message == nullptr) << what;
        EXPECT_EQ(outcome.message, c.message ? c.message : "") << what;
        EXPECT_EQ(outcome.focusField, c.focus) << what;
    }
}

TEST_F(OtherMgmtTest, TypeListIsParameterTypeNineByDescription) {
    // The four types come sorted by description, so D comes before B.
    const auto types = OtherMgmt(db()).payTypes();
    ASSERT_EQ(types.size(), 4u);
    EXPECT_EQ(types[0].desc, "EPF - DIVIDEND LOSS");
    EXPECT_EQ(types[0].code, "D");
    EXPECT_EQ(types[1].code, "B");
    EXPECT_EQ(types[1].desc, "EPF - FORM F");
    EXPECT_EQ(types[3].code, "E");
}

TEST_F(OtherMgmtTest, ThirteenthFormFIsRefusedWhileLatePaymentIsStillAccepted) {
    OtherMgmt screen(db());
    screen.refresh();
    // Twelve B payments fill their type's limit. The thirteenth B is refused, but a C is still
    // accepted because only C payments count against it.
    for (int i = 1; i <= 12; ++i)
        ASSERT_TRUE(screen.save(payment("B", std::to_string(i), Money::fromRinggit(10)))) << i;
    const Outcome thirteenth = screen.save(payment("B", "13", Money::fromRinggit(10)));
    EXPECT_FALSE(thirteenth.ok);
    EXPECT_EQ(thirteenth.message, "Number of payments exceed the maximum limit");
    EXPECT_EQ(stored(), 12);

    const Outcome late = screen.save(payment("C", "55", Money::fromRinggit(10)));
    EXPECT_TRUE(late.ok);
    EXPECT_EQ(late.message, "Record successfully saved!");
    EXPECT_EQ(late.icon, Icon::Information);
    EXPECT_EQ(stored(), 13);
}

TEST_F(OtherMgmtTest, FormFWithReferenceZeroIsRefusedDividendLossIsNot) {
    OtherMgmt screen(db());
    screen.refresh();
    const Outcome formF = screen.save(payment("B", "0", Money::fromRinggit(5)));
    // A B reference of zero gets the incomplete-details text with the focus on the type field,
    // whereas D accepts "0".
    EXPECT_EQ(formF.message, "Incomplete details. Please refer to ? for assistance.");
    EXPECT_EQ(formF.focusField, kTypeField);
    EXPECT_EQ(stored(), 0);
    EXPECT_TRUE(screen.save(payment("D", "0", Money::fromRinggit(5))));
    EXPECT_EQ(stored(), 1);
}

TEST_F(OtherMgmtTest, SavedPaymentIsStoredTrimmedWithItsDescription) {
    OtherMgmt screen(db());
    screen.refresh();
    // leftAmount turns 150.20 into 151.00, stored as 15100 sen. The reference is trimmed, and the
    // description comes from type E.
    ASSERT_TRUE(screen.save(payment("E", " 9876 ", leftAmount(Money::fromSen(15020)))));
    const auto rs = db().returnRS("SELECT * FROM tbl_TransactionOth");
    EXPECT_EQ(rs.field("fld_AcType").text(), "E");
    EXPECT_EQ(rs.field("fld_TxnAcNo").text(), "9876");
    EXPECT_EQ(rs.field("fld_Amount1").integer(), 15100);
    EXPECT_EQ(rs.field("fld_PayDesc").text(), "EPF - OTHER CHARGES");
    EXPECT_EQ(screen.page().totalAmount, "RM 151.00");
    EXPECT_EQ(screen.page().lines.at(0).cells[2], "151.00");
}

TEST_F(OtherMgmtTest, NoPaymentsLeaveAnEmptyListWithPrintDisabled) {
    OtherMgmt screen(db());
    screen.refresh();
    const OtherPage& page = screen.page();
    EXPECT_TRUE(page.lines.empty());
    EXPECT_FALSE(page.printEnabled);
    EXPECT_FALSE(page.buttons.first || page.buttons.previous || page.buttons.next || page.buttons.last);
    // With no rows, the page box shows 0 and the total is the "RM " prefix with no number after
    // it.
    EXPECT_EQ(page.pageBox, "0");
    EXPECT_EQ(page.totalPagesLabel, "of 0");
    EXPECT_EQ(page.totalRecords, "0");
    EXPECT_EQ(page.totalAmount, "RM ");
    EXPECT_FALSE(screen.deleteEnabled());
    // With nothing stored, printListing gives no listing.
    EXPECT_FALSE(screen.printListing(session::Session{}, {"01/01/2020", 9, 0}).has_value());
}

TEST_F(OtherMgmtTest, NinePaymentsMakeTwoPagesOfEight) {
    // Nine payments of 1,234,567.89 total 11,111,111.01, and at eight to a page they fill two
    // pages.
    addPayments("D", 9, Money::fromSen(123456789));
    OtherMgmt screen(db());
    screen.refresh();
    const OtherPage& first = screen.page();
    EXPECT_EQ(first.page, 1);
    EXPECT_EQ(first.lines.size(), 8u);
    EXPECT_EQ(first.pageBox, "1");
    EXPECT_EQ(first.totalPagesLabel, "of 2");
    EXPECT_FALSE(first.buttons.first);
    EXPECT_FALSE(first.buttons.previous);
    EXPECT_TRUE(first.buttons.next);
    EXPECT_TRUE(first.buttons.last);
    EXPECT_TRUE(first.printEnabled);
    EXPECT_EQ(first.totalRecords, "9");
    EXPECT_EQ(first.totalAmount, "RM 11,111,111.01");
    EXPECT_EQ(first.lines[0].cells[0], "1");
    EXPECT_EQ(first.lines[0].cells[2], "1,234,567.89");
    EXPECT_EQ(first.lines[0].cells[3], "EPF - DIVIDEND LOSS");

    screen.move(entry::PageMove::Next);
    EXPECT_EQ(screen.page().page, 2);
    ASSERT_EQ(screen.page().lines.size(), 1u);
    // The running number goes on across pages, so the only line on page 2 is number 9.
    EXPECT_EQ(screen.page().lines[0].cells[0], "9");
    EXPECT_TRUE(screen.page().buttons.first);
    EXPECT_FALSE(screen.page().buttons.last);

    // Page numbers out of range are clamped: "0" goes to page 1 and "7" to the last page, 2.
    screen.goToPage("0");
    EXPECT_EQ(screen.page().page, 1);
    screen.goToPage("7");
    EXPECT_EQ(screen.page().page, 2);
}

TEST_F(OtherMgmtTest, ListOpensOnThePageOfTheFirstPaymentInTypeOrder) {
    addPayments("E", 10);
    addPayments("B", 1);
    OtherMgmt screen(db());
    screen.refresh();
    EXPECT_EQ(screen.page().page, 2);
    EXPECT_EQ(screen.page().highlighted, 3);
    EXPECT_EQ(screen.page().lines.at(2).type, "B");
}

TEST_F(OtherMgmtTest, DeleteRemovesTheChosenPaymentByItsIdentifier) {
    // identifiers far beyond a 16-bit whole number
    db().runSQL("INSERT INTO sqlite_sequence (name, seq) VALUES ('tbl_TransactionOth', 70000)");
    addPayments("C", 3);
    OtherMgmt screen(db());
    screen.refresh();
    const auto chosen = screen.chooseLine(2);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->reference, "1001");
    EXPECT_EQ(screen.page().lines[1].cells[4], "70002");
    EXPECT_TRUE(screen.deleteEnabled());
    EXPECT_FALSE(screen.saveEnabled());
    // The entry as the screen's fields show it after choosing.
    const OtherPaymentEntry shown{chosen->type, chosen->reference, chosen->amount};

    // false means the confirmation was declined, so the payment stays.
    const Outcome no = screen.remove(false, shown);
    EXPECT_EQ(no.message, "Record not deleted!");
    EXPECT_EQ(no.icon, Icon::Information);
    EXPECT_EQ(stored(), 3);

    // An empty reference deletes nothing and reports with the Critical icon.
    const Outcome cleared = screen.remove(true, {chosen->type, "", chosen->amount});
    EXPECT_EQ(cleared.message, "No record is deleted.!");
    EXPECT_EQ(cleared.icon, Icon::Critical);
    EXPECT_EQ(stored(), 3);

    // Once the deletion succeeds, the choice is cleared: delete turns off and save turns back on.
    const Outcome yes = screen.remove(true, shown);
    EXPECT_EQ(yes.message, "Record successfully deleted!");
    EXPECT_EQ(stored(), 2);
    EXPECT_TRUE(db().returnRS("SELECT * FROM tbl_TransactionOth WHERE fld_TxnAcNo = '1001'").eof());
    EXPECT_FALSE(screen.deleteEnabled());
    EXPECT_TRUE(screen.saveEnabled());
}

TEST_F(OtherMgmtTest, PagingAfterChoosingStillDeletesTheChosenPayment) {
    addPayments("C", 9);
    OtherMgmt screen(db());
    screen.refresh();
    const auto chosen = screen.chooseLine(1);
    ASSERT_TRUE(chosen);
    // Moving to another page keeps the chosen payment, so remove still deletes reference 1000.
    screen.move(entry::PageMove::Last);
    ASSERT_TRUE(screen.remove(true, {chosen->type, chosen->reference, chosen->amount}));
    EXPECT_TRUE(db().returnRS("SELECT * FROM tbl_TransactionOth WHERE fld_TxnAcNo = '1000'").eof());
    EXPECT_EQ(stored(), 8);
}

TEST_F(OtherMgmtTest, ChoosingATypeForgetsTheChosenPayment) {
    addPayments("C", 2);
    OtherMgmt screen(db());
    screen.refresh();
    const auto chosen = screen.chooseLine(1);
    ASSERT_TRUE(chosen);
    // Choosing a type drops the chosen payment, so a later remove finds nothing to delete.
    screen.chooseType();
    EXPECT_FALSE(screen.deleteEnabled());
    EXPECT_TRUE(screen.saveEnabled());
    EXPECT_EQ(screen.remove(true, {"C", "1000", Money::fromRinggit(100)}).message, "No record is deleted.!");
    EXPECT_EQ(stored(), 2);
}

TEST_F(OtherMgmtTest, PrintStagesThePaymentsByType) {
    // One E payment of 12,345.67 and two B payments of 1.00.
    addPayments("E", 1, Money::fromSen(1234567));
    addPayments("B", 2, Money::fromSen(100));
    session::Session session;
    session.strCoEPF = "12345678";
    OtherMgmt screen(db());
    const auto listing = screen.printListing(session, {"05/11/2019", 14, 7});
    ASSERT_TRUE(listing);
    const auto& rows = listing->rows();
    ASSERT_EQ(rows.rowCount(), 3u);
    const auto type = *rows.columnIndex("fld_PayDesc");
    // The staged row keeps the description stored in the table, 'X', not the type's own
    // description.
    EXPECT_EQ(std::get<std::string>(rows.value(0, type)), "X");
    // Staging by type puts the two B rows first, so the E row is row 3.
    EXPECT_EQ(
        db().returnRS("SELECT fld_AcType FROM tbl_RptOth WHERE fld_RowNo = 3").field("fld_AcType").text(),
        "E");
    using report::SectionKind;
    // Looks up a section item by name and returns "(none)" when it is absent, so a missing item
    // shows up as a plain mismatch.
    const auto captionOf = [&](SectionKind section, const std::string& name) {
        const auto& items = listing->layout().section(section).items;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].name == name)
                return listing->text(section, i, 0, 1, 1);
        return std::string("(none)");
    };
    // The employer number 12345678 is padded with leading zeros to 19 digits, and hour 14 minute 7
    // prints as 02:07 PM.
    EXPECT_EQ(captionOf(SectionKind::PageHeader, "lblCoRef"), "EMPLOYER EPF NO. : 0000000000012345678");
    EXPECT_EQ(captionOf(SectionKind::PageHeader, "lblDt"), "05/11/2019 02:07 PM");
    EXPECT_EQ(captionOf(SectionKind::ReportFooter, "lblRecCnt"), "3");
    // 12,345.67 + 1.00 + 1.00 = 12,347.67.
    EXPECT_EQ(captionOf(SectionKind::ReportFooter, "lblOthTot"), "12,347.67");
}

TEST(PrintStamp, TwelveHourClock) {
    // Hour 0 prints as 12 AM, 12 as 12 PM and 23 as 11 PM, with the hour always two digits.
    const std::vector<std::tuple<int, int, const char*>> cases = {
        {0, 5, "01/02/2020 12:05 AM"},
        {9, 30, "01/02/2020 09:30 AM"},
        {12, 0, "01/02/2020 12:00 PM"},
        {23, 59, "01/02/2020 11:59 PM"},
    };
    for (const auto& [hour, minute, expected] : cases)
        EXPECT_EQ((report::PrintStamp{"01/02/2020", hour, minute}.text()), expected);
}
