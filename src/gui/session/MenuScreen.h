#pragma once

#include "session/Navigation.h"
#include "shell/Screen.h"

#include <QStyle>

class QAbstractButton;
class QGridLayout;
class QHBoxLayout;

namespace salvora::gui {

// What the two menus share: the caption, the banner, and entries that each open the screen the
// navigation map gives for their button.
class MenuScreen : public Screen {
    Q_OBJECT
protected:
    MenuScreen(ScreenServices& services, session::Screen menu, const char* form, const QString& banner);

    // A large icon button with its heading and the lines of text beside it.
    void addEntry(const char* button, QStyle::StandardPixmap icon, const QString& heading,
                  const QStringList& lines);
    // A plain button of the bottom row.
    QAbstractButton* addButton(const char* button, const QString& text);
    // The handler prefix of this menu, "Error frmMainMenu-" + event + ": ".
    std::string prefix(const std::string& event) const;
    // Shows the screen the navigation map gives for the button.
    void open(const char* button);

private:
    session::Screen m_menu;
    std::string m_form;
    QGridLayout* m_entries;
    QHBoxLayout* m_buttons;
};

} // namespace salvora::gui
