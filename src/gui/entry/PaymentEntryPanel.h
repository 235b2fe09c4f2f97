#pragma once

#include "entry/DataMgmt.h"
#include "entry/FieldHooks.h"
#include "entry/ParamCombo.h"
#include "entry/PaymentPanel.h"
#include "entry/PaymentTypes.h"
#include "widgets/AmountEdit.h"
#include "widgets/FilteredLineEdit.h"

#include <QFrame>

class QLabel;
class QPushButton;
class QTableWidget;

namespace salvora::gui {

class HeaderFields;
class PageBar;

// Panel 5, the payment rows of one employee: the page of rows and the entry area below it.
class PaymentEntryPanel : public QFrame {
    Q_OBJECT
public:
    explicit PaymentEntryPanel(Dialogs& dialogs, QWidget* parent = nullptr);

    void bindTypes(const std::vector<entry::ParamItem>& types);
    void showHeader(const entry::EmployeeHeader& header);
    void showPage(const entry::PaymentPage& page, bool hasRows);
    // ClearPaymentEntry: the loaded row's type with its labels, masks and limits, its number and amounts.
    void loadEntry(const entry::PaymentEntry& loaded);
    // What the entry area holds, with the loaded row's stored type.
    entry::PaymentEntry entry() const;
    QString typedPage() const;
    std::string payType() const { return m_payType->code(); }

signals:
    void saveClicked();
    void deleteClicked();
    void returnClicked();
    void helpClicked();
    void lineClicked(int line);
    void moved(salvora::entry::PageMove move);
    void pageEntered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using AmountBox = FieldHooks<AmountEdit>;

    // Labels, masks and limits of a type; a chosen type starts from empty fields.
    void setTypeControls(const entry::PaymentType& type, bool loaded);
    void typeChosen();
    void numberEntered();
    void numberLeft();
    void amountLeft(AmountBox& box);

    Dialogs& m_dialogs;
    HeaderFields* m_header;
    QTableWidget* m_grid;
    PageBar* m_pages;
    ParamCombo* m_payType;
    QLabel* m_numberLabel;
    FieldHooks<FilteredLineEdit>* m_number;
    QPushButton* m_help;
    QLabel* m_amount1Label;
    AmountBox* m_amount1;
    QLabel* m_amount2Label;
    AmountBox* m_amount2;
    QPushButton* m_save;
    QPushButton* m_delete;
    QPushButton* m_return;
    const AmountMask* m_typeMask = &kMask12;
    int m_enteringLimit = 19;
    std::string m_loadedType = "3";
    // A box whose EPF amount rounded past its mask shows it in the wider mask until the next key.
    AmountBox* m_widened = nullptr;
};

} // namespace salvora::gui
