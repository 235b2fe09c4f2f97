/*
 * Draws every complex control as the proxied style does. For a combo box that has the keyboard
 * focus, it then adds a two-pixel frame in the highlight colour on top.
 */
#include "shell/FocusStyle.h"

#include <QPainter>
#include <QStyleOption>

namespace salvora::gui {

void FocusStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control != CC_ComboBox || !(option->state & State_HasFocus))
        return;
    painter->save();
    painter->setPen(QPen(option->palette.color(QPalette::Highlight), 2));
    painter->setBrush(Qt::NoBrush);
    // The one-pixel inset keeps the two-pixel pen inside the box's rect instead of half clipped at
    // its edge.
    painter->drawRect(QRectF(option->rect).adjusted(1, 1, -1, -1));
    painter->restore();
}

} // namespace salvora::gui
