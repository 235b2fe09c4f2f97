#pragma once

#include "common/Dialogs.h"
#include "data/AppFiles.h"
#include "platform/Settings.h"
#include "session/Navigation.h"
#include "session/Session.h"

#include <string>

namespace salvora::session {

inline constexpr const char* kOldPassField = "txtOldPass";
inline constexpr const char* kNewPassField = "txtNewPass";
inline constexpr const char* kConNewPassField = "txtConNewPass";
inline constexpr const char* kProceedButton = "btnProceed";

// The rules of a new password against the old password field: blank (not accepted, no message),
// not exactly six characters, not letters and digits only, or the same as the old password.
Outcome checkNewPassword(const std::string& newText, const std::string& oldText);

// The change-password screen's working state and its handlers. The three flags start false each time
// the screen opens; Proceed writes only when all three hold.
class ChangePassword {
public:
    ChangePassword(const data::AppFiles& files, const Session& session, const Settings& settings);

    Step oldPassLostFocus(const std::string& oldText, Dialogs& dialogs);
    Step newPassLostFocus(const std::string& newText, const std::string& oldText, Dialogs& dialogs);
    Step conNewPassLostFocus(const std::string& conText, const std::string& newText, Dialogs& dialogs);
    // Writes the new password and today's effective date in one transaction, then the login screen.
    Step proceed(const std::string& oldText, const std::string& newText, const std::string& conText,
                 Dialogs& dialogs);
    // "Return": the login screen while the change is still due, else the main menu.
    Step cancel() const;

private:
    data::AppFiles m_files;
    Session m_session;
    Settings m_settings;
    bool m_oldAccepted = false;
    bool m_newAccepted = false;
    bool m_confirmAccepted = false;
};

// btnResetPwd of the company profile: after the confirmation, the login password becomes the
// ResetPassword setting and must be changed at the next login. The login screen follows either way.
Step resetPassword(const data::AppFiles& files, const Settings& settings, Dialogs& dialogs);

} // namespace salvora::session
