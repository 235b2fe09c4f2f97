/*
 * Turns a report into pages and paints them with QPainter for the screen, a printer and PDF. The
 * constructor paginates once. paintPage draws one page's bands in twips (1/1440 inch), and the
 * caller sets the scale: PageStack from zoom and screen dots per inch, paintPages from the device
 * resolution. Each item's text is fetched as it is drawn, from its section, row, page number and
 * the page count.
 */
#include "report/ReportRenderer.h"

#include "common/Error.h"
#include "platform/DurableFile.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

namespace salvora::gui {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr int kTwipsPerPoint = 20;
constexpr int kPenWidth = 15;
constexpr const char* kFontFamily = "DejaVu Sans";

QFont fontOf(const report::Style& style) {
    QFont font(kFontFamily);
    // The painter works in twips, and a point is 20 twips, so a 10-point style gets a pixel size
    // of 200.
    font.setPixelSize(style.fontSize * kTwipsPerPoint);
    font.setBold(style.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

int alignmentOf(report::Align align) {
    switch (align) {
    case report::Align::Center:
        return Qt::AlignHCenter;
    case report::Align::Right:
        return Qt::AlignRight;
    case report::Align::Left:
        break;
    }
    // Left, and any value not listed above, fall through to left alignment.
    return Qt::AlignLeft;
}

void drawText(QPainter& painter, const QRectF& rect, const report::Style& style, const QString& text) {
    const QFont font = fontOf(style);
    painter.setFont(font);
    const int align = alignmentOf(style.align);
    // Wrapped text starts at the top and is clipped to its box. Single-line text is centred
    // vertically and cut with an ellipsis at the box's right edge.
    if (style.wrap) {
        painter.save();
        painter.setClipRect(rect);
        painter.drawText(rect, align | Qt::AlignTop | Qt::TextWordWrap, text);
        painter.restore();
        return;
    }
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width());
    painter.drawText(rect, align | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void drawItem(QPainter& painter, const report::Item& item, const QPointF& origin, const QString& text) {
    const QRectF rect(origin.x() + item.rect.left, origin.y() + item.rect.top, item.rect.width,
                      item.rect.height);
    switch (item.kind) {
    case report::ItemKind::Line:
        // A line runs from the box's top-left to its bottom-right corner, so a box of zero height
        // gives a horizontal rule.
        painter.drawLine(rect.topLeft(), rect.bottomRight());
        break;
    case report::ItemKind::Box:
        painter.drawRect(rect);
        break;
    case report::ItemKind::Label:
    case report::ItemKind::Field:
        drawText(painter, rect, item.style, text);
        break;
    }
}

} // namespace

ReportRenderer::ReportRenderer(report::Report report)
    : m_report(std::move(report)), m_pages(report::paginate(m_report)) {}

QSizeF ReportRenderer::paperSize() const {
    const auto& page = m_report.layout().page();
    return {double(page.paperWidth()), double(page.paperHeight())};
}

QPageLayout ReportRenderer::pageLayout() const {
    const bool portrait = m_report.layout().page().orientation == report::Orientation::Portrait;
    return QPageLayout(QPageSize(QPageSize::A4), portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                       QMarginsF());
}

void ReportRenderer::paintPage(QPainter& painter, int index) const {
    painter.save();
    // Outlines are 15 twips wide at any scale. Save and restore keep this pen and brush from
    // reaching the caller, and at() throws on an index outside the pages.
    painter.setPen(QPen(Qt::black, kPenWidth));
    painter.setBrush(Qt::NoBrush);
    for (const report::Band& band : m_pages.at(static_cast<std::size_t>(index)).bands)
        paintBand(painter, band, index + 1);
    painter.restore();
}

void ReportRenderer::paintBand(QPainter& painter, const report::Band& band, int page) const {
    const auto& margins = m_report.layout().page().margins;
    // Items are placed from the left margin, and from the band's top below the top margin. The
    // page passed on for text is numbered from 1.
    const QPointF origin(margins.left, margins.top + band.top);
    const auto& items = m_report.layout().section(band.section).items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string text = m_report.text(band.section, i, band.row, page, pageCount());
        drawItem(painter, items[i], origin, QString::fromStdString(text));
    }
}

void ReportRenderer::paintPages(QPagedPaintDevice& device, int resolution, int first, int last) const {
    QPainter painter;
    // A device that will not start raises an Error rather than producing nothing.
    if (!painter.begin(&device))
        throw Error(0, "The report could not be started on the printer or file", "Salvora");
    const double scale = resolution / kTwipsPerInch;
    for (int index = first; index <= last; ++index) {
        // A new page is started only between pages, so the first page painted uses the page that
        // begin opened. The scale is reapplied per page inside save and restore, e.g. 1200 / 1440
        // ≈ 0.83 at 1200 dpi.
        if (index > first)
            device.newPage();
        painter.save();
        painter.scale(scale, scale);
        paintPage(painter, index);
        painter.restore();
    }
    painter.end();
}

void ReportRenderer::print(QPrinter& printer) const {
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout());
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    const int first = range ? printer.fromPage() - 1 : 0;
    const int last = range ? std::min(printer.toPage(), pageCount()) - 1 : pageCount() - 1;
    paintPages(printer, printer.resolution(), first, last);
}

// The document is made in memory and written by the core's durable replace, like every file Salvora
// writes.
void ReportRenderer::writePdf(const QString& path) const {
    // The inner block destroys the writer and buffer before the bytes are passed on. The path goes
    // through UTF-16 so names outside ASCII are kept.
    QByteArray document;
    {
        QBuffer buffer(&document);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(pageLayout());
        writer.setCreator("Salvora");
        paintPages(writer, writer.resolution(), 0, pageCount() - 1);
    }
    writeFileDurably(std::filesystem::path(path.toStdU16String()),
                     std::string_view(document.constData(), static_cast<std::size_t>(document.size())));
}

} // namespace salvora::gui
