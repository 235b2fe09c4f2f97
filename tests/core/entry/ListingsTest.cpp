/*
 * Checks that printing the salary and loan listings from a RecordBrowser leaves the browser in a
 * usable state. The page on screen stays, and the next page move reads all employees in name
 * order. The print helper fills a session with a company code and name, calls printListings with
 * the browser, the database and that session, and keeps the two optional reports handed back
 * through the callbacks.
 */
#include "entry/Listings.h"
#include "EntryTestSupport.h"

#include <string>

namespace salvora::entry::test {
namespace {

// The two listings a print shows.
struct Listings {
    std::optional<report::Report> salary;
    std::optional<report::Report> loans;
};

class ListingsTest : public EntryFixture {
protected:
    Listings print(RecordBrowser& list) const {
        session::Session session;
        session.strCoCode = "AB12";
        session.strCoName = "ACME TRADING";
        Listings listings;
        printListings(
            list, db(), session, {"05/11/2019", 14, 7},
            [&](std::optional<report::Report> salary) { listings.salary = std::move(salary); },
            [&](std::optional<report::Report> loans) { listings.loans = std::move(loans); });
        return listings;
    }
};

// The grid is not redrawn by "Print": a page move goes from the page the user sees, in name order.
TEST_F(ListingsTest, PrintKeepsThePageShownAndTheNextMoveReadsTheNameOrder) {
    // Accounts run from 1999 (NAME101) down to 1975 (NAME125), so once sortBy(2) orders by
    // account, page 3 starts at row 21: account 1995, NAME105. Row 3 is the current record.
    for (int i = 1; i <= 25; ++i)
        addRow("1", "MBBE", std::to_string(2000 - i), "NAME" + std::to_string(100 + i), rm(100000), nullptr,
               {}, i == 3 ? "A" : "");
    RecordBrowser list(db());
    list.showAll();
    list.sortBy(2);
    list.move(PageMove::Last);
    ASSERT_EQ(list.page().page, 3);
    EXPECT_EQ(list.page().lines[0].empName, "NAME105");

    const Listings listings = print(list);
    ASSERT_TRUE(listings.salary);
    EXPECT_EQ(list.mode(), DisplayMode::All);
    EXPECT_EQ(list.sortOrder(), SortOrder::ByName);
    EXPECT_EQ(list.page().page, 3);
    EXPECT_EQ(list.page().lines[0].empName, "NAME105");

    // Print set the order to names without redrawing the grid, so page 2 starts at the 11th name,
    // NAME111.
    list.move(PageMove::Previous);
    EXPECT_EQ(list.page().page, 2);
    EXPECT_EQ(list.page().lines[0].empName, "NAME111");
}

TEST_F(ListingsTest, PrintFromASearchResultPagesThroughAllEmployees) {
    for (int i = 1; i <= 11; ++i)
        addRow("1", "MBBE", std::to_string(1000 + i), "NAME" + std::to_string(100 + i), rm(100000));
    RecordBrowser list(db());
    list.showAll();
    list.search("name111");
    ASSERT_EQ(list.page().totalPagesLabel, "of 1");

    // Printing from a search result resets the display, so the next move pages through all 11
    // employees, and page 2 of 2 holds only NAME111.
    print(list);
    list.move(PageMove::Next);
    EXPECT_EQ(list.page().page, 2);
    ASSERT_EQ(list.page().lines.size(), 1u);
    EXPECT_EQ(list.page().lines[0].empName, "NAME111");
    EXPECT_EQ(list.page().totalPagesLabel, "of 2");
}

} // namespace
} // namespace salvora::entry::test
