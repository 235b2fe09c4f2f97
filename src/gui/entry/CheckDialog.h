#pragma once

// A Qt header first: moc cannot read <compare> before one.
#include <QDialog>

#include "common/Dialogs.h"
#include "import/PayrollCheck.h"

#include <string>

class QTableWidget;

namespace salvora::gui {

// The problems of a payroll-file check in a table: sortable by any column, copied as tab-separated
// text (Copy, or Ctrl+C, the selected rows or all), exported as CSV or PDF; a double-click shows the
// whole record with the field in question marked.
class CheckDialog : public QDialog {
    Q_OBJECT
public:
    CheckDialog(payroll::CheckResult result, std::string fileName, Dialogs& dialogs,
                QWidget* parent = nullptr);

    // The rows as they stand (sorted as shown), or only the selected ones; one tab-separated line each,
    // the headings first.
    QString copiedText() const;
    void exportCsv(const QString& path) const;
    void exportPdf(const QString& path) const;
    // The text of the record behind a row of the table, with the field in question marked.
    QString recordText(int row) const;

private:
    void copy() const;
    void askExport(const QString& kind, const QString& filter,
                   void (CheckDialog::*write)(const QString&) const);
    void showRecord(int row);
    const payroll::FileProblem& problemAt(int row) const;

    payroll::CheckResult m_result;
    std::string m_fileName;
    Dialogs& m_dialogs;
    QTableWidget* m_table;
};

} // namespace salvora::gui
