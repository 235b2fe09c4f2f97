/*
 * Main window that carries out Navigator by building screens from registered factories and holding
 * the current one in a fixed-size layout. The new screen is built and shown before the old one is
 * retired, so a failed build leaves the old one current. WindowKeys, installed on this window,
 * handles Enter and Esc for whichever screen is shown.
 */
#include "shell/ScreenHost.h"

#include "common/Error.h"
#include "shell/Keys.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace salvora::gui {

ScreenHost::ScreenHost(std::filesystem::path appFolder, Settings settings, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_services{std::move(appFolder), std::move(settings), dialogs, *this, m_session} {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // SetFixedSize makes the window take the fixed size of each screen it holds.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    installEventFilter(new WindowKeys(this));
}

void ScreenHost::registerScreen(const std::string& name, Factory factory) {
    m_factories[name] = std::move(factory);
}

void ScreenHost::showScreen(const std::string& name) {
    const auto factory = m_factories.find(name);
    if (factory == m_factories.end())
        throw Error(0, "No screen named " + name, "Salvora");
    // release hands the screen to the layout, which reparents it to this window.
    QWidget* screen = factory->second(m_services).release();
    assignAccelerators(*screen);
    QWidget* previous = m_current;
    layout()->addWidget(screen);
    m_current = screen;
    m_currentName = name;
    setWindowTitle(screen->windowTitle());
    // The window's role names the screen shown, for tools that find windows by role (X11).
    setWindowRole(QString::fromStdString(name));
    // The window title follows later caption changes of the screen; retire cuts this connection.
    connect(screen, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    screen->show();
    if (previous)
        retire(previous);
}

void ScreenHost::closeScreen() {
    // Set before close(), so endedByExit is already true when closeEvent emits ended().
    m_endedByExit = true;
    dropCurrent();
    close();
}

void ScreenHost::closeEvent(QCloseEvent* event) {
    if (m_current && !m_current->close()) {
        event->ignore();
        return;
    }
    dropCurrent();
    event->accept();
    emit ended();
}

void ScreenHost::dropCurrent() {
    if (m_current)
        retire(m_current);
    m_current = nullptr;
    m_currentName.clear();
}

void ScreenHost::retire(QWidget* screen) {
    // The screen may be closing from inside one of its own handlers: it is deleted once that returns.
    disconnect(screen, nullptr, this, nullptr);
    screen->hide();
    layout()->removeWidget(screen);
    screen->deleteLater();
}

} // namespace salvora::gui
