/*
 * Footer widget made of a 3-pixel red line over a smaller label. setFooter and footer write and
 * read that label, which holds the only state.
 */
#include "shell/BottomLine.h"

#include "shell/ScreenLook.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace salvora::gui {

BottomLine::BottomLine(const QString& footer, QWidget* parent)
    : QWidget(parent), m_footer(new QLabel(footer)) {
    auto* line = new QFrame;
    line->setObjectName("lblLineBottom");
    line->setFixedHeight(3);
    line->setAutoFillBackground(true);
    QPalette red = line->palette();
    red.setColor(QPalette::Window, kBannerRed);
    line->setPalette(red);

    QFont small = m_footer->font();
    // The footer font is scaled down; for example, 10 pt becomes 8.5 pt.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_footer->setFont(small);

    auto* layout = new QVBoxLayout(this);
    // Zero margins let the line span the full width of the slot the parent layout gives it.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(line);
    layout->addWidget(m_footer);
}

void BottomLine::setFooter(const QString& footer) {
    m_footer->setText(footer);
}

QString BottomLine::footer() const {
    return m_footer->text();
}

} // namespace salvora::gui
