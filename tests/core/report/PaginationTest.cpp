/*
 * Tests paginate, which turns a bound Report into pages of Bands, each with its section, top,
 * height and row. pagedReport builds a landscape report with five sections of known heights and
 * numbered rows, and detailBandsPerPage counts the detail bands of each page, so a case can state
 * how many rows land where. The tests cover where the report footer goes, where headers and
 * footers sit, the refusal of empty, unbound or oversized input, and detail bands that grow under
 * an optional text measure.
 */
#include "report/Pagination.h"
#include "common/Error.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace salvora::report;
using salvora::Error;

namespace {

// Landscape A4 (11906 twips high) with margins that leave 10000 twips: after the page footer the body
// ends at 9000; the first page starts at 2000 (report and page header), later ones at 1000.
Report pagedReport(std::size_t rowCount, int reportFooterHeight = 1500) {
    // Top and bottom margins of 953 take 1906 from the 11906 of paper height, which leaves the
    // 10000-twip body.
    PageSetup page;
    page.orientation = Orientation::Landscape;
    page.margins = {720, 953, 720, 953};
    // Section4 is the report header, Section2 the page header, Section1 the 500-twip detail,
    // Section3 the page footer and Section5 the report footer of the given height, which gives the
    // tops in the comment above.
    Report report(ReportLayout(page, {{"Section4", 1000, {}},
                                      {"Section2", 1000, {}},
                                      {"Section1", 500, {field("txtNo", {0, 0, 500, 500}, "fld_RowNo")}},
                                      {"Section3", 1000, {}},
                                      {"Section5", reportFooterHeight, {}}}));
    RowSet rows({"fld_RowNo"});
    for (std::size_t i = 0; i < rowCount; ++i)
        rows.addRow({static_cast<std::int64_t>(i + 1)});
    report.bind(rows);
    return report;
}

// Adds each comparison's bool, so count is the number of Detail bands on that page.
std::vector<int> detailBandsPerPage(const std::vector<Page>& pages) {
    std::vector<int> counts;
    for (const Page& page : pages) {
        int count = 0;
        for (const Band& band : page.bands)
            count += band.section == SectionKind::Detail;
        counts.push_back(count);
    }
    return counts;
}

} // namespace

TEST(Pagination, DetailBandsPerPageAndTheReportFooterAfterTheLast) {
    // At 500 per row the first page holds 14 rows (2000 to 9000) and later pages 16 (1000 to
    // 9000). 11 rows end at 7500, so a 1500 footer ends at 9000 exactly; 12 rows end at 8000,
    // where the footer would reach 9500.
    const std::vector<std::pair<std::size_t, std::vector<int>>> cases = {
        {1, {1}},      {11, {11}},        // the footer fits exactly
        {12, {9, 3}},                     // the footer takes the last three lines to the next page
        {14, {11, 3}},                    // a full first page
        {15, {14, 1}}, {30, {14, 13, 3}}, // later pages hold two rows more: no report header
        {2, {2}},
    };
    for (const auto& [rows, expected] : cases) {
        const auto pages = paginate(pagedReport(rows));
        EXPECT_EQ(detailBandsPerPage(pages), expected) << rows << " rows";
        // end()[-2] is the band before the last one, the page footer, so the report footer must
        // come right above it.
        EXPECT_EQ(pages.back().bands.end()[-2].section, SectionKind::ReportFooter) << rows << " rows";
    }
}

TEST(Pagination, HeadersAndFootersOnTheirPages) {
    // 15 rows: 14 fill the first page, and the fifteenth with the footer (1000 to 3000) shares the
    // second.
    const auto pages = paginate(pagedReport(15));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].bands[0].section, SectionKind::ReportHeader);
    EXPECT_EQ(pages[0].bands[1].section, SectionKind::PageHeader);
    // The page header follows the 1000-twip report header; on the second page it moves to the top.
    EXPECT_EQ(pages[0].bands[1].top, 1000);
    EXPECT_EQ(pages[1].bands[0].section, SectionKind::PageHeader);
    EXPECT_EQ(pages[1].bands[0].top, 0);
    for (const Page& page : pages) {
        EXPECT_EQ(page.bands.back().section, SectionKind::PageFooter);
        EXPECT_EQ(page.bands.back().top, 9000) << "page footer at the bottom of the page";
    }
    // row is zero-based: 14 is the fifteenth row, the first one that did not fit on page one.
    EXPECT_EQ(pages[1].bands[1].row, 14u) << "rows continue in order on the next page";
    EXPECT_EQ(pages[1].bands[1].top, 1000);
    int reportFooters = 0;
    for (const Page& page : pages)
        for (const Band& band : page.bands)
            reportFooters += band.section == SectionKind::ReportFooter;
    EXPECT_EQ(reportFooters, 1);
}

TEST(Pagination, EmptyOrUnboundReportIsNotLaidOut) {
    // Zero rows and a report with no rows bound both throw Error instead of giving empty pages.
    EXPECT_THROW(paginate(pagedReport(0)), Error);
    Report unbound(ReportLayout(PageSetup{11520, {100, 720, 100, 720}, Orientation::Portrait}, {}));
    EXPECT_THROW(paginate(unbound), Error);
}

TEST(Pagination, ABandTallerThanThePageIsAnError) {
    // A later page's body between header and page footer is 8000 twips, so an 8000 footer fits
    // there alone, while 8500 fits nowhere.
    EXPECT_THROW(paginate(pagedReport(3, 8500)), Error);
    EXPECT_NO_THROW(paginate(pagedReport(3, 8000)));
}

// Whatever the row count, the page that holds the report footer holds a detail line too.
TEST(Pagination, NoPageHoldsTheReportFooterAlone) {
    // Sweeps row counts against footers one, three and eight detail heights tall, checking each
    // result for a detail band on the last page and for counts that add up to the rows.
    for (std::size_t rows = 1; rows <= 60; ++rows)
        for (const int footer : {500, 1500, 4000}) {
            const auto pages = paginate(pagedReport(rows, footer));
            const Page& last = pages.back();
            const auto details = std::count_if(last.bands.begin(), last.bands.end(), [](const Band& b) {
                return b.section == SectionKind::Detail;
            });
            EXPECT_GE(details, 1) << rows << " rows, footer " << footer;
            std::size_t placed = 0;
            for (const auto count : detailBandsPerPage(pages))
                placed += static_cast<std::size_t>(count);
            EXPECT_EQ(placed, rows) << "every row once";
        }
}

// A row whose text needs more lines grows by them, and the rows under it move down.
TEST(Pagination, ARowGrowsToHoldItsWholeText) {
    PageSetup page;
    page.orientation = Orientation::Landscape;
    page.margins = {720, 953, 720, 953};
    // One detail-only section, 300 high, with a field 260 high at top 20.
    Report report(
        ReportLayout(page, {{"Section1", 300, {field("txtName", {0, 20, 2000, 260}, "fld_Name")}}}));
    RowSet rows({"fld_Name"});
    for (const char* name : {"SHORT", "A NAME THAT TAKES THREE LINES", "SHORT"})
        rows.addRow({std::string(name)});
    report.bind(rows);
    // Ten characters to a line of 200 twips.
    const TextHeight height = [](const Item& item, const std::string& text) {
        const int lines = static_cast<int>((text.size() + 9) / 10);
        return std::max(item.rect.height, item.rect.height + (lines - 1) * 200);
    };
    const auto pages = paginate(report, height);
    ASSERT_EQ(pages.size(), 1u);
    const auto& bands = pages[0].bands;
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_EQ(bands[0].height, 300);
    EXPECT_EQ(bands[1].height, 700);
    EXPECT_EQ(bands[1].top, 300);
    // The third band starts at 300 + 700 = 1000; without the measure every band keeps 300, so it
    // starts at 600.
    EXPECT_EQ(bands[2].top, 1000);
    EXPECT_EQ(paginate(report)[0].bands[2].top, 600) << "without a measure every row keeps its height";
}
