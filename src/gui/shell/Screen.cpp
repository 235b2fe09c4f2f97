#include "shell/Screen.h"

#include "shell/RunTimeError.h"

namespace salvora::gui {

Screen::Screen(ScreenServices& services, QSize size, QWidget* parent)
    : QWidget(parent), m_services(services) {
    setFixedSize(size);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

bool Screen::trapped(const std::string& prefix, const std::function<void()>& handler) const {
    return trapErrors(m_services.dialogs, prefix, handler);
}

} // namespace salvora::gui
