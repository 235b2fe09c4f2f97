/*
 * Red title band: fills its background with kBannerRed and shows white bold text at 1.4 times the
 * default size on a raised panel frame.
 */
#include "shell/Banner.h"

#include "shell/ScreenLook.h"

namespace salvora::gui {

Banner::Banner(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setObjectName("lblPgTitle");
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kBannerRed);
    colours.setColor(QPalette::WindowText, Qt::white);
    // When the banner is disabled, its caption turns pale red instead of white.
    colours.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0xE0, 0xA0, 0xA0));
    setPalette(colours);
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    setFont(bold);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The minimum height keeps the band visible when a layout squeezes the screen.
    setMinimumHeight(36);
}

} // namespace salvora::gui
