#pragma once

#include "shell/Navigator.h"
#include "shell/ScreenServices.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

namespace salvora::gui {

// The main window: shows exactly one working screen at a time. Showing a screen builds it afresh from
// its factory and closes (deletes) the one shown before, so a screen shown again loads anew.
class ScreenHost : public QWidget, public Navigator {
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<QWidget>(ScreenServices&)>;

    ScreenHost(std::filesystem::path appFolder, Settings settings, Dialogs& dialogs,
               QWidget* parent = nullptr);

    void registerScreen(const std::string& name, Factory factory);

    void showScreen(const std::string& name) override;
    void closeScreen() override;

    QWidget* currentScreen() const { return m_current; }
    // Whether the run ended through a screen's own exit, which has put the database away (or said why
    // it could not).
    bool endedByExit() const { return m_endedByExit; }
    const std::string& currentName() const { return m_currentName; }
    ScreenServices& services() { return m_services; }

signals:
    // The main window has closed: the run is over, whatever other windows (report previews) are open.
    void ended();

protected:
    // Closing the window asks the current screen first: a screen that must not end this way (it has
    // its own exit) ignores its close event.
    void closeEvent(QCloseEvent* event) override;

private:
    void dropCurrent();
    void retire(QWidget* screen);

    session::Session m_session;
    ScreenServices m_services;
    std::map<std::string, Factory> m_factories;
    QPointer<QWidget> m_current;
    std::string m_currentName;
    bool m_endedByExit = false;
};

} // namespace salvora::gui
