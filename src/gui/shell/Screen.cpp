/*
 * Base of the working screens: fixes the size, paints white, and sends handler errors and core
 * navigation steps through the services it is built with.
 */
#include "shell/Screen.h"

#include "common/Error.h"
#include "shell/ScreenRegistry.h"

#include <QLineEdit>

namespace salvora::gui {

Screen::Screen(ScreenServices& services, QSize size, QWidget* parent)
    : QWidget(parent), m_services(services) {
    setFixedSize(size);
    // Without auto-fill, the palette's Window colour is not painted, so the white would not show.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

bool Screen::trapped(const std::string& prefix, const std::function<void()>& handler) const {
    return trapErrors(m_services.dialogs, prefix, handler);
}

void Screen::follow(const session::Step& step) {
    for (const auto& name : step.clear)
        if (auto* field = findChild<QLineEdit*>(QString::fromStdString(name)))
            field->clear();
    // An empty focus name skips the lookup; a name with no matching child is ignored.
    if (auto* target =
            step.focus.empty() ? nullptr : findChild<QWidget*>(QString::fromStdString(step.focus))) {
        target->setFocus();
        if (auto* field = qobject_cast<QLineEdit*>(target))
            field->selectAll();
    }
    // Navigation comes last because it hides this screen and schedules its deletion.
    if (step.next == session::Screen::End)
        navigator().closeScreen();
    else if (step.next != session::Screen::None)
        navigator().showScreen(formName(step.next));
}

} // namespace salvora::gui
