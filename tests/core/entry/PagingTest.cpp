/*
 * Checks the paging arithmetic of the record list: the page and line a row number falls on, which
 * move buttons are enabled, where a move lands, and how the typed page box is read.
 */
#include "entry/Paging.h"
#include "common/Error.h"

#include <gtest/gtest.h>

namespace salvora::entry {
namespace {

TEST(Paging, RowsFallOnPagesOfTenAndFive) {
    struct Case {
        long long rowNo;
        int pageSize;
        int page;
        int line;
    } cases[] = {
        {1, 10, 1, 1},  {10, 10, 1, 10}, {11, 10, 2, 1}, {15, 10, 2, 5},      {20, 10, 2, 10},
        {21, 10, 3, 1}, {5, 5, 1, 5},    {6, 5, 2, 1},   {9999, 10, 1000, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pageOfRow(c.rowNo, c.pageSize), c.page) << c.rowNo;
        EXPECT_EQ(lineOfRow(c.rowNo, c.pageSize), c.line) << c.rowNo;
    }
}

// First and Previous are on only past page 1, and Next and Last only before the last page. Page 0
// of 0 and a single page leave all four off.
TEST(Paging, ButtonsFollowThePageShown) {
    struct Case {
        int page;
        int pageCount;
        PageButtons expected;
    } cases[] = {
        {0, 0, {false, false, false, false}}, {1, 1, {false, false, false, false}},
        {1, 3, {false, false, true, true}},   {2, 3, {true, true, true, true}},
        {3, 3, {true, true, false, false}},
    };
    for (const Case& c : cases) {
        const PageButtons b = pageButtons(c.page, c.pageCount);
        EXPECT_EQ(b.first, c.expected.first) << c.page << "/" << c.pageCount;
        EXPECT_EQ(b.previous, c.expected.previous) << c.page << "/" << c.pageCount;
        EXPECT_EQ(b.next, c.expected.next) << c.page << "/" << c.pageCount;
        EXPECT_EQ(b.last, c.expected.last) << c.page << "/" << c.pageCount;
    }
}

// Moves stop at page 1 and at pageCount rather than wrapping.
TEST(Paging, MovesStayWithinThePages) {
    EXPECT_EQ(movedPage(PageMove::Previous, 1, 3), 1);
    EXPECT_EQ(movedPage(PageMove::Next, 3, 3), 3);
    EXPECT_EQ(movedPage(PageMove::Next, 1, 3), 2);
    EXPECT_EQ(movedPage(PageMove::Last, 1, 3), 3);
    EXPECT_EQ(movedPage(PageMove::First, 3, 3), 1);
}

// An empty box and 0 both read as page 1, and a number past the end reads as the last page.
// Anything not all digits throws Error, even with digits in front.
TEST(Paging, TypedPageBox) {
    EXPECT_EQ(typedPage("", 3), 1);
    EXPECT_EQ(typedPage("0", 3), 1);
    EXPECT_EQ(typedPage("2", 3), 2);
    EXPECT_EQ(typedPage("99", 3), 3);
    EXPECT_THROW(typedPage("abc", 3), Error);
    EXPECT_THROW(typedPage("2x", 3), Error);
}

} // namespace
} // namespace salvora::entry
