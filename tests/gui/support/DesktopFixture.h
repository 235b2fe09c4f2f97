#pragma once

#include "common/ScriptedDialogs.h"
#include "data/AppFiles.h"
#include "data/ClsSalvora.h"
#include "platform/Settings.h"
#include "shell/ScreenHost.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <string>

namespace salvora::testing {

// A temporary application folder holding the delivered database (under its working name), and the
// desktop on it with every screen registered and every message box answered from a script. The
// delivered login password is "246135" with a change due; the set-up password is "Sv2019".
class DesktopFixture {
public:
    DesktopFixture();
    ~DesktopFixture();

    gui::ScreenHost& host() { return *m_host; }
    ScriptedDialogs& dialogs() { return m_dialogs; }
    data::AppFiles files() const { return data::AppFiles(m_folder); }
    data::ClsSalvora db() const { return data::ClsSalvora(files()); }
    bool exists(const char* file) const;
    // The column "value" of the first row of a query, as text ("<no row>" without one).
    std::string value(const std::string& sql) const;

    // The login password stored as a change stores it, with its effective date.
    void setLoginPassword(const std::string& plain, const std::string& effDate);

    // Shows the login screen (its load step runs) in an active window.
    void startOnLogin();
    // Types the password, sets the terms box and presses "Login".
    void login(const QString& password, bool termsChecked = true);
    // Logs in to the main menu with "Pass12", whose change is not due.
    void loginToMainMenu();

    std::string current() const { return m_host->currentName(); }
    QWidget* screen() const { return m_host->currentScreen(); }
    template <class Widget = QWidget> Widget* find(const char* name) const {
        auto* found = screen() ? screen()->findChild<Widget*>(name) : nullptr;
        if (!found)
            qFatal("No control %s on the current screen", name);
        return found;
    }
    void click(const char* button);
    void type(const char* field, const QString& text);
    // Leaves the field with Tab, as the user would.
    void leave(const char* field);
    QString focused() const;

private:
    QTemporaryDir m_dir;
    std::filesystem::path m_folder;
    QByteArray m_previousLocale;
    Settings m_settings;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<gui::ScreenHost> m_host;
};

} // namespace salvora::testing
