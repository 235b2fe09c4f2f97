#pragma once

#include "entry/DataMgmt.h"

#include <QFrame>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace salvora::gui {

class AmountEdit;
class PageBar;

// Panel 6, the read-only view of one employee with the pages of the employee's payment rows.
class ViewPanel : public QFrame {
    Q_OBJECT
public:
    explicit ViewPanel(QWidget* parent = nullptr);

    void showView(const entry::EmployeeView& view, Dialogs& dialogs);
    void showPage(const entry::PaymentPage& page);

signals:
    void moved(salvora::entry::PageMove move);
    void returnClicked();

private:
    QLineEdit* m_empName;
    QLineEdit* m_empNo;
    QLabel* m_idLabel;
    QLineEdit* m_idNo;
    QLineEdit* m_status;
    QLabel* m_citizen;
    QLineEdit* m_acNo;
    QLabel* m_bank;
    AmountEdit* m_salary;
    QTableWidget* m_grid;
    PageBar* m_pages;
};

} // namespace salvora::gui
