/*
 * Shows a report as a scrollable column of pages, zooms it, and sends it to a printer or a PDF
 * file. PageStack paints pages from the preview's ReportRenderer at a scale of zoom times screen
 * dots per inch over 1440. Every zoom change goes through setZoom, which notes the page in view
 * first and scrolls back to it afterwards. Scrolling updates the page box with its signals
 * blocked, while the page box drives goToPage.
 */
#include "report/ReportPreview.h"

#include "common/Error.h"

#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace salvora::gui {

namespace {

// These are the steps for Zoom In and Zoom Out; the first and last also bound the fit-to-width
// zoom.
constexpr std::array kZoomSteps = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0};
constexpr int kPageGap = 12;
// The share of the screen's free area a report window takes.
constexpr double kScreenShare = 0.9;

QPushButton* addButton(QHBoxLayout* bar, const QString& text) {
    auto* button = new QPushButton(text);
    bar->addWidget(button);
    return button;
}

} // namespace

// Takes 90% of the screen's available area and centres the window in it, e.g. 1920×1040 free gives
// 1728×936. Without a screen, the window keeps its size.
void sizeToScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QSize size(qRound(free.width() * kScreenShare), qRound(free.height() * kScreenShare));
    window.resize(size);
    window.move(free.center() - QPoint(size.width() / 2, size.height() / 2));
}

// The pages one under the other at the preview's zoom; only the pages in view are painted.
class PageStack : public QWidget {
public:
    explicit PageStack(const ReportRenderer& renderer) : m_renderer(renderer) {}

    // The width of a page at 100%, in pixels.
    double paperWidth() const { return m_renderer.paperSize().width() * logicalDpiX() / 1440.0; }
    // With 1000-pixel pages, index 2 starts at 12 + 2 × 1012 = 2036.
    int pageTop(int index) const { return kPageGap + index * (m_pageSize.height() + kPageGap); }
    // Finds the page whose slot, a page and the gap below it, holds y; a y past the end is clamped
    // to the last page.
    int pageAt(int y) const {
        const int step = m_pageSize.height() + kPageGap;
        return step > 0 ? std::clamp(y / step, 0, m_renderer.pageCount() - 1) : 0;
    }

    void setZoom(double zoom) {
        // Page coordinates are twips, so this scale turns them into screen pixels. The widget is
        // one page wide plus side gaps, and tall enough for every page with a gap below the last.
        m_scale = zoom * logicalDpiX() / 1440.0;
        const QSizeF paper = m_renderer.paperSize() * m_scale;
        m_pageSize = paper.toSize();
        resize(m_pageSize.width() + 2 * kPageGap, pageTop(m_renderer.pageCount()));
        update();
    }

protected:
    // Only the damaged area is filled and only pages crossing it are drawn. Each page is clipped,
    // moved and scaled inside save and restore, so one page's transform never carries over to the
    // next.
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().dark());
        for (int index = 0; index < m_renderer.pageCount(); ++index) {
            const QRect page(QPoint(kPageGap, pageTop(index)), m_pageSize);
            if (!page.intersects(event->rect()))
                continue;
            painter.fillRect(page, Qt::white);
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setClipRect(page);
            painter.translate(page.topLeft());
            painter.scale(m_scale, m_scale);
            m_renderer.paintPage(painter, index);
            painter.restore();
        }
    }

private:
    const ReportRenderer& m_renderer;
    double m_scale = 1.0;
    QSize m_pageSize;
};

ReportPreview::ReportPreview(report::Report report, const QString& title, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_renderer(std::move(report)), m_dialogs(dialogs) {
    setWindowTitle(title);

    auto* bar = new QHBoxLayout;
    connect(addButton(bar, tr("&Print...")), &QPushButton::clicked, this, &ReportPreview::print);
    connect(addButton(bar, tr("Save as P&DF...")), &QPushButton::clicked, this, &ReportPreview::saveAsPdf);
    connect(addButton(bar, tr("Fit &Width")), &QPushButton::clicked, this, &ReportPreview::fitWidth);
    connect(addButton(bar, tr("Zoom &In")), &QPushButton::clicked, this, &ReportPreview::zoomIn);
    connect(addButton(bar, tr("Zoom &Out")), &QPushButton::clicked, this, &ReportPreview::zoomOut);
    m_zoomLabel = new QLabel;
    // Room for a label such as "300%" keeps the bar from shifting as the zoom changes.
    m_zoomLabel->setMinimumWidth(m_zoomLabel->fontMetrics().horizontalAdvance("000%"));
    bar->addWidget(m_zoomLabel);
    bar->addStretch();
    auto* pageLabel = new QLabel(tr("Pa&ge"));
    m_pageBox = new QSpinBox;
    m_pageBox->setObjectName("pageBox");
    m_pageBox->setRange(1, pageCount());
    // The page moves on Enter or when the box is left, not at every digit typed.
    m_pageBox->setKeyboardTracking(false);
    pageLabel->setBuddy(m_pageBox);
    bar->addWidget(pageLabel);
    bar->addWidget(m_pageBox);
    bar->addWidget(new QLabel(tr("of %1").arg(pageCount())));

    m_pages = new PageStack(m_renderer);
    m_scroll = new QScrollArea;
    m_scroll->setWidget(m_pages);
    m_scroll->setAlignment(Qt::AlignHCenter);
    // A scroll bar that came and went with the zoom would change the width the pages are fitted to.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll);
    connect(m_pageBox, &QSpinBox::valueChanged, this, &ReportPreview::goToPage);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { pageScrolled(); });
    // This sets a first zoom. When the shown viewport is resized, eventFilter refits the pages to
    // its real width.
    fitWidth();
}

ReportPreview* ReportPreview::open(report::Report report, const QString& title, Dialogs& dialogs,
                                   QWidget* parent) {
    auto* preview = new ReportPreview(std::move(report), title, dialogs, parent);
    // The window flag makes the preview top-level even with a parent. It deletes itself on close,
    // so the returned pointer is valid only until then.
    preview->setWindowFlag(Qt::Window);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    sizeToScreen(*preview);
    preview->show();
    preview->raise();
    preview->activateWindow();
    return preview;
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event) {
    // Only viewport resizes in fit-width mode refit. The event is not consumed, so the viewport
    // still handles it.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_fitWidth)
        setZoom(widthZoom());
    return QWidget::eventFilter(watched, event);
}

double ReportPreview::widthZoom() const {
    // A pixel to spare, so that rounding never brings in a horizontal scroll bar.
    const double available = m_scroll->viewport()->width() - 2 * kPageGap - 1;
    // For example, a 1000-pixel viewport and an 800-pixel paper width give (1000 − 24 − 1) / 800 ≈
    // 1.22.
    return std::clamp(available / m_pages->paperWidth(), kZoomSteps.front(), kZoomSteps.back());
}

void ReportPreview::fitWidth() {
    m_fitWidth = true;
    setZoom(widthZoom());
}

void ReportPreview::zoomIn() {
    // Finds the first step above the current zoom, e.g. 1.22 goes to 1.25; at 3.0 none is above,
    // so the zoom stays at 3.0. Any step turns fit mode off, so later resizes no longer refit.
    const auto next =
        std::find_if(kZoomSteps.begin(), kZoomSteps.end(), [this](double z) { return z > m_zoom; });
    m_fitWidth = false;
    setZoom(next == kZoomSteps.end() ? kZoomSteps.back() : *next);
}

void ReportPreview::zoomOut() {
    // Searching from the top down finds the first step below the current zoom, e.g. 1.22 goes to
    // 1.0; at 0.25 the zoom stays.
    const auto next =
        std::find_if(kZoomSteps.rbegin(), kZoomSteps.rend(), [this](double z) { return z < m_zoom; });
    m_fitWidth = false;
    setZoom(next == kZoomSteps.rend() ? kZoomSteps.front() : *next);
}

// The page at the top of the view stays there across a zoom.
void ReportPreview::setZoom(double zoom) {
    // The page is read before the pages are resized, because afterwards the scroll value no longer
    // points into the same page.
    const int page = currentPage();
    m_zoom = zoom;
    m_pages->setZoom(zoom);
    m_zoomLabel->setText(QString::number(qRound(zoom * 100)) + "%");
    goToPage(page);
}

// The page in the middle of the view, so that the last page counts once it is in view.
int ReportPreview::currentPage() const {
    // With 1000-pixel pages, scroll value 0 and a 600-pixel view, y is 300, giving index 0 and
    // page 1.
    return m_pages->pageAt(m_scroll->verticalScrollBar()->value() + m_scroll->viewport()->height() / 2) + 1;
}

void ReportPreview::goToPage(int page) {
    // The page is clamped to 1..pageCount. Subtracting the gap puts the page's top gap at the top
    // of the view, e.g. page 3 of 1000-pixel pages scrolls to 2036 − 12 = 2024.
    m_scroll->verticalScrollBar()->setValue(m_pages->pageTop(std::clamp(page, 1, pageCount()) - 1) -
                                            kPageGap);
}

void ReportPreview::pageScrolled() {
    // Blocking the box's signals keeps it from calling goToPage, which would snap the view to a
    // page top while the user scrolls.
    const QSignalBlocker quiet(m_pageBox);
    m_pageBox->setValue(currentPage());
}

namespace {

// Prints the pages the printer's range asks for (all when it asks for none).
void printPages(const ReportRenderer& renderer, QPrinter& printer) {
    printer.setFullPage(true);
    printer.setPageLayout(renderer.pageLayout());
    // A range counts only with a positive start, and its end is cut to the report. For example,
    // pages 2–5 on a three-page report print indices 1 to 2.
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    const int first = range ? printer.fromPage() - 1 : 0;
    const int last = range ? std::min(printer.toPage(), renderer.pageCount()) - 1 : renderer.pageCount() - 1;
    renderer.paintPages(printer, printer.resolution(), first, last);
}

} // namespace

void ReportPreview::print() {
    QPrinter printer(QPrinter::HighResolution);
    // The layout is set before the dialog so it opens with the report's orientation. The dialog's
    // page range is limited to the report's pages.
    printer.setPageLayout(m_renderer.pageLayout());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        printPages(m_renderer, printer);
    } catch (const std::exception& e) {
        showError("Print", e);
    }
}

void ReportPreview::saveAsPdf() {
    // The window title gives the suggested name, and an empty path means the dialog was cancelled.
    // The check is case-insensitive, so "March" becomes "March.pdf" while "March.PDF" is kept.
    QString path = QFileDialog::getSaveFileName(this, tr("Save as PDF"), windowTitle() + ".pdf",
                                                tr("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(".pdf", Qt::CaseInsensitive))
        path += ".pdf";
    savePdf(path);
}

bool ReportPreview::savePdf(const QString& path) {
    try {
        m_renderer.writePdf(path);
        return true;
    } catch (const std::exception& e) {
        showError("Save as PDF", e);
        return false;
    }
}

void ReportPreview::showError(const char* action, const std::exception& e) {
    // The message begins with the action, e.g. "Error ReportPreview-Print: ", followed by the text
    // errorText builds from the exception.
    m_dialogs.show(Icon::Critical, errorText(std::string("Error ReportPreview-") + action + ": ", e));
}

} // namespace salvora::gui
