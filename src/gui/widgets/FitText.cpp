#include "widgets/FitText.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace salvora::gui {

namespace {

// The room a cell leaves round its text (the item view's margins on both sides).
constexpr int kCellPadding = 12;

} // namespace

int fieldWidthFor(const QLineEdit& field, const QString& text) {
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.lineWidth =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
    const QMargins margins = field.textMargins();
    // The line edit keeps two pixels of its own on each side of the text.
    const QSize content(field.fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() + 4,
                        field.fontMetrics().height());
    return field.style()->sizeFromContents(QStyle::CT_LineEdit, &option, content, &field).width() + 2;
}

void fitFieldTo(QLineEdit& field, const QString& widest) {
    field.setMinimumWidth(std::max(field.minimumWidth(), fieldWidthFor(field, widest)));
}

int columnWidthFor(const QWidget& grid, const QString& text) {
    return grid.fontMetrics().horizontalAdvance(text) + kCellPadding;
}

} // namespace salvora::gui
