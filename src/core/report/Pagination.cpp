#include "report/Pagination.h"

#include "report/ReportError.h"

#include <algorithm>

namespace salvora::report {

namespace {

// Fills pages top-down, keeping the room of the page footer free at the bottom of each.
class PageFiller {
public:
    PageFiller(const Report& report, const TextHeight& textHeight)
        : m_report(report), m_textHeight(textHeight),
          m_footerTop(report.layout().page().printableHeight() - height(SectionKind::PageFooter)) {}

    void startPage() {
        m_pages.emplace_back();
        m_cursor = 0;
        m_bodyEmpty = true;
        if (m_pages.size() == 1)
            put({SectionKind::ReportHeader, 0, 0, height(SectionKind::ReportHeader)});
        put({SectionKind::PageHeader, 0, 0, height(SectionKind::PageHeader)});
    }

    void placeDetail(std::size_t row) { place({SectionKind::Detail, row, 0, detailHeight(row)}); }

    // The report footer, with the last detail lines of the page when it has to go to the next.
    void placeReportFooter() {
        const Band footer{SectionKind::ReportFooter, 0, 0, height(SectionKind::ReportFooter)};
        if (footer.height == 0 || fits(footer)) {
            place(footer);
            return;
        }
        const std::vector<Band> kept =
            takeLastDetails(m_footerTop - height(SectionKind::PageHeader) - footer.height);
        endPage();
        startPage();
        for (const Band& band : kept)
            place(band);
        place(footer);
    }

    void endPage() {
        if (height(SectionKind::PageFooter) > 0)
            m_pages.back().bands.push_back(
                {SectionKind::PageFooter, 0, m_footerTop, height(SectionKind::PageFooter)});
    }

    std::vector<Page> pages() && { return std::move(m_pages); }

private:
    int height(SectionKind section) const { return m_report.layout().section(section).height; }

    // The section's height, grown by what its tallest field needs beyond its item: the values of a row
    // differ from row to row, while the labels of a band are laid out for what they show.
    int detailHeight(std::size_t row) const {
        const Section& section = m_report.layout().section(SectionKind::Detail);
        int growth = 0;
        if (m_textHeight)
            for (std::size_t i = 0; i < section.items.size(); ++i) {
                const Item& item = section.items[i];
                if (item.kind == ItemKind::Field)
                    growth = std::max(growth,
                                      m_textHeight(item, m_report.text(SectionKind::Detail, i, row, 0, 0)) -
                                          item.rect.height);
            }
        return section.height + growth;
    }

    bool fits(const Band& band) const { return m_cursor + band.height <= m_footerTop; }

    // Places a band of the body, on a new page when the current one is full.
    void place(Band band) {
        if (band.height == 0)
            return;
        if (!fits(band)) {
            if (m_bodyEmpty)
                throw reportError("Report section " + std::string(sectionName(band.section)) +
                                  " does not fit on a page with its headers and footer");
            endPage();
            startPage();
            place(band);
            return;
        }
        put(band);
        m_bodyEmpty = false;
    }

    void put(Band band) {
        if (band.height == 0)
            return;
        band.top = m_cursor;
        m_pages.back().bands.push_back(band);
        m_cursor += band.height;
    }

    // The last detail bands of the page that fit in `room`, taken off it; at least one stays behind.
    std::vector<Band> takeLastDetails(int room) {
        auto& bands = m_pages.back().bands;
        std::size_t details = 0;
        while (details < bands.size() && bands[bands.size() - 1 - details].section == SectionKind::Detail)
            ++details;
        std::size_t taken = 0;
        while (taken < kLinesKeptWithTotals && taken + 1 < details &&
               bands[bands.size() - 1 - taken].height <= room)
            room -= bands[bands.size() - 1 - taken++].height;
        std::vector<Band> kept(bands.end() - static_cast<std::ptrdiff_t>(taken), bands.end());
        bands.resize(bands.size() - taken);
        return kept;
    }

    const Report& m_report;
    const TextHeight& m_textHeight;
    const int m_footerTop;
    std::vector<Page> m_pages;
    int m_cursor = 0;
    bool m_bodyEmpty = true;
};

} // namespace

std::vector<Page> paginate(const Report& report, const TextHeight& textHeight) {
    const std::size_t rowCount = report.rows().rowCount();
    if (rowCount == 0)
        throw reportError("The report has no rows to print");
    PageFiller filler(report, textHeight);
    filler.startPage();
    for (std::size_t row = 0; row < rowCount; ++row)
        filler.placeDetail(row);
    filler.placeReportFooter();
    filler.endPage();
    return std::move(filler).pages();
}

} // namespace salvora::report
