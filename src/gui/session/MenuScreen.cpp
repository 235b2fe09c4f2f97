/*
 * Base class for the menu screens. It builds the banner, a grid of entries, the bottom row of
 * buttons, and the caption. Subclasses call addEntry and addButton in their own constructors,
 * after this one, and each call appends an entry row or a button in call order. Clicking an entry
 * calls open with its control name, which asks session::menuTarget for the screen mapped to this
 * menu and that name, and follows a done step to it.
 */
#include "session/MenuScreen.h"

#include "session/Session.h"
#include "shell/Banner.h"
#include "shell/BottomLine.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace salvora::gui {

MenuScreen::MenuScreen(ScreenServices& services, session::Screen menu, const char* form,
                       const QString& banner)
    : Screen(services), m_menu(menu), m_form(form), m_entries(new QGridLayout), m_buttons(new QHBoxLayout) {
    setObjectName(form);
    m_entries->setHorizontalSpacing(18);
    m_entries->setVerticalSpacing(14);
    // Column 1, which holds the text, takes the extra width, so the icon column stays narrow.
    m_entries->setColumnStretch(1, 1);
    m_buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new Banner(banner));
    layout->addSpacing(16);
    auto* entries = new QHBoxLayout;
    entries->addSpacing(60);
    entries->addLayout(m_entries);
    entries->addSpacing(60);
    layout->addLayout(entries);
    layout->addStretch();
    layout->addLayout(m_buttons);
    layout->addWidget(new BottomLine);

    // prefix can be used here because m_form is already set by the initializer list.
    trapped(prefix("Load Form"),
            [&] { setWindowTitle(QString::fromStdString(session::screenCaption(services.session))); });
}

void MenuScreen::addEntry(const char* button, QStyle::StandardPixmap icon, const QString& heading,
                          const QStringList& lines) {
    auto* entry = new QToolButton;
    entry->setObjectName(button);
    entry->setIcon(style()->standardIcon(icon));
    entry->setIconSize(QSize(40, 40));
    entry->setFixedSize(64, 64);
    entry->setToolTip(heading);
    // The lambda keeps the raw pointer, so the name must outlive the screen; string literals, as
    // the callers pass, do.
    connect(entry, &QToolButton::clicked, this, [this, button] { open(button); });

    auto* title = new QLabel(heading);
    // The heading carries the entry's accelerator: it moves the focus to the entry, Enter opens it.
    title->setBuddy(entry);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    text->addWidget(title);
    for (const auto& line : lines)
        text->addWidget(new QLabel(line));
    text->addStretch();

    // Each call puts the entry on a new row after the existing ones, so entries appear in the
    // order they are added.
    const int row = m_entries->rowCount();
    m_entries->addWidget(entry, row, 0, Qt::AlignTop);
    m_entries->addLayout(text, row, 1);
}

QAbstractButton* MenuScreen::addButton(const char* button, const QString& text) {
    auto* plain = new QPushButton(text);
    plain->setObjectName(button);
    plain->setMinimumWidth(100);
    m_buttons->addWidget(plain);
    return plain;
}

// For example, with m_form "frmUtilMenu" and event "Click btnMnuPass", the result is "Error
// frmUtilMenu-Click btnMnuPass: ".
std::string MenuScreen::prefix(const std::string& event) const {
    return "Error " + m_form + "-" + event + ": ";
}

// No check runs here: the step is a done step straight to the screen the map gives.
void MenuScreen::open(const char* button) {
    trapped(prefix(std::string("Click ") + button),
            [&] { follow(session::Step::done(session::menuTarget(m_menu, button))); });
}

} // namespace salvora::gui
