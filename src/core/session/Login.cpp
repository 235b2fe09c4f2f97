/*
 * Carries out the login screen's actions: the language check, the password login, a password-only
 * authentication and the two exit routines. A login either matches one of the set passwords read
 * from the database or the session's stored login password, and upgradeStoredPasswords then
 * receives both results. A set-password match leads to the company profile; otherwise a due change
 * leads to the change-password screen.
 */
#include "session/Login.h"

#include "common/Error.h"
#include "data/ClsSalvora.h"
#include "data/FileProtection.h"
#include "rules/Text.h"
#include "session/Password.h"

namespace salvora::session {

namespace {

constexpr const char* kPasswordField = "txtPassword";
constexpr const char* kExitQuestion = "Are you sure you want to exit Salvora System?";

Step refused(const std::string& typed, Dialogs& dialogs) {
    // Only a trimmed text shorter than six characters gets the length message; a longer wrong
    // password gets the generic one. No field is cleared, and focus returns to the password.
    if (trim(typed).size() < kPasswordLength)
        dialogs.show(Icon::Information, "Invalid password! Your password must be exactly 6 characters.");
    else
        dialogs.show(Icon::Critical, "Invalid password! Please try again!");
    return Step::retry({}, kPasswordField);
}

Screen afterLogin(bool setupMatched, const Session& session) {
    // A set-password match takes precedence over a due password change.
    if (setupMatched)
        return Screen::CoProfile;
    return passwordChangeDue(session) ? Screen::ChangePass : Screen::MainMenu;
}

} // namespace

Outcome checkLanguage(const SystemLanguage& language) {
    if (language.accepted())
        return Outcome::pass();
    return Outcome::fail("The current Language for non-unicode programs is " + language.displayName +
                         ".\rPlease change the language setting to English (United States)");
}

Step login(const data::AppFiles& files, const Session& session, const std::string& typed, bool termsChecked,
           const Settings& settings, Dialogs& dialogs) {
    try {
        // The terms checkbox is checked before the database is opened.
        if (!termsChecked) {
            dialogs.show(Icon::Exclamation, "Please click on the Terms and Conditions checkbox!");
            return {};
        }
        auto db = data::ClsSalvora(files).getConnection();
        const auto setup = matchingSetPassword(readSetPasswords(db), typed);
        const bool loginMatched = passwordMatches(typed, session.strLicense);
        if (!setup && !loginMatched)
            return refused(typed, dialogs);
        upgradeStoredPasswords(db, typed, setup, loginMatched, settings);
        return Step::done(afterLogin(setup.has_value(), session));
    } catch (const std::exception& e) {
        dialogs.show(Icon::Critical, errorText("Error frmLogin-Click btnLogin: ", e));
        return {};
    }
}

bool authenticate(const data::AppFiles& files, const Session& session, const std::string& typed,
                  const Settings& settings, Dialogs& dialogs) {
    // Checks only the stored login password, never the set passwords, and has no try block, so
    // database errors reach the caller.
    if (!passwordMatches(typed, session.strLicense)) {
        refused(typed, dialogs);
        return false;
    }
    auto db = data::ClsSalvora(files).getConnection();
    upgradeStoredPasswords(db, typed, std::nullopt, true, settings);
    return true;
}

Step exitFromLogin(const data::AppFiles& files, Dialogs& dialogs) {
    try {
        if (!dialogs.ask(kExitQuestion))
            return {};
        // Only the exit from the login screen compacts the database, and it does so before
        // protecting it.
        data::compactDatabase(files);
        // A database that cannot be protected is reported and the run ends all the same: the next start
        // takes the working file as it is.
        data::secureFile(files, dialogs);
        return Step::done(Screen::End);
    } catch (const std::exception& e) {
        dialogs.show(Icon::Critical, errorText("Error frmLogin-Click btnExit: ", e));
        return {};
    }
}

Step exitFromMainMenu(const data::AppFiles& files, Dialogs& dialogs) {
    try {
        if (!dialogs.ask(kExitQuestion))
            return {};
        data::secureFile(files, dialogs);
        return Step::done(Screen::End);
    } catch (const std::exception& e) {
        dialogs.show(Icon::Critical, errorText("Error frmMainMenu-Click btnExit: ", e));
        return {};
    }
}

} // namespace salvora::session
