#pragma once

#include "report/ReportLayout.h"
#include "report/RowSet.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace salvora::report {

// One showing of a report: its layout with the captions set for this showing, bound to its rows.
// The caller sets the page, binds the rows and sets the captions, then hands it to the renderer.
class Report {
public:
    explicit Report(ReportLayout layout);

    const ReportLayout& layout() const { return m_layout; }
    void setPage(const PageSetup& page) { m_layout.setPage(page); }

    // Replaces the caption of a label or a QR code, addressed by section name and item name.
    void setCaption(std::string_view section, std::string_view label, std::string text);
    const std::string& caption(std::string_view section, std::string_view label) const;

    // The document's title, as a PDF file carries it.
    const std::string& title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }

    // Binds the rows; every field must find its column.
    void bind(RowSet rows);
    bool isBound() const { return m_rows.has_value(); }
    const RowSet& rows() const;

    // What the item at `index` of a section shows: a label its caption with the page fields filled in, a
    // field its formatted value in the given row; lines and boxes nothing.
    std::string text(SectionKind section, std::size_t index, std::size_t row, int page, int pageCount) const;

private:
    std::optional<RowSet> m_rows;
    ReportLayout m_layout;
    std::string m_title;
    // Column of each detail item, by the item's index in the detail section.
    std::vector<std::size_t> m_detailColumns;
};

// A document title of the report's name, the company (or file) it is about and the date:
// "Encryption Report - Salary, AB12, 25/12/2026".
std::string documentTitle(std::string_view name, std::string_view about, std::string_view date);

// "%p" becomes the page number, "%P" the number of pages.
std::string fillPageFields(std::string_view caption, int page, int pageCount);

} // namespace salvora::report
