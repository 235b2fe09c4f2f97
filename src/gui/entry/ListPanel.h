#pragma once

// A Qt header first: moc cannot read <compare> before one.
#include <QFrame>

#include "entry/RecordBrowser.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace salvora::gui {

class PageBar;

// Panel 1, the record list: search, the page of employees with its subtotal line, paging and totals.
class ListPanel : public QFrame {
    Q_OBJECT
public:
    explicit ListPanel(QWidget* parent = nullptr);

    void showPage(const entry::ListPage& page);
    // "Print" is off while a print runs, and stays off after a failed one until the list is shown again.
    void setPrintEnabled(bool enabled);
    void setSearchText(const std::string& text);
    QString searchText() const;
    QString typedPage() const;

signals:
    void searchClicked();
    void displayAllClicked();
    void printClicked();
    // A double-click on a line of the page (1-based; the subtotal line comes after the last line).
    void lineDoubleClicked(int line);
    void headingClicked(int column);
    void moved(salvora::entry::PageMove move);
    void pageEntered();

private:
    QLineEdit* m_search;
    QPushButton* m_searchButton;
    QPushButton* m_displayAll;
    QTableWidget* m_grid;
    PageBar* m_pages;
    QLineEdit* m_totalRecords;
    QLineEdit* m_totalSalary;
    QLineEdit* m_totalPayments;
    QPushButton* m_print;
};

} // namespace salvora::gui
