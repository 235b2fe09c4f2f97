#include "report/ReportRenderer.h"

#include "common/Error.h"
#include "platform/DurableFile.h"
#include "report/QrCode.h"
#include "report/TextLines.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <array>
#include <cmath>

namespace salvora::gui {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr int kTwipsPerPoint = 20;
constexpr int kPenWidth = 15;
constexpr const char* kFontFamily = "DejaVu Sans";
// The font files travel inside the program (src/print/CMakeLists.txt), so that a report looks the same
// and embeds the same font on every machine, whatever fonts the machine has.
constexpr std::array kFontFiles = {":/fonts/DejaVuSans.ttf", ":/fonts/DejaVuSans-Bold.ttf"};

// The modules of white left round a QR code, as readers expect.
constexpr int kQuietModules = 4;

void loadReportFonts() {
    static const bool loaded = [] {
        for (const char* file : kFontFiles)
            if (QFontDatabase::addApplicationFont(file) < 0)
                throw Error(0, std::string("The report font ") + file + " cannot be loaded", "Salvora");
        return true;
    }();
    (void)loaded;
}

QFont fontOf(const report::Style& style) {
    loadReportFonts();
    QFont font(kFontFamily);
    font.setPixelSize(style.fontSize * kTwipsPerPoint);
    font.setBold(style.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Letters stay letters: no ligature glyphs, so that a PDF's text can be searched and copied as written.
    font.setStyleStrategy(QFont::PreferNoShaping);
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
    return Qt::AlignLeft;
}

QFontMetricsF metricsOf(const report::Style& style) {
    return QFontMetricsF(fontOf(style));
}

LineBreaks breaksOf(const report::Style& style) {
    return style.wholeFields ? LineBreaks::Fields : LineBreaks::Words;
}

// The height the item needs to show the whole text: a wrapped item's lines from its top, any other
// item's first line where a single line stands and the rest under it.
int textHeight(const report::Item& item, const std::string& text) {
    const QFontMetricsF metrics = metricsOf(item.style);
    const auto lines =
        textLines(metrics, QString::fromStdString(text), item.rect.width, breaksOf(item.style));
    const qreal spacing = metrics.lineSpacing();
    const qreal needed =
        item.style.wrap ? lines.size() * spacing : item.rect.height + (lines.size() - 1) * spacing;
    return std::max(item.rect.height, static_cast<int>(std::ceil(needed)));
}

// The words at the left, the colon at the right edge; a caption whose colon follows its words at once is
// kept whole, at the right edge.
void drawColonAtRight(QPainter& painter, const QRectF& rect, const QString& text) {
    const QString colon(":");
    if (!text.trimmed().chopped(1).endsWith(' ')) {
        drawTextLine(painter, rect, Qt::AlignRight, text.trimmed());
        return;
    }
    QString words = text.trimmed();
    words.chop(1);
    drawTextLine(painter, rect, Qt::AlignLeft, words.trimmed());
    drawTextLine(painter, rect, Qt::AlignRight, colon);
}

// Every text is shown whole: what does not fit on one line goes on to the next ones, below the first.
void drawText(QPainter& painter, const QRectF& rect, const report::Style& style, const QString& text) {
    painter.setFont(fontOf(style));
    if (style.colonAtRight && text.trimmed().endsWith(':')) {
        drawColonAtRight(painter, rect, text);
        return;
    }
    const QFontMetricsF metrics(painter.font());
    const qreal spacing = metrics.lineSpacing();
    const QRectF first = style.wrap ? QRectF(rect.left(), rect.top(), rect.width(), spacing) : rect;
    const QStringList lines = textLines(metrics, text, rect.width(), breaksOf(style));
    for (qsizetype i = 0; i < lines.size(); ++i)
        drawTextLine(painter, first.translated(0, i * spacing), alignmentOf(style.align), lines[i]);
}

// The code fills the largest square of the rectangle, quiet zone included; each row's dark runs are drawn
// as one rectangle, so that no seam shows between modules.
void drawQrCode(QPainter& painter, const QRectF& rect, const QString& text) {
    if (text.isEmpty())
        return;
    const report::QrMatrix matrix = report::qrMatrix(text.toStdString());
    const qreal module = std::min(rect.width(), rect.height()) / (matrix.size + 2 * kQuietModules);
    const QPointF corner = rect.topLeft() + QPointF(kQuietModules * module, kQuietModules * module);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (int row = 0; row < matrix.size; ++row)
        for (int column = 0; column < matrix.size;) {
            if (!matrix.at(row, column)) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < matrix.size && matrix.at(row, column))
                ++column;
            painter.drawRect(QRectF(corner.x() + start * module, corner.y() + row * module,
                                    (column - start) * module, module));
        }
    painter.restore();
}

void drawItem(QPainter& painter, const report::Item& item, const QPointF& origin, const QString& text) {
    const QRectF rect(origin.x() + item.rect.left, origin.y() + item.rect.top, item.rect.width,
                      item.rect.height);
    switch (item.kind) {
    case report::ItemKind::Line:
        painter.drawLine(rect.topLeft(), rect.bottomRight());
        break;
    case report::ItemKind::Box:
        painter.drawRect(rect);
        break;
    case report::ItemKind::Label:
    case report::ItemKind::Field:
        drawText(painter, rect, item.style, text);
        break;
    case report::ItemKind::QrCode:
        drawQrCode(painter, rect, text);
        break;
    }
}

} // namespace

ReportRenderer::ReportRenderer(report::Report report)
    : m_report(std::move(report)), m_pages(report::paginate(m_report, textHeight)) {}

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
    painter.setPen(QPen(Qt::black, kPenWidth));
    painter.setBrush(Qt::NoBrush);
    for (const report::Band& band : m_pages.at(static_cast<std::size_t>(index)).bands)
        paintBand(painter, band, index + 1);
    painter.restore();
}

void ReportRenderer::paintBand(QPainter& painter, const report::Band& band, int page) const {
    const auto& margins = m_report.layout().page().margins;
    const QPointF origin(margins.left, margins.top + band.top);
    const auto& items = m_report.layout().section(band.section).items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string text = m_report.text(band.section, i, band.row, page, pageCount());
        drawItem(painter, items[i], origin, QString::fromStdString(text));
    }
}

void ReportRenderer::paintPages(QPagedPaintDevice& device, int resolution, int first, int last) const {
    QPainter painter;
    if (!painter.begin(&device))
        throw Error(0, "The report could not be started on the printer or file", "Salvora");
    const double scale = resolution / kTwipsPerInch;
    for (int index = first; index <= last; ++index) {
        if (index > first)
            device.newPage();
        painter.save();
        painter.scale(scale, scale);
        paintPage(painter, index);
        painter.restore();
    }
    painter.end();
}

// The document is made in memory and written by the core's durable replace, like every file Salvora
// writes.
void ReportRenderer::writePdf(const QString& path) const {
    QByteArray document;
    {
        QBuffer buffer(&document);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(pageLayout());
        writer.setCreator("Salvora");
        writer.setTitle(QString::fromStdString(m_report.title()));
        paintPages(writer, writer.resolution(), 0, pageCount() - 1);
    }
    writeFileDurably(std::filesystem::path(path.toStdU16String()),
                     std::string_view(document.constData(), static_cast<std::size_t>(document.size())));
}

} // namespace salvora::gui
