#pragma once

#include "common/Dialogs.h"
#include "report/ReportRenderer.h"

#include <QWidget>

class QLabel;

namespace salvora::gui {

class PageStack;

// A report in its own window: every page one under the other, zoom in and out, print, save as PDF.
// It is not modal and deletes itself when closed, so several can be open while the screens go on.
class ReportPreview : public QWidget {
    Q_OBJECT

public:
    // Lays the report out (a report without rows is an error) in a window of its own.
    ReportPreview(report::Report report, const QString& title, Dialogs& dialogs, QWidget* parent = nullptr);

    // Opens a preview of the report and returns at once.
    static ReportPreview* open(report::Report report, const QString& title, Dialogs& dialogs,
                               QWidget* parent = nullptr);

    int pageCount() const { return m_renderer.pageCount(); }
    double zoom() const;
    // Writes the report to a PDF file; a failure is shown as a message, and false returned.
    bool savePdf(const QString& path);

public slots:
    void zoomIn();
    void zoomOut();
    void print();
    void saveAsPdf();

private:
    void setZoomStep(int step);
    void showError(const char* action, const std::exception& e);

    ReportRenderer m_renderer;
    Dialogs& m_dialogs;
    PageStack* m_pages = nullptr;
    QLabel* m_zoomLabel = nullptr;
    int m_zoomStep = 0;
};

} // namespace salvora::gui
