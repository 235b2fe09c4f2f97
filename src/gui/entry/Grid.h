#pragma once

#include "entry/PaymentPanel.h"
#include "widgets/FitText.h"

#include <QString>
#include <QTableWidget>

#include <array>
#include <functional>
#include <span>
#include <string>

namespace salvora::gui {

// A column of a grid as the system lays it out: heading, width in twips, alignment, and the widest
// figure it must show in full (the column is widened to it).
struct GridColumn {
    const char* heading;
    int widthTwips;
    Qt::Alignment alignment;
    const QString* widest = nullptr;
};

// A read-only grid with a heading row and whole-row selection that stays highlighted while the grid
// has no focus. A column of width 0 is hidden.
void setUpGrid(QTableWidget& grid, std::span<const GridColumn> columns);

// Empties the grid down to `rows` lines.
void setGridRowCount(QTableWidget& grid, int rows);
// One cell; `headingColours` paints it as the heading row (fixed column, subtotal line).
void setGridCell(QTableWidget& grid, int row, int column, const std::string& text, bool headingColours);

// The payment grid's columns: "No.", "Account No", "Amount 1", "Amount 2", "Remarks" and the hidden type.
std::span<const GridColumn> paymentGridColumns();
// The lines of a payment page, in as many of their cells as the grid has columns.
void showPaymentLines(QTableWidget& grid, const std::vector<entry::PaymentLine>& lines);

// Enter on the grid's current line does what a click (or double click) on it does: `open` gets the
// line's row (0-based). The arrow keys only move the selection.
void openOnEnter(QTableWidget& grid, std::function<void(int)> open);

QString qstr(const std::string& text);

} // namespace salvora::gui
