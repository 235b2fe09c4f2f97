#pragma once

#include "shell/Screen.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace salvora::gui {

// frmLogin: the first and the last screen of every run. Each time it is built it runs the load step
// that fills the session values; a successful login leads on to the company profile, the
// change-password screen or the main menu.
class LoginScreen : public Screen {
    Q_OBJECT
public:
    explicit LoginScreen(ScreenServices& services);

    // The language check: "Login" stays enabled only under an accepted language setting.
    void checkLanguage();

protected:
    // Each time the screen is shown, once it is on screen, the language check runs.
    void showEvent(QShowEvent* event) override;
    // It runs again each time the screen becomes active coming back from another window of the
    // application (a report preview), not from its own message boxes.
    bool event(QEvent* event) override;
    // Closing the window is the exit, with its question.
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void loginClicked();
    void exitClicked();
    void termsClicked();

    QLineEdit* m_coCode;
    QLineEdit* m_company;
    QLineEdit* m_password;
    QCheckBox* m_termsChecked;
    QPushButton* m_login;
    // Whether the load step put the database in place; without it there is nothing to log in to.
    bool m_databaseReady = false;
    // The screen lost the activation to another window of the application that is not a dialog.
    bool m_leftForOtherWindow = false;
};

} // namespace salvora::gui
