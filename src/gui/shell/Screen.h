#pragma once

#include "session/Navigation.h"
#include "shell/ScreenLook.h"
#include "shell/ScreenServices.h"

#include <QWidget>

#include <functional>
#include <string>

namespace salvora::gui {

// A working screen: fixed size, white, built with its services. Its window title is its caption;
// the main window shows it while the screen is current.
class Screen : public QWidget {
    Q_OBJECT
public:
    explicit Screen(ScreenServices& services, QSize size = kScreenSize, QWidget* parent = nullptr);

protected:
    ScreenServices& services() const { return m_services; }
    Dialogs& dialogs() const { return m_services.dialogs; }
    Navigator& navigator() const { return m_services.navigator; }

    // Runs one event handler with the system's error trap (see trapErrors).
    bool trapped(const std::string& prefix, const std::function<void()>& handler) const;
    // Carries out a step of the core: clears the fields it names, gives the focus to the control it
    // names (a text field with its whole text selected), then shows the next screen or ends the run.
    void follow(const session::Step& step);

private:
    ScreenServices& m_services;
};

} // namespace salvora::gui
