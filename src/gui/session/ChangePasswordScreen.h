#pragma once

#include "session/ChangePassword.h"
#include "shell/Screen.h"

class QLineEdit;

namespace salvora::gui {

// frmChangePass: the old password, the new one and its confirmation, each checked when the user
// leaves it; Proceed stores the new password and leads to the login screen.
class ChangePasswordScreen : public Screen {
    Q_OBJECT
public:
    explicit ChangePasswordScreen(ScreenServices& services);

private:
    void oldPassLeft();
    void newPassLeft();
    void conNewPassLeft();
    void proceedClicked();
    void cancelClicked();
    std::string text(const QLineEdit* field) const;

    session::ChangePassword m_change;
    QLineEdit* m_oldPass;
    QLineEdit* m_newPass;
    QLineEdit* m_conNewPass;
};

} // namespace salvora::gui
