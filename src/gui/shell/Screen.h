#pragma once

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

private:
    ScreenServices& m_services;
};

} // namespace salvora::gui
