/*
 * Builds the other-payments screen and drives it through an othpay::OtherMgmt object that holds
 * the rows, the current page and the enable states. Each user action calls into m_payments inside
 * trapped, with its own error prefix, and then redraws: choosing a type, typing or leaving the
 * amount, clicking a line, paging, saving, deleting or printing. showPage rewrites the page box,
 * counts, totals and grid, then ends in showButtons, which reads every enable state back from
 * m_payments. showRefreshed clears the type and reference before a redraw; it runs on load and
 * after a successful save or delete. The entry handed to save and remove is read from the fields
 * by shownEntry.
 */
#include "othpay/OtherMgmtScreen.h"

#include "othpay/OtherHelp.h"
#include "report/ReportPreview.h"
#include "report/layouts/InquiryHeader.h"
#include "rules/AmountMask.h"
#include "session/Session.h"
#include "shell/Banner.h"
#include "shell/BottomLine.h"
#include "shell/Controls.h"
#include "shell/Keys.h"
#include "shell/LostFocus.h"
#include "widgets/AmountEdit.h"
#include "widgets/FilteredLineEdit.h"
#include "widgets/FitText.h"
#include "widgets/FixedNote.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace salvora::gui {

namespace {

constexpr const char* kForm = "frmOtherMgmt";
// Column widths are divided by this to turn twips into pixels; for example, 2300 twips become 153
// pixels after integer division.
constexpr int kTwipsPerPixel = 15;

// The list's columns: heading, width in twips, alignment. The fifth holds the row identifier, hidden.
struct GridColumn {
    const char* heading;
    int twips;
    Qt::Alignment align;
};
// The order must match the cells of each page line, since showPage reads the cells by column index
// across every column here.
constexpr GridColumn kColumns[] = {
    {"No.", 607, Qt::AlignRight | Qt::AlignVCenter},
    {"Reference No", 2300, Qt::AlignLeft | Qt::AlignVCenter},
    {"Amount", 1695, Qt::AlignRight | Qt::AlignVCenter},
    {"Remarks", 5455, Qt::AlignLeft | Qt::AlignVCenter},
    {"", 0, Qt::AlignLeft | Qt::AlignVCenter},
};

// Right-aligned read-only boxes for the record count and the amount total, which only showPage
// writes.
QLineEdit* readOnlyField(const char* name) {
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight);
    return field;
}

} // namespace

OtherMgmtScreen::OtherMgmtScreen(ScreenServices& services)
    : Screen(services), m_payments(data::ClsSalvora(data::AppFiles(services.appFolder))) {
    setObjectName(kForm);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new Banner(othpay::kTitle));
    buildNavigationBar(layout);
    auto* fields = new QGridLayout;
    buildFields(fields);
    layout->addLayout(fields);
    buildList(layout);
    layout->addWidget(new BottomLine);

    // The caption, the type list and the first refresh run in one trapped call with the form-load
    // prefix. All widgets are built before it, since refresh writes into them.
    trapped("Error in  frmOtherMgmt-Form Load: ", [&] {
        setWindowTitle(QString::fromStdString(session::screenCaption(services.session)));
        // Each item shows the description and carries the code as its data. chosenType reads that
        // code, and lineClicked's findData maps a code back to its item.
        for (const othpay::PayType& type : m_payments.payTypes())
            m_type->addItem(QString::fromStdString(type.desc), QString::fromStdString(type.code));
        refresh();
    });
}

// Copied from the data management screen for a familiar look; none of its buttons acts here.
void OtherMgmtScreen::buildNavigationBar(QVBoxLayout* layout) {
    auto* bar = new QHBoxLayout;
    for (const auto& [name, text] :
         {std::pair{"btnViewRec", "View Record"}, std::pair{"btnAddRec", "Add Record"},
          std::pair{"btnUpload", "Upload Data"}, std::pair{"btnOthPay", "Other Payment"},
          std::pair{"btnMainMenu", "Main Menu"}}) {
        auto* entry = namedButton(name, text);
        // Only btnOthPay, the entry for this very screen, is disabled.
        entry->setEnabled(std::string_view(name) != "btnOthPay");
        bar->addWidget(entry);
    }
    layout->addLayout(bar);
}

void OtherMgmtScreen::buildFields(QGridLayout* fields) {
    m_type = new QComboBox;
    m_type->setObjectName("dcPayTypeOth");
    // activated fires only on a user's choice, not on the setCurrentIndex calls in showRefreshed
    // and lineClicked, so changes made in code do not clear the fields.
    connect(m_type, &QComboBox::activated, this, [this] { typeChosen(); });

    // The reference takes digits only, up to othpay::kMaxReferenceLength characters.
    m_reference = new FilteredLineEdit(KeyFilter::NumKeysOnly, static_cast<int>(othpay::kMaxReferenceLength));
    m_reference->setObjectName("txtPayAcNoOth");

    m_amount = new AmountEdit;
    m_amount->setObjectName("txtAmount1Oth");
    m_amount->setAmountMask(kMask12);
    // The screen filters the amount's key presses in eventFilter and runs amountLeft when the
    // field loses focus.
    m_amount->installEventFilter(this);
    onLostFocus(m_amount, [this] { amountLeft(); });

    m_save = namedButton("btnPaySaveOth", "Save Record");
    m_delete = namedButton("btnPayDelOth", "Delete Record");
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { remove(); });

    fields->addWidget(new QLabel("Payment To : "), 0, 0);
    fields->addWidget(m_type, 0, 1);
    fields->addWidget(new QLabel("Reference No : "), 1, 0);
    fields->addWidget(m_reference, 1, 1);
    fields->addWidget(new QLabel("Contribution Amount : "), 2, 0);
    fields->addWidget(m_amount, 2, 1);
    fields->addWidget(m_save, 1, 2);
    fields->addWidget(m_delete, 2, 2);
    fields->setColumnStretch(1, 1);
}

void OtherMgmtScreen::buildList(QVBoxLayout* layout) {
    // The column count comes from kColumns, so an entry added there adds a grid column.
    m_grid = new QTableWidget(0, static_cast<int>(std::size(kColumns)));
    m_grid->setObjectName("gridPaymentsOth");
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    QStringList headings;
    for (int column = 0; column < m_grid->columnCount(); ++column) {
        headings << kColumns[column].heading;
        m_grid->setColumnWidth(column, kColumns[column].twips / kTwipsPerPixel);
    }
    m_grid->setHorizontalHeaderLabels(headings);
    // Column 4 holds the row identifier and stays hidden. showPage still fills it, since its loop
    // covers every column.
    m_grid->setColumnHidden(4, true);
    // Grid rows count from zero; lineClicked passes row + 1 to m_payments.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { lineClicked(row); });
    layout->addWidget(m_grid, 1);

    m_first = namedButton("btnPayFstPgOth", "|<");
    m_previous = namedButton("btnPayPvsPgOth", "<");
    m_next = namedButton("btnPayNxtPgOth", ">");
    m_last = namedButton("btnPayLstPgOth", ">|");
    // The page box takes up to four digits, so pages up to 9999 can be typed.
    m_pageBox = new FilteredLineEdit(KeyFilter::NumKeysOnly, 4);
    m_pageBox->setObjectName("txtGoPayPageOth");
    m_pageBox->setFixedWidth(40);
    m_pageCount = new QLabel;
    m_pageCount->setObjectName("lblPayTotPgOth");
    connect(m_first, &QPushButton::clicked, this,
            [this] { move(entry::PageMove::First, "Error in  frmOtherMgmt-Click btnPayFstPgOth: "); });
    connect(m_previous, &QPushButton::clicked, this,
            [this] { move(entry::PageMove::Previous, "Error frmOtherMgmt-Click btnPayPvsPgOth: "); });
    connect(m_next, &QPushButton::clicked, this,
            [this] { move(entry::PageMove::Next, "Error frmOtherMgmt-btnPayNxtPgOth_Click: "); });
    connect(m_last, &QPushButton::clicked, this,
            [this] { move(entry::PageMove::Last, "Error in  frmOtherMgmt-Click btnPayLstPgOth: "); });
    // Enter in the page box goes to pageTyped, which jumps to the typed page.
    setOwnsEnter(*m_pageBox);
    connect(m_pageBox, &QLineEdit::returnPressed, this, [this] { pageTyped(); });

    m_totalRecords = readOnlyField("txtTotRecOth");
    m_totalAmount = readOnlyField("txtTotAmtOth");
    // The total shows the largest amount in full; the page buttons and the count take what they need.
    fitFieldTo(*m_totalAmount, kWidestTotal);
    fitFieldTo(*m_totalRecords, "9999");
    // The count box is capped at the width fitted for "9999", so it does not stretch in the paging
    // row.
    m_totalRecords->setMaximumWidth(m_totalRecords->minimumWidth());
    // Each page button is capped at three times the width of ">|", the widest of the four
    // captions.
    for (QPushButton* button : {m_first, m_previous, m_next, m_last})
        button->setMaximumWidth(button->fontMetrics().horizontalAdvance(">|") * 3);
    auto* paging = new QHBoxLayout;
    for (QWidget* control :
         {static_cast<QWidget*>(m_first), static_cast<QWidget*>(m_previous), static_cast<QWidget*>(m_pageBox),
          static_cast<QWidget*>(m_pageCount), static_cast<QWidget*>(m_next), static_cast<QWidget*>(m_last)})
        paging->addWidget(control);
    paging->addStretch();
    paging->addWidget(new QLabel("Total Records :"));
    paging->addWidget(m_totalRecords);
    paging->addWidget(new QLabel("Total Amount  :"));
    paging->addWidget(m_totalAmount);
    layout->addLayout(paging);

    // The print button kept its first name.
    m_print = namedButton("btnPayCancelOth", "Print");
    auto* returnButton = namedButton("btnPayReturnOth", "Return");
    setKeyRole(*returnButton, KeyRole::Cancel);
    auto* helpButton = namedButton("btnPayHelpOth", "?");
    connect(m_print, &QPushButton::clicked, this, [this] { print(); });
    // Return goes back to the data management screen by its name.
    connect(returnButton, &QPushButton::clicked, this, [this] { navigator().showScreen("frmDataMgmt"); });
    connect(helpButton, &QPushButton::clicked, this, [this] { help(); });
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(m_print);
    actions->addWidget(returnButton);
    actions->addWidget(helpButton);
    layout->addLayout(actions);
}

void OtherMgmtScreen::refresh() {
    trapped("Error frmOtherMgmt-function getMasterTableOth: ", [&] {
        m_payments.refresh();
        showRefreshed();
    });
}

// The list as built again on load and after a save or a delete: no type chosen, the reference cleared.
void OtherMgmtScreen::showRefreshed() {
    // Index -1 leaves no type chosen. Until the user picks one, chosenType gives an empty code,
    // and so does the entry from shownEntry.
    m_type->setCurrentIndex(-1);
    m_reference->clear();
    showPage();
}

void OtherMgmtScreen::showPage() {
    const othpay::OtherPage& page = m_payments.page();
    trapped("Error frmOtherMgmt-function DispPaymentOth: ", [&] {
        m_pageBox->setText(QString::fromStdString(page.pageBox));
        m_pageCount->setText(QString::fromStdString(page.totalPagesLabel));
        m_totalRecords->setText(QString::fromStdString(page.totalRecords));
        m_totalAmount->setText(QString::fromStdString(page.totalAmount));
        // The row count is set first, so rows left over from a longer page are dropped. Every
        // remaining cell then gets a new item.
        m_grid->setRowCount(static_cast<int>(page.lines.size()));
        for (int row = 0; row < m_grid->rowCount(); ++row) {
            // cells is indexed by grid column, so each line has to hold at least as many cells as
            // kColumns has entries.
            const auto& cells = page.lines[static_cast<std::size_t>(row)].cells;
            for (int column = 0; column < m_grid->columnCount(); ++column) {
                auto* item =
                    new QTableWidgetItem(QString::fromStdString(cells[static_cast<std::size_t>(column)]));
                item->setTextAlignment(kColumns[column].align);
                item->setBackground(Qt::white);
                m_grid->setItem(row, column, item);
            }
        }
        m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        // An empty page allows no selection; otherwise a single whole row can be selected.
        m_grid->setSelectionMode(page.lines.empty() ? QAbstractItemView::NoSelection
                                                    : QAbstractItemView::SingleSelection);
        // highlighted counts from one and the grid from zero, so a highlighted value of 3 selects
        // grid row 2.
        if (!page.lines.empty())
            m_grid->selectRow(page.highlighted - 1);
    });
    // The buttons are updated outside trapped, so they follow m_payments even when drawing the
    // page failed.
    showButtons();
}

void OtherMgmtScreen::showButtons() {
    const othpay::OtherPage& page = m_payments.page();
    // Every enable state comes from m_payments or its page; the screen decides none of them
    // itself.
    m_first->setEnabled(page.buttons.first);
    m_previous->setEnabled(page.buttons.previous);
    m_next->setEnabled(page.buttons.next);
    m_last->setEnabled(page.buttons.last);
    m_print->setEnabled(page.printEnabled);
    m_save->setEnabled(m_payments.saveEnabled());
    m_delete->setEnabled(m_payments.deleteEnabled());
}

void OtherMgmtScreen::clearFields() {
    m_reference->clear();
    // The amount goes back to kMask12, the mask it starts with in buildFields.
    m_amount->setAmountMask(kMask12);
}

std::string OtherMgmtScreen::chosenType() const {
    // Gives the code stored as item data, or an empty string when no type is chosen (index -1).
    return m_type->currentIndex() < 0 ? std::string() : m_type->currentData().toString().toStdString();
}

othpay::OtherPaymentEntry OtherMgmtScreen::shownEntry() const {
    const std::string shown = m_amount->shown();
    // An amount with no digit at all counts as not entered, so the entry carries no amount instead
    // of a zero value.
    const bool hasDigit = shown.find_first_of("0123456789") != std::string::npos;
    return {chosenType(), m_reference->text().toStdString(),
            hasDigit ? std::optional<Money>(m_amount->value()) : std::nullopt};
}

void OtherMgmtScreen::focusOn(const std::string& field) {
    // An empty name, or one that matches no child, leaves the focus where it is.
    if (auto* target = field.empty() ? nullptr : findChild<QWidget*>(QString::fromStdString(field)))
        target->setFocus();
}

void OtherMgmtScreen::typeChosen() {
    // The reference and the mask are cleared before m_payments learns of the choice. The cursor
    // then moves to the reference.
    clearFields();
    m_payments.chooseType();
    m_reference->setFocus();
    showButtons();
}

bool OtherMgmtScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_amount && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter and Return in the amount move to the next field and are consumed here, so the
            // edit never receives them.
            focusNextChild();
            return true;
        }
        // Any other key first runs amountKey and is then passed on, so the mask can change before
        // the key reaches the field.
        amountKey();
    }
    return Screen::eventFilter(watched, event);
}

void OtherMgmtScreen::amountKey() {
    // When othpay::clearsOnKeystroke accepts the shown text, the mask goes back to kMask12 before
    // the key is handled.
    if (othpay::clearsOnKeystroke(m_amount->shown()))
        m_amount->setAmountMask(kMask12);
    m_payments.amountTyped();
    showButtons();
}

void OtherMgmtScreen::amountLeft() {
    trapped("Error in  frmOtherMgmt-Lost Focus txtAmount1Oth: ", [&] {
        // On leaving, othpay::leftAmount turns the typed value into the amount kept. The mask for
        // the current type and that amount is set before the value, so the value shows in the mask
        // chosen for it.
        const Money amount = othpay::leftAmount(m_amount->value());
        m_amount->setAmountMask(maskForPayType(chosenType(), amount));
        m_amount->setValue(amount);
    });
}

void OtherMgmtScreen::lineClicked(int row) {
    trapped("Error frmOtherMgmt-gridPaymentsOth_Click: ", [&] {
        // chooseLine gets the line counted from one. An empty result leaves the fields as they
        // were.
        const auto chosen = m_payments.chooseLine(row + 1);
        if (!chosen)
            return;
        // findData maps the stored code back to its combo index; a code not in the list gives -1
        // and leaves no type chosen.
        m_type->setCurrentIndex(m_type->findData(QString::fromStdString(chosen->type)));
        m_reference->setText(QString::fromStdString(chosen->reference));
        // The amount goes through getMaskPayAmt with the line's type, so its mask follows that
        // type.
        m_amount->getMaskPayAmt(chosen->amount, chosen->type, dialogs());
    });
    // The buttons are refreshed even when no line was chosen.
    showButtons();
}

void OtherMgmtScreen::move(entry::PageMove pageMove, const char* prefix) {
    // Only the move itself is trapped, under the caller's prefix; the page is redrawn afterwards
    // in every case.
    trapped(prefix, [&] { m_payments.move(pageMove); });
    showPage();
}

void OtherMgmtScreen::pageTyped() {
    // The raw text of the page box goes to m_payments, which turns it into a page.
    trapped("Error in  frmOtherMgmt-KeyPress txtGoPayPageOth: ",
            [&] { m_payments.goToPage(m_pageBox->text().toStdString()); });
    showPage();
}

void OtherMgmtScreen::save() {
    trapped("Error frmOtherMgmt-Click btnPaySaveOth: ", [&] {
        // The outcome's message is shown in every case. On failure the focus goes to the field the
        // outcome names, and the list stays as it is.
        const Outcome outcome = m_payments.save(shownEntry());
        dialogs().show(outcome.icon, outcome.message);
        if (!outcome) {
            focusOn(outcome.focusField);
            return;
        }
        // After a successful save the list is rebuilt with the type and reference cleared.
        showRefreshed();
    });
    showButtons();
}

void OtherMgmtScreen::remove() {
    trapped("Error in  frmOtherMgmt-Click btnPayDelOth: ", [&] {
        // The question is asked first and its answer handed to remove, together with the shown
        // entry. The outcome's message is shown whichever way it went.
        const bool confirmed = dialogs().askDestructive(othpay::kDeleteQuestion);
        const Outcome outcome = m_payments.remove(confirmed, shownEntry());
        dialogs().show(outcome.icon, outcome.message);
        if (outcome)
            showRefreshed();
    });
    showButtons();
}

void OtherMgmtScreen::print() {
    trapped("Error in  frmOtherMgmt-Click btnPayCancelOth: ", [&] {
        const session::Session& session = services().session;
        // printListing can return nothing, and then no preview opens.
        auto listing = m_payments.printListing(session, report::PrintStamp::now(session.strCurDate));
        if (!listing)
            return;
        // Only one preview is kept: an open one is closed before the new one takes its place.
        // Being a QPointer, m_preview is null once a preview has been destroyed.
        if (m_preview)
            m_preview->close();
        m_preview =
            ReportPreview::open(std::move(*listing), "INQUIRY REPORT - OTHER PAYMENT", dialogs(), this);
    });
}

void OtherMgmtScreen::help() {
    // The whole screen is disabled while the note is open and enabled again when it finishes,
    // however it is closed.
    setEnabled(false);
    // The note's parent is the top-level window, and it shows the same three help texts as
    // OtherHelpNote.
    auto* note =
        new FixedNote("frmMsgOth",
                      {QString::fromUtf8(othpay::kHelpHeading), QString::fromUtf8(othpay::kHelpFormF),
                       QString::fromUtf8(othpay::kHelpNoReference)},
                      window());
    connect(note, &QDialog::finished, this, [this] { setEnabled(true); });
    note->show();
}

} // namespace salvora::gui
