/*
 * Checks RecordBrowser, the list of the month's employees read from tbl_Transaction. It shows one
 * line per employee with a salary row, sums each kind of payment into its cell, pages ten lines at
 * a time with a subtotal, highlights the current record, and can be sorted and searched. showAll
 * rebuilds it, and the last test shows that this also empties tbl_Encrypt. Several tests compare
 * the browser's lines with readMonthList, which builds the printed listing from the month
 * separately, so both must number, group and sum alike.
 */
#include "EntryTestSupport.h"
#include "data/SchemaUpgrade.h"

#include <algorithm>
#include <string>
#include <vector>

namespace salvora::entry::test {
namespace {

class RecordBrowserTest : public EntryFixture {
protected:
    // Employees NAME01, NAME02, ... at another bank, account numbers 1001, 1002, ...
    void addEmployees(int count, int currentRow = 0) {
        for (int i = 1; i <= count; ++i) {
            char name[16];
            // The two-digit number keeps name order equal to insertion order for up to 99
            // employees.
            std::snprintf(name, sizeof name, "NAME%02d", i);
            addRow("1", "MBBE", std::to_string(1000 + i), name, rm(100000), nullptr, {},
                   i == currentRow ? "A" : "");
        }
    }

    RecordBrowser browser() const { return RecordBrowser(db()); }

    // The printed listing reads the month without the list's tables: it must show what the screen shows.
    void expectListingAgreesWithTheScreen() const {
        // A fresh showAll, compared over all pages through allLines, and only on the nine cells.
        RecordBrowser list = browser();
        list.showAll();
        std::vector<std::array<std::string, 9>> screen;
        for (const ListLine& line : list.allLines())
            screen.push_back(line.cells);
        std::vector<std::array<std::string, 9>> listing;
        for (const ListLine& line : readMonthList(db()).lines)
            listing.push_back(line.cells);
        EXPECT_EQ(listing, screen);
    }
};

TEST_F(RecordBrowserTest, EmptyMonth) {
    RecordBrowser list = browser();
    list.showAll();
    const ListPage& page = list.page();
    EXPECT_TRUE(page.lines.empty());
    EXPECT_EQ(page.totalRecords, "0");
    EXPECT_EQ(page.totalSalary, "RM 0.00");
    EXPECT_EQ(page.totalPayments, "RM 0.00");
    EXPECT_EQ(page.pageBox, "0");
    EXPECT_EQ(page.totalPagesLabel, "of 0");
    EXPECT_FALSE(page.buttons.first || page.buttons.previous || page.buttons.next || page.buttons.last);
    EXPECT_FALSE(page.printEnabled);
    EXPECT_FALSE(list.opensLine(1));
    // On an empty list, sortBy(2) leaves name order.
    list.sortBy(2);
    EXPECT_EQ(list.sortOrder(), SortOrder::ByName);
}

TEST_F(RecordBrowserTest, RebuildSumsEachKind) {
    // ALI's cells: salary 3,000.00; type 3 is 330.00 + 390.00 = 720.00; type 4 is 14.75 + 0; type
    // A is 5.90 + 5.90 = 11.80; type 5 is 120.00 + 30.00 = 150.00. Loans of types 7 and 8 share
    // one cell, 100.00 + 50.50 = 150.50.
    addRow("0", "ORVB", "1230123456783", "ALI", rm(300000));
    addRow("3", "ORVB", "1230123456783", "ALI", rm(33000), rm(39000), "15165313");
    addRow("4", "ORVB", "1230123456783", "ALI", rm(1475), rm(0), "810101145515");
    addRow("A", "ORVB", "1230123456783", "ALI", rm(590), rm(590), "810101145515");
    addRow("5", "ORVB", "1230123456783", "ALI", rm(12000), rm(3000), "00001234567801");
    addRow("7", "ORVB", "1230123456783", "ALI", rm(10000), rm(0), "80350100006988");
    addRow("8", "ORVB", "1230123456783", "ALI", rm(5050), nullptr, "80340100006988");
    addRow("0", "ORVB", "4562123456787", "BALA", rm(0));
    addRow("3", "ORVB", "4562123456787 ", "BALA", rm(100), rm(200), "1"); // trailing blank in the key
    RecordBrowser list = browser();
    list.showAll();
    const ListPage& page = list.page();
    ASSERT_EQ(page.lines.size(), 2u);
    const ListLine& ali = page.lines[0];
    EXPECT_EQ(ali.cells, (std::array<std::string, 9>{"1", "ALI", "123-012-345678-3", "3,000.00", "720.00",
                                                     "14.75", "11.80", "150.00", "150.50"}));
    const ListLine& bala = page.lines[1];
    // BALA's type-3 row still joins its line despite the trailing blank, giving 1.00 + 2.00 =
    // 3.00. Its salary of 0 shows 0.00, while kinds with no row stay empty.
    EXPECT_EQ(bala.cells,
              (std::array<std::string, 9>{"2", "BALA", "456-212-345678-7", "0.00", "3.00", "", "", "", ""}));
    EXPECT_EQ(page.subtotal, (std::array<std::string, 9>{"", "", "Subtotal ", "3,000.00", "723.00", "14.75",
                                                         "11.80", "150.00", "150.50"}));
    EXPECT_EQ(list.totals().records, 2);
    EXPECT_EQ(page.totalSalary, "RM 3,000.00");
    // The total adds every cell of both lines: 720 + 14.75 + 11.80 + 150 + 150.50 + 3 = 1,050.05.
    EXPECT_EQ(page.totalPayments, "RM 1,050.05");
    const auto master = db().returnRS("SELECT * FROM tbl_Master WHERE fld_EmpName = 'BALA'");
    // BALA has no type-4 row, so its master total is NULL rather than zero.
    EXPECT_TRUE(master.field("fld_TotSocso").isNull());
    expectListingAgreesWithTheScreen();
}

// Names that tie in another case and bank codes kept in lower case: the listing and the screen number and
// sum them alike, and an employee whose payment rows spell the bank in another case is one line with
// every payment, not one line per spelling.
TEST_F(RecordBrowserTest, TheListingNumbersAndSumsAsTheScreen) {
    // The three ali names differ only by case and keep three lines. Ali's salary row spells the
    // bank "mbbe" while its payment rows use both spellings, yet all fall on one line: 1.00 + 2.00
    // = 3.00 and 0.10 + 0.20 = 0.30. BALA, with status "A", is among the five lines, and ZED sorts
    // last.
    addRow("1", "MBBE", "1002", "ali", rm(100000));
    addRow("1", "MBBE", "1001", "ALI", rm(200000));
    addRow("1", "mbbe", "1003", "Ali", rm(300000));
    addRow("3", "MBBE", "1003", "Ali", rm(100), rm(200), "1");
    addRow("4", "mbbe", "1003", "Ali", rm(10), rm(20), "810101145515");
    addRow("1", "MBBE", "2001", "ZED", rm(0));
    addRow("7", "MBBE", "2001", "ZED", rm(500), rm(0), "80350100006988");
    addRow("1", "MBBE", "1500", "BALA", rm(150000), nullptr, {}, "A");
    expectListingAgreesWithTheScreen();
    const auto listing = readMonthList(db());
    ASSERT_EQ(listing.lines.size(), 5u);
    // Row numbers run 1 to 5 without gaps, whatever the ties.
    for (std::size_t i = 0; i < listing.lines.size(); ++i)
        EXPECT_EQ(listing.lines[i].cells[0], std::to_string(i + 1));
    EXPECT_EQ(listing.lines[2].cells,
              (std::array<std::string, 9>{"3", "Ali", "1003", "3,000.00", "3.00", "0.30", "", "", ""}));
    EXPECT_EQ(listing.lines.back().empName, "ZED");
}

// A row without the amount it would be paid (from a file written before the database refused them)
// leaves its kind's cell empty, never 0.00 nor the sum of the kind's other rows; the totals add only
// amounts that are there. The crediting names such a row.
TEST_F(RecordBrowserTest, ARowWithoutItsAmountLeavesItsCellEmpty) {
    {
        // The block closes the connection's scope before the fixture's inserts, and dropping the
        // guards lets rows with a NULL amount in.
        auto connection = db().getConnection();
        data::dropAmountGuards(connection);
    }
    addRow("0", "ORVB", "1230123456783", "ALI", rm(300000));
    addRow("4", "ORVB", "1230123456783", "ALI", rm(1475), nullptr, "810101145515");
    addRow("7", "ORVB", "1230123456783", "ALI", rm(10000), rm(0), "80350100006988");
    // A kind with a missing amount in any of its rows shows an empty cell. The loan cell stays
    // empty although the type-7 row is complete, and SOCSO stays empty although 14.75 is present.
    addRow("8", "ORVB", "1230123456783", "ALI", nullptr, rm(0), "80340100006988");
    addRow("0", "ORVB", "4562123456787", "BALA", nullptr);
    addRow("3", "ORVB", "4562123456787", "BALA", rm(100), rm(200), "1");
    RecordBrowser list = browser();
    list.showAll();
    const ListPage& page = list.page();
    ASSERT_EQ(page.lines.size(), 2u);
    EXPECT_EQ(page.lines[0].cells,
              (std::array<std::string, 9>{"1", "ALI", "123-012-345678-3", "3,000.00", "", "", "", "", ""}));
    EXPECT_EQ(page.lines[1].cells,
              (std::array<std::string, 9>{"2", "BALA", "456-212-345678-7", "", "3.00", "", "", "", ""}));
    EXPECT_EQ(page.totalSalary, "RM 3,000.00");
    // Only BALA's 3.00 reaches the total. The 14.75 and 100.00 in kinds with a missing amount add
    // nothing.
    EXPECT_EQ(page.totalPayments, "RM 3.00");
    expectListingAgreesWithTheScreen();
}

TEST_F(RecordBrowserTest, ElevenEmployeesMakeTwoPages) {
    // Eleven employees at 1,000.00 each: page 1 holds ten lines with a 10,000.00 subtotal, and
    // page 2 holds the eleventh alone with 1,000.00, while the record total stays 11.
    addEmployees(11);
    RecordBrowser list = browser();
    list.showAll();
    EXPECT_EQ(list.page().lines.size(), 10u);
    EXPECT_EQ(list.page().totalPagesLabel, "of 2");
    EXPECT_EQ(list.page().subtotal[3], "10,000.00");
    EXPECT_TRUE(list.page().buttons.next);
    list.move(PageMove::Next);
    ASSERT_EQ(list.page().lines.size(), 1u);
    EXPECT_EQ(list.page().lines[0].rowNo, 11);
    EXPECT_EQ(list.page().subtotal[3], "1,000.00");
    EXPECT_EQ(list.page().totalRecords, "11");
    EXPECT_FALSE(list.page().buttons.last);
    EXPECT_EQ(list.keyOfLine(2), RecordKey{});
    EXPECT_FALSE(list.opensLine(2));
}

TEST_F(RecordBrowserTest, TheCurrentRecordOpensItsPageHighlighted) {
    addEmployees(25, 15);
    RecordBrowser list = browser();
    list.showAll();
    EXPECT_EQ(list.page().page, 2);
    EXPECT_EQ(list.page().highlighted, 5);
    list.move(PageMove::First);
    EXPECT_EQ(list.page().highlighted, 1);
    list.goToPage("2");
    EXPECT_EQ(list.page().highlighted, 5);
    // Past the end goes to page 3. A non-number throws and leaves the page as it was, and an empty
    // box goes to page 1.
    list.goToPage("99");
    EXPECT_EQ(list.page().page, 3);
    EXPECT_THROW(list.goToPage("two"), Error);
    EXPECT_EQ(list.page().page, 3);
    list.goToPage("");
    EXPECT_EQ(list.page().page, 1);
}

TEST_F(RecordBrowserTest, SortingByAccountReopensOnTheCurrentRecord) {
    addRow("1", "MBBE", "3", "ALI", rm(1));
    addRow("1", "MBBE", "1", "CHONG", rm(1), nullptr, {}, "A");
    addRow("1", "MBBE", "2", "BALA", rm(1));
    RecordBrowser list = browser();
    list.showAll();
    EXPECT_EQ(list.page().lines[0].empName, "ALI");
    EXPECT_EQ(list.page().highlighted, 3);
    list.sortBy(2);
    EXPECT_EQ(list.page().lines[0].empName, "CHONG");
    EXPECT_EQ(list.page().highlighted, 1);
}

TEST_F(RecordBrowserTest, SearchByNameOrAccount) {
    addRow("1", "MBBE", "1001", "ALI BIN ABU", rm(100));
    addRow("1", "MBBE", "1002", "ABU BAKAR", rm(100));
    addRow("1", "MBBE", "1003", "CHONG", rm(100));
    addRow("0", "ORVB", "1230123456783", "DEVI", rm(100));
    RecordBrowser list = browser();
    list.showAll();

    // Name search ignores case and matches anywhere in the name. The result keeps name order, and
    // totalRecords still counts the whole month.
    list.search("abu");
    EXPECT_EQ(list.mode(), DisplayMode::Name);
    ASSERT_EQ(list.page().lines.size(), 2u);
    EXPECT_EQ(list.page().lines[0].empName, "ABU BAKAR");
    EXPECT_EQ(list.page().totalRecords, "4");

    list.search("123-012-345678-3");
    EXPECT_EQ(list.mode(), DisplayMode::AcNo);
    ASSERT_EQ(list.page().lines.size(), 1u);
    EXPECT_EQ(list.page().lines[0].empName, "DEVI");

    // An account number matches from its start, whatever separators were typed.
    const struct {
        const char* text;
        std::vector<std::string> names;
    } accounts[] = {
        {"123", {"DEVI"}},
        {"123 012-34", {"DEVI"}},
        {"100", {"ALI BIN ABU", "ABU BAKAR", "CHONG"}},
        {"1002", {"ABU BAKAR"}},
        {"0123", {}},
    };
    for (const auto& c : accounts) {
        list.search(c.text);
        std::vector<std::string> names;
        for (const auto& line : list.page().lines)
            names.push_back(line.empName);
        // Order within a result is not asserted, so both sides are sorted before comparing.
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected = c.names;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected) << c.text;
    }

    // No match empties the page and reads 0 of 0, yet the month total stays 4. A blank search
    // returns to the whole list.
    list.search("999");
    EXPECT_TRUE(list.page().lines.empty());
    EXPECT_EQ(list.page().pageBox, "0");
    EXPECT_EQ(list.page().totalPagesLabel, "of 0");
    EXPECT_EQ(list.page().totalRecords, "4");

    list.search("  ");
    EXPECT_EQ(list.mode(), DisplayMode::All);
    EXPECT_EQ(list.page().lines.size(), 4u);
}

// Underscore and percent, the SQL LIKE wildcards, the apostrophe and the exclamation mark each
// match only themselves: "a_b" misses AXB and "%" misses 500 LTD.
TEST_F(RecordBrowserTest, SearchMatchesPercentUnderscoreAndApostropheLiterally) {
    addRow("1", "MBBE", "1001", "A_B", rm(100));
    addRow("1", "MBBE", "1002", "AXB", rm(100));
    addRow("1", "MBBE", "1003", "50% LTD", rm(100));
    addRow("1", "MBBE", "1004", "500 LTD", rm(100));
    addRow("1", "MBBE", "1005", "O'BRIEN", rm(100));
    addRow("1", "MBBE", "1006", "A!B", rm(100));
    RecordBrowser list = browser();
    list.showAll();
    struct Case {
        const char* text;
        const char* found;
    } cases[] = {{"a_b", "A_B"}, {"%", "50% LTD"}, {"o'b", "O'BRIEN"}, {"!", "A!B"}};
    for (const Case& c : cases) {
        list.search(c.text);
        ASSERT_EQ(list.page().lines.size(), 1u) << c.text;
        EXPECT_EQ(list.page().lines[0].empName, c.found) << c.text;
    }
}

// GHOST has payment rows but no salary row, so it gets no line and its payments stay out of the
// totals.
TEST_F(RecordBrowserTest, PaymentRowsWithoutASalaryRowAreLeftOut) {
    addRow("0", "ORVB", "1230123456783", "ALI", rm(100));
    addRow("3", "ORVB", "9999999999999", "GHOST", rm(100), rm(100), "1");
    addRow("7", "ORVB", "9999999999999", "GHOST", rm(100), rm(0), "80350100006988");
    RecordBrowser list = browser();
    list.showAll();
    ASSERT_EQ(list.page().lines.size(), 1u);
    EXPECT_EQ(list.totals().records, 1);
    EXPECT_EQ(list.page().totalPayments, "RM 0.00");
}

TEST_F(RecordBrowserTest, AnOrphanRowOnlyMonthShowsAnEmptyList) {
    addRow("3", "ORVB", "9999999999999", "GHOST", rm(100), rm(100), "1");
    DataMgmt s = screen();
    s.load();
    EXPECT_TRUE(s.list().page().lines.empty());
    EXPECT_TRUE(s.openLine(1).ok);
    EXPECT_EQ(s.panel(), Panel::List);
}

TEST_F(RecordBrowserTest, RebuildEmptiesTheCreditingStage) {
    addRow("0", "ORVB", "1230123456783", "ALI", rm(100));
    db().runSQL("INSERT INTO tbl_Encrypt(fld_AcType) VALUES ('0')");
    // showAll empties tbl_Encrypt as well as rebuilding the list.
    browser().showAll();
    EXPECT_EQ(db().returnRS("SELECT count(*) AS n FROM tbl_Encrypt").field("n").integer(), 0);
}

} // namespace
} // namespace salvora::entry::test
