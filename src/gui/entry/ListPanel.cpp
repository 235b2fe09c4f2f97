/*
 * Builds the record-list panel: a search row, the employee grid, a page bar and total boxes.
 * Button clicks, heading clicks and page moves are forwarded as signals, while the screen does the
 * searching, sorting and paging. A double click or Enter on a grid row is turned into a 1-based
 * line number. showPage draws one page: its lines, a subtotal row painted in heading colours, the
 * selected line, the page bar state and the totals, and it resets Print from the page.
 */
#include "entry/ListPanel.h"

#include "entry/Grid.h"
#include "entry/PageBar.h"
#include "widgets/SelectAll.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace salvora::gui {

namespace {

// Longest search text the box accepts, in characters.
constexpr int kSearchLength = 30;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// The amount columns show a page's subtotal in full; the grid scrolls sideways when they need more
// room than the screen has.
const GridColumn kListColumns[] = {
    {"No.", 607, kRight},
    {"Employee Name", 2010, kLeft},
    {"Account No", 1870, kLeft},
    {"Salary", 1200, kRight, &kWidestSum},
    {"EPF", 1000, kRight, &kWidestSum},
    {"Socso", 850, kRight, &kWidestSum},
    {"EIS", 800, kRight, &kWidestSum},
    {"IRB", 900, kRight, &kWidestSum},
    {"Loans", 852, kRight, &kWidestSum},
};

// The search box selects its text whenever it is entered.
class SearchBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // Qt's own handling runs first, and then SelectAll is given the focus reason.
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        SelectAll(*this, event->reason());
    }
};

// Total boxes are read-only and right-aligned, take no focus, and are sized by fitFieldTo to hold
// kWidestTotal.
QLineEdit* totalBox(const char* name) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setFocusPolicy(Qt::NoFocus);
    fitFieldTo(*box, kWidestTotal);
    return box;
}

QPushButton* button(const char* text, const char* name) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    return b;
}

} // namespace

ListPanel::ListPanel(QWidget* parent)
    : QFrame(parent), m_search(new SearchBox), m_searchButton(button("Search", "btnVSearch")),
      m_displayAll(button("Display All", "btnVDispAll")), m_grid(new QTableWidget),
      m_pages(
          new PageBar({"btnFstPage", "btnPvsPage", "txtGoPage", "lblTotPage", "btnNxtPage", "btnLstPage"})),
      m_totalRecords(totalBox("txtTotRec")), m_totalSalary(totalBox("txtTotSalary")),
      m_totalPayments(totalBox("txtTotDeduct")), m_print(button("Print", "btnVPrint")) {
    setObjectName("frameDetail1");
    m_search->setObjectName("txtSearch");
    m_search->setMaxLength(kSearchLength);
    m_grid->setObjectName("gridDetails");
    setUpGrid(*m_grid, kListColumns);
    // Clickable sections make a heading click emit sectionClicked with the 0-based column index,
    // which is forwarded as headingClicked.
    m_grid->horizontalHeader()->setSectionsClickable(true);

    auto* hint = new QLabel("Employee Name or Account Number");
    auto* searchRow = new QGridLayout;
    searchRow->addWidget(new QLabel("Search : "), 0, 0);
    searchRow->addWidget(m_search, 0, 1);
    searchRow->addWidget(m_searchButton, 0, 2);
    searchRow->addWidget(m_displayAll, 0, 3);
    // The hint sits in the search box's column, directly under it.
    searchRow->addWidget(hint, 1, 1);
    searchRow->setColumnStretch(4, 1);
    searchRow->setVerticalSpacing(0);

    auto* note = new QLabel("Note: Double click record to view / edit");
    note->setObjectName("lblNote");
    auto* pageRow = new QHBoxLayout;
    pageRow->addWidget(note);
    pageRow->addStretch();
    pageRow->addWidget(m_pages);

    auto* totals = new QGridLayout;
    totals->addWidget(new QLabel("Total Records :"), 0, 0);
    totals->addWidget(m_totalRecords, 0, 1);
    totals->addWidget(new QLabel("Total Salary Amount :"), 0, 2);
    totals->addWidget(m_totalSalary, 0, 3);
    totals->addWidget(new QLabel("Total Payment Amount :"), 1, 2);
    totals->addWidget(m_totalPayments, 1, 3);
    totals->addWidget(m_print, 1, 0);
    totals->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(searchRow);
    // A stretch of 1 gives all spare height to the grid.
    layout->addWidget(m_grid, 1);
    layout->addLayout(pageRow);
    layout->addLayout(totals);

    connect(m_searchButton, &QPushButton::clicked, this, &ListPanel::searchClicked);
    connect(m_displayAll, &QPushButton::clicked, this, &ListPanel::displayAllClicked);
    connect(m_print, &QPushButton::clicked, this, &ListPanel::printClicked);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this,
            [this](int row) { emit lineDoubleClicked(row + 1); });
    openOnEnter(*m_grid, [this](int row) { emit lineDoubleClicked(row + 1); });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &ListPanel::headingClicked);
    connect(m_pages, &PageBar::moved, this, &ListPanel::moved);
    connect(m_pages, &PageBar::pageEntered, this, &ListPanel::pageEntered);
}

void ListPanel::showPage(const entry::ListPage& page) {
    const int lines = static_cast<int>(page.lines.size());
    // One extra row holds the subtotal only when the page has lines, so 10 lines make 11 rows with
    // the subtotal in row 10, and an empty page shows no rows at all.
    setGridRowCount(*m_grid, lines == 0 ? 0 : lines + 1);
    for (int row = 0; row < lines; ++row) {
        const auto& cells = page.lines[static_cast<std::size_t>(row)].cells;
        // The loop runs over the cells each line has, not over the grid's columns.
        for (int column = 0; column < static_cast<int>(cells.size()); ++column)
            setGridCell(*m_grid, row, column, cells[static_cast<std::size_t>(column)], column == 0);
    }
    if (lines > 0) {
        for (int column = 0; column < static_cast<int>(page.subtotal.size()); ++column)
            setGridCell(*m_grid, lines, column, page.subtotal[static_cast<std::size_t>(column)], true);
        // highlighted is 1-based, so a value of 3 selects row 2.
        m_grid->selectRow(page.highlighted - 1);
    }
    // The page bar, the totals and Print are updated even for an empty page.
    m_pages->showPage(page.buttons, page.pageBox, page.totalPagesLabel);
    m_totalRecords->setText(qstr(page.totalRecords));
    m_totalSalary->setText(qstr(page.totalSalary));
    m_totalPayments->setText(qstr(page.totalPayments));
    // Showing a page is what turns Print back on after setPrintEnabled(false).
    m_print->setEnabled(page.printEnabled);
}

void ListPanel::setPrintEnabled(bool enabled) {
    m_print->setEnabled(enabled);
}

void ListPanel::setSearchText(const std::string& text) {
    m_search->setText(qstr(text));
}

QString ListPanel::searchText() const {
    return m_search->text();
}

QString ListPanel::typedPage() const {
    return m_pages->typedPage();
}

} // namespace salvora::gui
