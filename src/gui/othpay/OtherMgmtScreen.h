/*
 * Declares the other-payments screen, a Screen whose data and paging live in the othpay::OtherMgmt
 * member. The widgets it draws into are held as raw pointers that the three build methods fill
 * once, from the constructor. The show methods redraw from m_payments, and each handler changes
 * m_payments and then redraws.
 */
#pragma once

#include "othpay/OtherMgmt.h"
#include "shell/Screen.h"

#include <QPointer>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace salvora::gui {

class AmountEdit;
class FilteredLineEdit;
class ReportPreview;

// The other-payments screen (frmOtherMgmt): the payments not tied to an employee, eight to a page,
// added, deleted and printed here.
class OtherMgmtScreen : public Screen {
    Q_OBJECT
public:
    explicit OtherMgmtScreen(ScreenServices& services);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildNavigationBar(QVBoxLayout* layout);
    void buildFields(QGridLayout* fields);
    void buildList(QVBoxLayout* layout);

    void refresh();
    void showRefreshed();
    void showPage();
    void showButtons();
    void clearFields();
    std::string chosenType() const;
    othpay::OtherPaymentEntry shownEntry() const;
    void focusOn(const std::string& field);

    void typeChosen();
    void amountKey();
    void amountLeft();
    void lineClicked(int row);
    void move(entry::PageMove move, const char* prefix);
    void pageTyped();
    void save();
    void remove();
    void print();
    void help();

    // Holds the payments, the current page and the enable states that showPage and showButtons
    // read.
    othpay::OtherMgmt m_payments;
    // These pointers stay null until the build methods run in the constructor. Each widget belongs
    // to its Qt parent once a layout places it.
    QComboBox* m_type = nullptr;
    FilteredLineEdit* m_reference = nullptr;
    AmountEdit* m_amount = nullptr;
    QTableWidget* m_grid = nullptr;
    QPushButton* m_first = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_last = nullptr;
    FilteredLineEdit* m_pageBox = nullptr;
    QLabel* m_pageCount = nullptr;
    QLineEdit* m_totalRecords = nullptr;
    QLineEdit* m_totalAmount = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_print = nullptr;
    // A QPointer clears itself when the preview is destroyed, which lets print tell whether one is
    // still open.
    QPointer<ReportPreview> m_preview;
};

} // namespace salvora::gui
