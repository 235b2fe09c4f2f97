/*
 * Lays out the read-only grids of the entry screens from column tables and fills their cells.
 * setUpGrid turns each column's twips width into pixels, widens amount columns to fit their widest
 * text, hides zero-width columns and copies the active selection colours into the inactive ones.
 * setGridCell takes each cell's alignment from its column's heading item, so setUpGrid must run
 * before any cell is set. openOnEnter attaches a key filter, owned by the grid, that reports the
 * current row when Enter is pressed.
 */
#include "entry/Grid.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace salvora::gui {

namespace {

// Integer division by this gives pixels: 607 twips become 40 pixels and 2300 become 153.
constexpr int kTwipsPerPixel = 15;
// Row height in pixels, used as the default height of every grid row.
constexpr int kLineHeight = 19;

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// The last column has an empty heading and zero width, so setUpGrid hides it while it still counts
// in columnCount and still gets its cell filled.
constexpr GridColumn kPaymentColumns[] = {
    {"No.", 607, kRight},
    {"Account No", 2300, kLeft},
    {"Amount 1", 1695, kRight, &kWidestCell},
    {"Amount 2", 1695, kRight, &kWidestCell},
    {"Remarks", 3760, kLeft},
    {"", 0, kLeft},
};

// Parented to the grid, so the filter is deleted along with the grid.
class EnterOpens : public QObject {
public:
    EnterOpens(QTableWidget& grid, std::function<void(int)> open)
        : QObject(&grid), m_grid(grid), m_open(std::move(open)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Other keys, and Enter while no row is current (currentRow is -1), pass through
        // untouched.
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) || m_grid.currentRow() < 0)
            return QObject::eventFilter(watched, event);
        m_open(m_grid.currentRow());
        // Returning true consumes Enter, so the table's own key handling never sees it.
        return true;
    }

private:
    QTableWidget& m_grid;
    std::function<void(int)> m_open;
};

} // namespace

void openOnEnter(QTableWidget& grid, std::function<void(int)> open) {
    // Each call installs one more filter, so calling it twice on a grid reports Enter twice.
    grid.installEventFilter(new EnterOpens(grid, std::move(open)));
}

QString qstr(const std::string& text) {
    return QString::fromStdString(text);
}

void setUpGrid(QTableWidget& grid, std::span<const GridColumn> columns) {
    grid.setColumnCount(static_cast<int>(columns.size()));
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setWordWrap(false);
    grid.verticalHeader()->hide();
    grid.verticalHeader()->setDefaultSectionSize(kLineHeight);
    grid.horizontalHeader()->setHighlightSections(false);
    grid.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QStringList headings;
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const GridColumn& column = columns[static_cast<std::size_t>(i)];
        headings << column.heading;
        // Amount columns take the larger of the two widths: 1695 twips give 113 pixels, and a
        // widest text measured at 130 pixels makes the column 130.
        const int width = column.widthTwips / kTwipsPerPixel;
        grid.setColumnWidth(i, column.widest ? std::max(width, columnWidthFor(grid, *column.widest)) : width);
        grid.setColumnHidden(i, column.widthTwips == 0);
    }
    // Header items exist only once the labels are set, so alignment has to be applied after this
    // call.
    grid.setHorizontalHeaderLabels(headings);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i)
        grid.horizontalHeaderItem(i)->setTextAlignment(columns[static_cast<std::size_t>(i)].alignment);
    // Copying the Active highlight colours into the Inactive group keeps the selected row looking
    // the same when the grid loses focus.
    QPalette colours = grid.palette();
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    grid.setPalette(colours);
}

void setGridRowCount(QTableWidget& grid, int rows) {
    grid.clearSelection();
    grid.setRowCount(rows);
}

void setGridCell(QTableWidget& grid, int row, int column, const std::string& text, bool headingColours) {
    // A new item is made on every call; setItem replaces and deletes any item already in that
    // cell.
    auto* item = new QTableWidgetItem(qstr(text));
    const auto* heading = grid.horizontalHeaderItem(column);
    // A column with no heading item falls back to left alignment.
    item->setTextAlignment(heading ? Qt::Alignment(heading->textAlignment()) : kLeft);
    if (headingColours) {
        item->setBackground(grid.palette().color(QPalette::Button));
        item->setForeground(grid.palette().color(QPalette::ButtonText));
    }
    grid.setItem(row, column, item);
}

std::span<const GridColumn> paymentGridColumns() {
    return kPaymentColumns;
}

void showPaymentLines(QTableWidget& grid, const std::vector<entry::PaymentLine>& lines) {
    setGridRowCount(grid, static_cast<int>(lines.size()));
    for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
        // Cells are read for every grid column, so each line needs at least as many cells as the
        // grid has columns (six for the payment grid).
        const auto& cells = lines[static_cast<std::size_t>(row)].cells;
        for (int column = 0; column < grid.columnCount(); ++column)
            setGridCell(grid, row, column, cells[static_cast<std::size_t>(column)], column == 0);
    }
}

} // namespace salvora::gui
