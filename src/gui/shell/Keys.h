#pragma once

#include <QObject>

#include <initializer_list>

class QAbstractButton;
class QWidget;

namespace salvora::gui {

// What Enter and Esc press on a screen. Of the buttons marked for a key, the first that is visible
// and enabled is pressed, so a screen with several panels marks the button of each panel. Esc presses
// the Leave button (the way out of the whole screen) only when no Cancel button is there.
enum class KeyRole { Default, Cancel, Leave };
void setKeyRole(QAbstractButton& button, KeyRole role);

struct NamedKeyRole {
    const char* button; // control name
    KeyRole role;
};
// Marks the buttons below `root` by their control names.
void setKeyRoles(QWidget& root, std::initializer_list<NamedKeyRole> roles);

// A field that acts on Enter itself (a page box): Enter there presses no button of the screen.
void setOwnsEnter(QWidget& field);

// Gives each push button below `root` that has none an accelerator, and each heading of an icon button:
// the first letter of its caption not yet taken on that screen, preferring the first letters of its
// words.
void assignAccelerators(QWidget& root);

// The usual keys of a desktop window, watched on the window: Enter presses the focused push button or
// else the default button, once the field left has passed its check; Esc presses the cancel button.
class WindowKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace salvora::gui
