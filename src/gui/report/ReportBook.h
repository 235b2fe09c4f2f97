#pragma once

#include "common/Dialogs.h"
#include "report/Report.h"

#include <QWidget>

class QListWidget;
class QStackedWidget;

namespace salvora::gui {

class ReportPreview;

// The reports of one run in one window: the list of their titles on the left, the chosen report on
// the right. It is not modal, so the reports can be read while a question about the run is open; it
// deletes itself when closed.
class ReportBook : public QWidget {
    Q_OBJECT

public:
    explicit ReportBook(const QString& title, Dialogs& dialogs);

    // Adds a report at the end of the list; the first one added is shown.
    void add(report::Report report, const QString& title);

    int count() const;
    QStringList titles() const;
    ReportPreview* preview(int index) const;
    ReportPreview* current() const;
    void showReport(int index);

protected:
    // Esc closes the window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    Dialogs& m_dialogs;
    QListWidget* m_list;
    QStackedWidget* m_reports;
};

} // namespace salvora::gui
