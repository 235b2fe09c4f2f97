#include "report/Pagination.h"

#include "report/ReportError.h"

namespace salvora::report {

namespace {

// Fills pages top-down, keeping the room of the page footer free at the bottom of each.
class PageFiller {
public:
    explicit PageFiller(const ReportLayout& layout)
        : m_layout(layout), m_footerTop(layout.page().printableHeight() - height(SectionKind::PageFooter)) {}

    void startPage() {
        m_pages.emplace_back();
        m_cursor = 0;
        m_bodyEmpty = true;
        if (m_pages.size() == 1)
            put(SectionKind::ReportHeader, 0);
        put(SectionKind::PageHeader, 0);
    }

    // Places a band of the body, on a new page when the current one is full.
    void place(SectionKind section, std::size_t row) {
        if (height(section) == 0)
            return;
        if (m_cursor + height(section) > m_footerTop) {
            if (m_bodyEmpty)
                throw reportError("Report section " + std::string(sectionName(section)) +
                                  " does not fit on a page with its headers and footer");
            endPage();
            startPage();
            place(section, row);
            return;
        }
        put(section, row);
        m_bodyEmpty = false;
    }

    void endPage() {
        if (height(SectionKind::PageFooter) > 0)
            m_pages.back().bands.push_back({SectionKind::PageFooter, 0, m_footerTop});
    }

    std::vector<Page> pages() && { return std::move(m_pages); }

private:
    int height(SectionKind section) const { return m_layout.section(section).height; }

    void put(SectionKind section, std::size_t row) {
        if (height(section) == 0)
            return;
        m_pages.back().bands.push_back({section, row, m_cursor});
        m_cursor += height(section);
    }

    const ReportLayout& m_layout;
    const int m_footerTop;
    std::vector<Page> m_pages;
    int m_cursor = 0;
    bool m_bodyEmpty = true;
};

} // namespace

std::vector<Page> paginate(const Report& report) {
    const std::size_t rowCount = report.rows().rowCount();
    if (rowCount == 0)
        throw reportError("The report has no rows to print");
    PageFiller filler(report.layout());
    filler.startPage();
    for (std::size_t row = 0; row < rowCount; ++row)
        filler.place(SectionKind::Detail, row);
    filler.place(SectionKind::ReportFooter, 0);
    filler.endPage();
    return std::move(filler).pages();
}

} // namespace salvora::report
