#pragma once

#include <QProxyStyle>

namespace salvora::gui {

// The desktop style, with a drop-down list that shows when it has the keyboard focus: a frame in the
// highlight colour round the whole box, as the text fields have.
class FocusStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};

} // namespace salvora::gui
