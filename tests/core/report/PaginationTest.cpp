#include "report/Pagination.h"
#include "common/Error.h"

#include <gtest/gtest.h>

using namespace salvora::report;
using salvora::Error;

namespace {

// Landscape A4 (11906 twips high) with margins that leave 10000 twips: after the page footer the body
// ends at 9000; the first page starts at 2000 (report and page header), later ones at 1000.
Report pagedReport(std::size_t rowCount, int reportFooterHeight = 1500) {
    PageSetup page;
    page.orientation = Orientation::Landscape;
    page.margins = {720, 953, 720, 953};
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
    const std::vector<std::pair<std::size_t, std::vector<int>>> cases = {
        {1, {1}},      {11, {11}},        // the footer fits exactly
        {12, {12, 0}},                    // the footer moves to a page of its own
        {14, {14, 0}},                    // a full first page
        {15, {14, 1}}, {30, {14, 16, 0}}, // later pages hold two rows more: no report header
    };
    for (const auto& [rows, expected] : cases) {
        const auto pages = paginate(pagedReport(rows));
        EXPECT_EQ(detailBandsPerPage(pages), expected) << rows << " rows";
        EXPECT_EQ(pages.back().bands.end()[-2].section, SectionKind::ReportFooter) << rows << " rows";
    }
}

TEST(Pagination, HeadersAndFootersOnTheirPages) {
    const auto pages = paginate(pagedReport(15));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].bands[0].section, SectionKind::ReportHeader);
    EXPECT_EQ(pages[0].bands[1].section, SectionKind::PageHeader);
    EXPECT_EQ(pages[0].bands[1].top, 1000);
    EXPECT_EQ(pages[1].bands[0].section, SectionKind::PageHeader);
    EXPECT_EQ(pages[1].bands[0].top, 0);
    for (const Page& page : pages) {
        EXPECT_EQ(page.bands.back().section, SectionKind::PageFooter);
        EXPECT_EQ(page.bands.back().top, 9000) << "page footer at the bottom of the page";
    }
    EXPECT_EQ(pages[1].bands[1].row, 14u) << "rows continue in order on the next page";
    EXPECT_EQ(pages[1].bands[1].top, 1000);
    int reportFooters = 0;
    for (const Page& page : pages)
        for (const Band& band : page.bands)
            reportFooters += band.section == SectionKind::ReportFooter;
    EXPECT_EQ(reportFooters, 1);
}

TEST(Pagination, EmptyOrUnboundReportIsNotLaidOut) {
    EXPECT_THROW(paginate(pagedReport(0)), Error);
    Report unbound(ReportLayout(PageSetup{11520, {100, 720, 100, 720}, Orientation::Portrait}, {}));
    EXPECT_THROW(paginate(unbound), Error);
}

TEST(Pagination, ABandTallerThanThePageIsAnError) {
    EXPECT_THROW(paginate(pagedReport(3, 8500)), Error);
    EXPECT_NO_THROW(paginate(pagedReport(3, 8000)));
}
