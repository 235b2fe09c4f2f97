#pragma once

#include "report/Pagination.h"
#include "report/Report.h"

#include <QPageLayout>
#include <QString>

#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace salvora::gui {

// Draws a filled report, page by page, the same way on screen, on a printer and into a PDF file. It
// needs Qt Gui only, so that the batch front end writes PDF files without the widget library.
// Fonts are fixed so that a report looks the same on every machine; text too long for its item goes on
// in more lines below its first, and a detail band grows to hold them: no value is ever cut.
class ReportRenderer {
public:
    // Lays the report out; a report without rows or with a band too tall for a page is an error.
    explicit ReportRenderer(report::Report report);

    int pageCount() const { return static_cast<int>(m_pages.size()); }
    // The paper in twips, turned as the report is.
    QSizeF paperSize() const;
    QPageLayout pageLayout() const;

    // Paints one page (0-based) with the painter's units in twips and its origin at the paper's corner.
    void paintPage(QPainter& painter, int index) const;

    // Paints the pages first to last (0-based) on a paged device such as a printer.
    void paintPages(QPagedPaintDevice& device, int resolution, int first, int last) const;
    // Writes every page into a PDF file; the file appears under its name only when complete.
    void writePdf(const QString& path) const;

private:
    void paintBand(QPainter& painter, const report::Band& band, int page) const;

    report::Report m_report;
    std::vector<report::Page> m_pages;
};

} // namespace salvora::gui
