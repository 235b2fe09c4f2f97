#include "shell/Keys.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVariant>
#include <QWidget>

namespace salvora::gui {

namespace {

constexpr const char* kRoleProperty = "salvoraKeyRole";
constexpr const char* kOwnsEnterProperty = "salvoraOwnsEnter";

QAbstractButton* buttonFor(QWidget& window, KeyRole role) {
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        const QVariant marked = button->property(kRoleProperty);
        if (marked.isValid() && marked.toInt() == static_cast<int>(role) && button->isVisible() &&
            button->isEnabled())
            return button;
    }
    return nullptr;
}

bool press(QAbstractButton* button) {
    if (!button || !button->isEnabled())
        return false;
    button->click();
    return true;
}

// Enter in a field finishes that field first, as moving to the button would: the button takes the
// focus, which runs the field's leave check, and it is pressed only when the check left the focus with
// it (a refused field takes the focus back).
bool pressDefault(QWidget* focus, QAbstractButton* button) {
    if (!button || !button->isEnabled())
        return false;
    if (focus && focus != button && button->focusPolicy() != Qt::NoFocus) {
        button->setFocus(Qt::OtherFocusReason);
        if (button->window()->focusWidget() != button)
            return true;
    }
    return press(button);
}

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The positions of the letters in the order they are tried: the first letter of each word, then the
// others.
QList<qsizetype> candidates(const QString& caption) {
    QList<qsizetype> first;
    QList<qsizetype> rest;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (!caption[i].isLetterOrNumber())
            continue;
        const bool startsWord = i == 0 || !caption[i - 1].isLetterOrNumber();
        (startsWord ? first : rest) << i;
    }
    return first + rest;
}

} // namespace

void setKeyRole(QAbstractButton& button, KeyRole role) {
    button.setProperty(kRoleProperty, static_cast<int>(role));
}

void setKeyRoles(QWidget& root, std::initializer_list<NamedKeyRole> roles) {
    for (const auto& [name, role] : roles)
        if (auto* button = root.findChild<QAbstractButton*>(name))
            setKeyRole(*button, role);
}

void setOwnsEnter(QWidget& field) {
    field.setProperty(kOwnsEnterProperty, true);
}

void assignAccelerators(QWidget& root) {
    // Push buttons, and the headings that name an icon button (a menu entry); both have a "text".
    QList<QWidget*> captioned;
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<QLabel*>(widget);
        if (qobject_cast<QPushButton*>(widget) || (label && qobject_cast<QAbstractButton*>(label->buddy())))
            captioned << widget;
    }
    QSet<QChar> taken;
    for (QWidget* widget : captioned) {
        const QString text = widget->property("text").toString();
        const qsizetype mark = text.indexOf('&');
        if (mark >= 0 && mark + 1 < text.size())
            taken.insert(text[mark + 1].toUpper());
    }
    // A caption has the same letter on every panel of the screen ("Save Record" is always Alt+S): the
    // buttons of panels shown in turn share their letters instead of running out of them.
    QHash<QString, QString> marked;
    for (QWidget* widget : captioned) {
        const QString text = widget->property("text").toString();
        if (text.contains('&'))
            continue;
        if (const auto known = marked.find(text); known != marked.end()) {
            widget->setProperty("text", known.value());
            continue;
        }
        for (const qsizetype at : candidates(text)) {
            const QChar letter = text[at].toUpper();
            if (taken.contains(letter))
                continue;
            taken.insert(letter);
            marked.insert(text, text.left(at) + '&' + text.mid(at));
            widget->setProperty("text", marked.value(text));
            break;
        }
    }
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* window = static_cast<QWidget*>(watched)->window();
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    QWidget* focus = QApplication::focusWidget();
    // Only the window itself acts, once the focused control has let the key through.
    if (watched != window)
        return QObject::eventFilter(watched, event);
    if (isEnter(key->key())) {
        if (focus && focus->property(kOwnsEnterProperty).toBool())
            return true;
        // A focused command button (not a check box or an option) is the one Enter means.
        if (auto* button = qobject_cast<QAbstractButton*>(focus); button && !button->isCheckable())
            return press(button);
        return pressDefault(focus, buttonFor(*window, KeyRole::Default));
    }
    if (key->key() == Qt::Key_Escape) {
        QAbstractButton* cancel = buttonFor(*window, KeyRole::Cancel);
        return press(cancel ? cancel : buttonFor(*window, KeyRole::Leave));
    }
    return QObject::eventFilter(watched, event);
}

} // namespace salvora::gui
