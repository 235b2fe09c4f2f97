#include "shell/LostFocus.h"

#include <QFocusEvent>
#include <QWidget>

namespace salvora::gui {

namespace {

bool leftForAnotherControl(const QFocusEvent& event) {
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

} // namespace

LostFocus::LostFocus(QWidget* field, std::function<void()> handler)
    : QObject(field), m_field(field), m_handler(std::move(handler)) {
    field->installEventFilter(this);
}

bool LostFocus::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_field || event->type() != QEvent::FocusOut || !m_field->isVisible() ||
        !leftForAnotherControl(*static_cast<QFocusEvent*>(event)))
        return false;
    m_handler();
    // A handler that gave the focus back to its field has made this leave stale: the field keeps its
    // cursor and selection.
    return m_field->hasFocus();
}

void onLostFocus(QWidget* field, std::function<void()> handler) {
    new LostFocus(field, std::move(handler));
}

} // namespace salvora::gui
