/*
 * Runs the change-password screen's checks in batch form. The new password is prompted for or read
 * from the environment, each field's lost-focus check runs in screen order, and proceed decides.
 * The command table lets it run while a password change is due.
 */
#include "PasswordCommand.h"

#include "Cli.h"
#include "platform/Environment.h"
#include "session/ChangePassword.h"

namespace salvora::cli {

namespace {

constexpr const char* kNewPasswordVariable = "SALVORA_NEW_PASSWORD";

int changePassword(const SessionContext& context) {
    auto& dialogs = context.dialogs;
    const auto newPassword = dialogs.prompt(kNewPasswordVariable, "New password: ");
    // When the variable is set, prompt already returned its value, so the confirmation reuses it
    // instead of asking a second time.
    const auto confirmation = environmentValue(kNewPasswordVariable)
                                  ? newPassword
                                  : dialogs.prompt(kNewPasswordVariable, "Confirm new password: ");
    // The old password is the one the frame accepted at login.
    const auto& oldPassword = context.loginPassword;
    session::ChangePassword screen(context.files, context.session, context.settings);
    screen.oldPassLostFocus(oldPassword, dialogs);
    screen.newPassLostFocus(newPassword, oldPassword, dialogs);
    screen.conNewPassLostFocus(confirmation, newPassword, dialogs);
    // Only proceed's ok result decides the exit code; the lost-focus checks above are not
    // inspected here.
    return screen.proceed(oldPassword, newPassword, confirmation, dialogs).ok ? Success : Refused;
}

} // namespace

SessionCommand passwordCommand() {
    return {"password", [](const std::vector<std::string>& args) { return args.empty(); }, changePassword,
            WhileChangeDue::Allow};
}

} // namespace salvora::cli
