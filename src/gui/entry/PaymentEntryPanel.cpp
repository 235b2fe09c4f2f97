/*
 * Builds the payment-entry panel: the employee header, the payments grid with its page bar, the
 * payment-type combo, the number field, two amount boxes and the record buttons, which are
 * forwarded as signals. A type chosen by the user or taken from a loaded entry goes through
 * setTypeControls, which sets the labels, the amount mask and the number length and clears the
 * number. The field hooks normalise the number and the amounts when focus leaves them. An amount
 * redrawn in a mask other than the type's keeps that mask until the next printable key, when
 * eventFilter restores it. entry() gathers the current values.
 */
#include "entry/PaymentEntryPanel.h"

#include "entry/Grid.h"
#include "entry/HeaderFields.h"
#include "entry/PageBar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace salvora::gui {

namespace {

// The masks that maskOf can find by their mask text.
constexpr const AmountMask* kMasks[] = {&kMask13, &kMask12, &kMask10, &kMask5};

// Mask text that matches none of them falls back to kMask13.
const AmountMask& maskOf(std::string_view mask) {
    for (const AmountMask* known : kMasks)
        if (known->mask == mask)
            return *known;
    return kMask13;
}

// Returns the same pointer, so widgets can be named inside the member initialiser list.
template <typename T> T* named(T* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

} // namespace

PaymentEntryPanel::PaymentEntryPanel(Dialogs& dialogs, QWidget* parent)
    : QFrame(parent), m_dialogs(dialogs), m_header(new HeaderFields("txtPay")),
      m_grid(named(new QTableWidget, "gridPayments")),
      m_pages(new PageBar(
          {"btnPayFstPg", "btnPayPvsPg", "txtGoPayPage", "lblTotPayPg", "btnPayNxtPg", "btnPayLstPg"})),
      m_payType(named(new ParamCombo, "dcPayType")), m_numberLabel(named(new QLabel, "lblPayNo")),
      m_number(named(new FieldHooks<FilteredLineEdit>(KeyFilter::NumKeysOnly, 19), "txtPayAcNo")),
      m_help(named(new QPushButton("?"), "btnHelp")), m_amount1Label(named(new QLabel, "lblAmount1")),
      m_amount1(named(new AmountBox, "txtAmount1")), m_amount2Label(named(new QLabel, "lblAmount2")),
      m_amount2(named(new AmountBox, "txtAmount2")),
      m_save(named(new QPushButton("Save Record"), "btnPaySave")),
      m_delete(named(new QPushButton("Delete Record"), "btnPayDel")),
      m_return(named(new QPushButton("Return"), "btnPayCancel")) {
    setObjectName("frameDetail5");
    setFrameStyle(QFrame::Box);
    setAutoFillBackground(true);
    setUpGrid(*m_grid, paymentGridColumns());
    // A heading of 22 pixels, five rows of 19 and 4 for the frame give 121 pixels, enough for five
    // lines.
    m_grid->setFixedHeight(22 + 5 * 19 + 4);
    m_number->setSelectAllOnEntry(true);
    // The hooks run only for focus moves inside the screen, so activating another window does not
    // reformat the number.
    m_number->onEnter = [this] { numberEntered(); };
    m_number->onLeave = [this] { numberLeft(); };
    m_help->setFixedWidth(28);
    // Each amount box moves on with Enter, is normalised on leaving and has its keys watched by
    // this panel's eventFilter.
    for (AmountBox* box : {m_amount1, m_amount2}) {
        box->enterMovesOn = true;
        box->onLeave = [this, box] { amountLeft(*box); };
        box->installEventFilter(this);
    }

    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(m_number, 1);
    numberRow->addWidget(m_help);
    auto* entryArea = new QGridLayout;
    entryArea->addWidget(new QLabel("Payment To : "), 0, 0, Qt::AlignRight);
    entryArea->addWidget(m_payType, 0, 1);
    entryArea->addWidget(m_numberLabel, 1, 0, Qt::AlignRight);
    entryArea->addLayout(numberRow, 1, 1);
    entryArea->addWidget(m_amount1Label, 2, 0, Qt::AlignRight);
    entryArea->addWidget(m_amount1, 2, 1);
    entryArea->addWidget(m_amount2Label, 3, 0, Qt::AlignRight);
    entryArea->addWidget(m_amount2, 3, 1);
    entryArea->setColumnMinimumWidth(1, 260);
    entryArea->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_return);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_header);
    layout->addWidget(m_grid);
    layout->addWidget(m_pages, 0, Qt::AlignRight);
    layout->addLayout(entryArea);
    layout->addStretch();
    layout->addLayout(buttons);

    // activated fires only on a user choice, so selectCode in loadEntry does not run typeChosen.
    connect(m_payType, &QComboBox::activated, this, [this] { typeChosen(); });
    // A single click here opens a line, and rows are turned into 1-based lines as in the list
    // panel.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row) { emit lineClicked(row + 1); });
    openOnEnter(*m_grid, [this](int row) { emit lineClicked(row + 1); });
    connect(m_pages, &PageBar::moved, this, &PaymentEntryPanel::moved);
    connect(m_pages, &PageBar::pageEntered, this, &PaymentEntryPanel::pageEntered);
    connect(m_help, &QPushButton::clicked, this, &PaymentEntryPanel::helpClicked);
    connect(m_save, &QPushButton::clicked, this, &PaymentEntryPanel::saveClicked);
    connect(m_delete, &QPushButton::clicked, this, &PaymentEntryPanel::deleteClicked);
    connect(m_return, &QPushButton::clicked, this, &PaymentEntryPanel::returnClicked);
}

void PaymentEntryPanel::bindTypes(const std::vector<entry::ParamItem>& types) {
    m_payType->setItems(types);
}

void PaymentEntryPanel::showHeader(const entry::EmployeeHeader& header) {
    m_header->showHeader(header);
}

void PaymentEntryPanel::showPage(const entry::PaymentPage& page, bool hasRows) {
    showPaymentLines(*m_grid, page.lines);
    if (!page.lines.empty())
        m_grid->selectRow(0);
    m_pages->showPage(page.buttons, page.pageBox, page.totalPagesLabel);
    // Delete is offered only when the caller says rows exist.
    m_delete->setVisible(hasRows);
}

void PaymentEntryPanel::setTypeControls(const entry::PaymentType& type, bool loaded) {
    m_numberLabel->setText(QString::fromUtf8(type.numberLabel.data(), qsizetype(type.numberLabel.size())));
    m_amount1Label->setText(QString::fromUtf8(type.amount1Label.data(), qsizetype(type.amount1Label.size())));
    m_amount2Label->setText(QString::fromUtf8(type.amount2Label.data(), qsizetype(type.amount2Label.size())));
    // A type with no second amount label hides the second amount box and its label.
    const bool second = !type.amount2Label.empty();
    m_amount2Label->setVisible(second);
    m_amount2->setVisible(second);
    // A loaded entry is shown with the type's loadedMask, while a freshly chosen type uses its
    // mask.
    m_typeMask = &maskOf(loaded ? type.loadedMask : type.mask);
    m_amount1->setAmountMask(*m_typeMask);
    m_amount2->setAmountMask(*m_typeMask);
    // Both boxes have just been given the type's mask, so no box is left widened.
    m_widened = nullptr;
    m_enteringLimit = type.enteringLimit;
    // Clears the number for every type change; loadEntry fills it in again afterwards.
    m_number->clear();
    m_number->setMaxLength(loaded ? type.enteringLimit : type.typingLimit);
}

void PaymentEntryPanel::loadEntry(const entry::PaymentEntry& loaded) {
    const entry::PaymentType* type = entry::paymentType(loaded.acType);
    if (!type)
        return;
    m_loadedType = loaded.acType;
    // setTypeControls clears the number, so the loaded number and amounts have to be set after it.
    m_payType->selectCode(type->code);
    setTypeControls(*type, true);
    m_number->setText(qstr(loaded.number));
    m_amount1->getMaskPayAmt(loaded.amount1, loaded.acType, m_dialogs);
    m_amount2->getMaskPayAmt(loaded.amount2, loaded.acType, m_dialogs);
}

void PaymentEntryPanel::typeChosen() {
    const entry::PaymentType* type = entry::paymentType(m_payType->code());
    if (!type)
        return;
    setTypeControls(*type, false);
    // OtherFocusReason counts as a move inside the screen, so the number field's onEnter runs
    // numberEntered.
    m_number->setFocus(Qt::OtherFocusReason);
}

void PaymentEntryPanel::numberEntered() {
    // The limit is never set below the current text, since QLineEdit cuts text to a shorter
    // maxLength: with a limit of 12 and 15 characters shown, it becomes 15.
    m_number->setMaxLength(std::max(m_enteringLimit, int(m_number->text().size())));
    if (payType() == "5")
        m_number->setText(qstr(entry::leavePayNumber("5", m_number->text().toStdString())));
}

void PaymentEntryPanel::numberLeft() {
    // The income-tax form is longer than the digits typed: the limit must not cut it.
    const QString shown = qstr(entry::leavePayNumber(payType(), m_number->text().toStdString()));
    // A limit of 12 with a 14-character shown form raises the limit to 14 before the text is set.
    m_number->setMaxLength(std::max(m_number->maxLength(), int(shown.size())));
    m_number->setText(shown);
}

void PaymentEntryPanel::amountLeft(AmountBox& box) {
    const Money amount = entry::leavePayAmount(payType(), box.value());
    // An amount that normalising leaves unchanged keeps its box as it is.
    if (amount == box.value())
        return;
    box.getMaskPayAmt(amount, payType(), m_dialogs);
    // If the redraw chose a mask other than the type's, the box is remembered so the next key can
    // restore the type's mask.
    if (&box.amountMask() != m_typeMask)
        m_widened = &box;
}

bool PaymentEntryPanel::eventFilter(QObject* watched, QEvent* event) {
    // Only keys that produce visible text count, so arrows, Tab and a space on their own leave the
    // widened mask in place.
    if (event->type() == QEvent::KeyPress && watched == m_widened &&
        !static_cast<QKeyEvent*>(event)->text().trimmed().isEmpty()) {
        m_widened->setAmountMask(*m_typeMask);
        m_widened = nullptr;
    }
    // The key is always passed on, so the box still receives it once its mask is back.
    return QFrame::eventFilter(watched, event);
}

entry::PaymentEntry PaymentEntryPanel::entry() const {
    // Carries both the type now chosen and the type the entry was loaded with.
    return {payType(), m_loadedType, m_number->text().toStdString(), m_amount1->value(), m_amount2->value()};
}

QString PaymentEntryPanel::typedPage() const {
    return m_pages->typedPage();
}

} // namespace salvora::gui
