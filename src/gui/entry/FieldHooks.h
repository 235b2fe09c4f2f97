#pragma once

#include <QFocusEvent>
#include <QKeyEvent>

#include <functional>

namespace salvora::gui {

// A field with the screen's entering and leaving rules. Only focus moves inside the screen count:
// another window becoming active, or a pop-up opening, is neither entering nor leaving. The entering
// rule runs before the field's own handling, the leaving rule after it (an amount field has
// normalised its text by then).
template <typename Base> class FieldHooks : public Base {
public:
    using Base::Base;

    std::function<void()> onEnter;
    std::function<void()> onLeave;
    // Enter moves to the next field.
    bool enterMovesOn = false;

protected:
    // The entering rule runs first: a text it shows is then selected whole like any other.
    void focusInEvent(QFocusEvent* event) override {
        if (onEnter && movesInside(event->reason()))
            onEnter();
        Base::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        Base::focusOutEvent(event);
        if (onLeave && movesInside(event->reason()))
            onLeave();
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (enterMovesOn && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            this->focusNextChild();
            event->accept();
            return;
        }
        Base::keyPressEvent(event);
    }

private:
    static bool movesInside(Qt::FocusReason reason) {
        return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    }
};

} // namespace salvora::gui
