/*
 * Builds panel 6, a read-only view of one employee: a grid of labelled fields, a five-column
 * payment grid with a page bar, and a Return button. showView fills the fields from an
 * EmployeeView. showPage fills the grid and the page bar from a PaymentPage. The page bar's moves
 * and the Return click leave the panel unchanged through its own moved and returnClicked signals,
 * and whoever listens acts on them.
 */
#include "entry/ViewPanel.h"

#include "entry/Grid.h"
#include "entry/PageBar.h"
#include "widgets/AmountEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace salvora::gui {

namespace {

// The view's grid: the payment grid without its hidden type column.
constexpr int kViewColumns = 5;

// Makes an editor read-only and takes it out of keyboard focus, so a view field can be neither
// edited nor tabbed to. As a template it serves both QLineEdit and AmountEdit.
template <typename T> T* readOnly(T* box, const char* name) {
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QLabel* namedLabel(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(name);
    return label;
}

} // namespace

ViewPanel::ViewPanel(QWidget* parent)
    : QFrame(parent), m_empName(readOnly(new QLineEdit, "txtViewEmpName")),
      m_empNo(readOnly(new QLineEdit, "txtViewEmpNo")), m_idLabel(namedLabel("lblShowIC")),
      m_idNo(readOnly(new QLineEdit, "txtViewIDNo")), m_status(readOnly(new QLineEdit, "txtViewStatus")),
      m_citizen(namedLabel("lblShowCitizen")), m_acNo(readOnly(new QLineEdit, "txtViewAcNo")),
      m_bank(namedLabel("lblShowBank")), m_salary(readOnly(new AmountEdit, "txtViewSalAmt")),
      m_grid(new QTableWidget), m_pages(new PageBar({"btnViewFstPg", "btnViewPvsPg", "txtGoViewPage",
                                                     "lblTotViewPg", "btnViewNxtPg", "btnViewLstPg"})) {
    setObjectName("frameDetail6");
    setFrameStyle(QFrame::Box);
    setAutoFillBackground(true);
    m_grid->setObjectName("gridPayView");
    // The shared column list is cut to kViewColumns before the grid is set up, so setUpGrid never
    // creates the dropped column.
    setUpGrid(*m_grid, paymentGridColumns().first(kViewColumns));
    // The grid's height is fixed at 22 + 5 × 19 + 4 = 121 pixels, so the panel keeps the same
    // layout whatever the number of rows on a page.
    m_grid->setFixedHeight(22 + 5 * 19 + 4);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("Employee Name : "), 0, 0, Qt::AlignRight);
    // The name spans columns 1 to 3, the full width. The other fields sit two label and value
    // pairs to a row.
    fields->addWidget(m_empName, 0, 1, 1, 3);
    fields->addWidget(new QLabel("Staff ID : "), 1, 0, Qt::AlignRight);
    fields->addWidget(m_empNo, 1, 1);
    fields->addWidget(m_idLabel, 2, 0, Qt::AlignRight);
    fields->addWidget(m_idNo, 2, 1);
    fields->addWidget(new QLabel("Marital Status : "), 3, 0, Qt::AlignRight);
    fields->addWidget(m_status, 3, 1);
    fields->addWidget(new QLabel("Citizen : "), 1, 2, Qt::AlignRight);
    fields->addWidget(m_citizen, 1, 3);
    fields->addWidget(new QLabel("Account No. : "), 2, 2, Qt::AlignRight);
    // The account number takes all the spare width of its cell and leaves the bank label only its
    // own width.
    auto* account = new QHBoxLayout;
    account->addWidget(m_acNo, 1);
    account->addWidget(m_bank);
    fields->addLayout(account, 2, 3);
    fields->addWidget(new QLabel("Salary Amount (RM) : "), 3, 2, Qt::AlignRight);
    fields->addWidget(m_salary, 3, 3);
    // Only the two value columns stretch, so the captions keep their natural width when the panel
    // widens.
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);

    auto* back = new QPushButton("Return");
    back->setObjectName("btnViewCancel");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_pages);
    bottom->addStretch();
    bottom->addWidget(back);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 10, 6, 6);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addWidget(m_grid);
    layout->addLayout(bottom);
    layout->addStretch();

    // These are signal-to-signal connections: the panel passes on the page move and the Return
    // click unchanged.
    connect(m_pages, &PageBar::moved, this, &ViewPanel::moved);
    connect(back, &QPushButton::clicked, this, &ViewPanel::returnClicked);
}

void ViewPanel::showView(const entry::EmployeeView& view, Dialogs& dialogs) {
    m_empName->setText(qstr(view.empName));
    m_empNo->setText(qstr(view.empNo));
    m_idLabel->setText(qstr(view.idLabel));
    m_idNo->setText(qstr(view.idNo));
    m_status->setText(qstr(view.status));
    m_citizen->setText(qstr(view.country));
    m_acNo->setText(qstr(view.acNo));
    m_bank->setText(qstr(view.bank));
    // The salary is not set as text. It goes with the dialogs to the AmountEdit's getMaskAmt,
    // which formats it itself.
    m_salary->getMaskAmt(view.salary, dialogs);
}

void ViewPanel::showPage(const entry::PaymentPage& page) {
    // The grid rows and the page bar's buttons, page box and total label all come from the same
    // PaymentPage, so they stay in step.
    showPaymentLines(*m_grid, page.lines);
    m_pages->showPage(page.buttons, page.pageBox, page.totalPagesLabel);
}

} // namespace salvora::gui
