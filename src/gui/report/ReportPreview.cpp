#include "report/ReportPreview.h"

#include "common/Error.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace salvora::gui {

namespace {

constexpr std::array kZoomSteps = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0};
constexpr int kStartZoomStep = 3;
constexpr int kPageGap = 12;

QPushButton* addButton(QHBoxLayout* bar, const QString& text) {
    auto* button = new QPushButton(text);
    bar->addWidget(button);
    return button;
}

} // namespace

// The pages one under the other at the preview's zoom; only the pages in view are painted.
class PageStack : public QWidget {
public:
    explicit PageStack(const ReportRenderer& renderer) : m_renderer(renderer) {}

    void setZoom(double zoom) {
        m_scale = zoom * logicalDpiX() / 1440.0;
        const QSizeF paper = m_renderer.paperSize() * m_scale;
        m_pageSize = paper.toSize();
        resize(m_pageSize.width() + 2 * kPageGap,
               m_renderer.pageCount() * (m_pageSize.height() + kPageGap) + kPageGap);
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().dark());
        for (int index = 0; index < m_renderer.pageCount(); ++index) {
            const QRect page(QPoint(kPageGap, kPageGap + index * (m_pageSize.height() + kPageGap)),
                             m_pageSize);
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
    : QWidget(parent, Qt::Window), m_renderer(std::move(report)), m_dialogs(dialogs) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);

    auto* bar = new QHBoxLayout;
    connect(addButton(bar, tr("Print...")), &QPushButton::clicked, this, &ReportPreview::print);
    connect(addButton(bar, tr("Save as PDF...")), &QPushButton::clicked, this, &ReportPreview::saveAsPdf);
    connect(addButton(bar, tr("Zoom In")), &QPushButton::clicked, this, &ReportPreview::zoomIn);
    connect(addButton(bar, tr("Zoom Out")), &QPushButton::clicked, this, &ReportPreview::zoomOut);
    m_zoomLabel = new QLabel;
    bar->addWidget(m_zoomLabel);
    bar->addStretch();
    bar->addWidget(new QLabel(tr("%n page(s)", nullptr, pageCount())));

    m_pages = new PageStack(m_renderer);
    auto* scroll = new QScrollArea;
    scroll->setWidget(m_pages);
    scroll->setAlignment(Qt::AlignHCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll);
    setZoomStep(kStartZoomStep);
    resize(900, 700);
}

ReportPreview* ReportPreview::open(report::Report report, const QString& title, Dialogs& dialogs,
                                   QWidget* parent) {
    auto* preview = new ReportPreview(std::move(report), title, dialogs, parent);
    preview->show();
    preview->raise();
    preview->activateWindow();
    return preview;
}

double ReportPreview::zoom() const {
    return kZoomSteps[static_cast<std::size_t>(m_zoomStep)];
}

void ReportPreview::zoomIn() {
    setZoomStep(std::min(m_zoomStep + 1, static_cast<int>(kZoomSteps.size()) - 1));
}

void ReportPreview::zoomOut() {
    setZoomStep(std::max(m_zoomStep - 1, 0));
}

void ReportPreview::setZoomStep(int step) {
    m_zoomStep = step;
    m_pages->setZoom(zoom());
    m_zoomLabel->setText(QString::number(qRound(zoom() * 100)) + "%");
}

namespace {

// Prints the pages the printer's range asks for (all when it asks for none).
void printPages(const ReportRenderer& renderer, QPrinter& printer) {
    printer.setFullPage(true);
    printer.setPageLayout(renderer.pageLayout());
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    const int first = range ? printer.fromPage() - 1 : 0;
    const int last = range ? std::min(printer.toPage(), renderer.pageCount()) - 1 : renderer.pageCount() - 1;
    renderer.paintPages(printer, printer.resolution(), first, last);
}

} // namespace

void ReportPreview::print() {
    QPrinter printer(QPrinter::HighResolution);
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
    m_dialogs.show(Icon::Critical, errorText(std::string("Error ReportPreview-") + action + ": ", e));
}

} // namespace salvora::gui
