#pragma once

#include "common/Dialogs.h"
#include "report/ReportRenderer.h"

#include <QWidget>

class QLabel;
class QScrollArea;
class QSpinBox;

namespace salvora::gui {

class PageStack;

// Sizes a report window to most of the screen it opens on, so that a page fits its width unscaled.
void sizeToScreen(QWidget& window);

// A report on screen: every page one under the other, fitted to the width of the view until the user
// zooms, a page box to move to a page, print and save as PDF. It serves as a window of its own
// (open), or as one page of a ReportBook.
class ReportPreview : public QWidget {
    Q_OBJECT

public:
    // Lays the report out (a report without rows is an error).
    ReportPreview(report::Report report, const QString& title, Dialogs& dialogs, QWidget* parent = nullptr);

    // Opens a preview of the report in a window of its own, not modal, deleted when closed, and
    // returns at once.
    static ReportPreview* open(report::Report report, const QString& title, Dialogs& dialogs,
                               QWidget* parent = nullptr);

    int pageCount() const { return m_renderer.pageCount(); }
    double zoom() const { return m_zoom; }
    bool fitsWidth() const { return m_fitWidth; }
    // The page in view (1-based).
    int currentPage() const;
    // Writes the report to a PDF file; a failure is shown as a message, and false returned.
    bool savePdf(const QString& path);

public slots:
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void goToPage(int page);
    void print();
    void saveAsPdf();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setZoom(double zoom);
    double widthZoom() const;
    void pageScrolled();
    void showError(const char* action, const std::exception& e);

    ReportRenderer m_renderer;
    Dialogs& m_dialogs;
    PageStack* m_pages = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_zoomLabel = nullptr;
    QSpinBox* m_pageBox = nullptr;
    double m_zoom = 1.0;
    bool m_fitWidth = true;
};

} // namespace salvora::gui
