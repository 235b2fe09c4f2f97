/*
 * Holds the change-password screen's handlers and the company profile's password reset. Each
 * lost-focus handler first clears its own accepted flag, validates its field and answers a Step
 * naming the fields to clear and where focus goes. Proceed writes only when all three flags hold
 * and the confirmation still equals the new password. Both writers update tbl_Password and the
 * tbl_Identity columns fld_License (the stored login password) and fld_Version (the previous one)
 * in one transaction. Any exception is shown with a handler-specific prefix and yields an empty
 * Step.
 */
#include "session/ChangePassword.h"

#include "common/Error.h"
#include "data/ClsSalvora.h"
#include "data/Transaction.h"
#include "rules/Text.h"
#include "session/Password.h"

namespace salvora::session {

namespace {

constexpr const char* kLengthMessage = "Invalid password! Your password must be exactly 6 characters.";
constexpr const char* kBlankEffectiveDate = "          ";

// A password row is bookkeeping the system keeps for itself: a database that lost it gets it back,
// so that a changed password does not stay "due" for ever.
void setPasswordRow(data::Database& db, const std::string& sql, const std::vector<data::Value>& values,
                    const std::string& insertSql) {
    // Runs the UPDATE, then asks SQLite's changes() on the same connection for the rows it
    // touched. Zero means the table has no row, and the same values are inserted, so the INSERT's
    // placeholders must match the UPDATE's in order and count.
    db.execute(sql, values);
    if (data::RecordSet::load(db, "SELECT changes() AS fld_Count").field("fld_Count").integer() == 0)
        db.execute(insertSql, values);
}

void setLoginPassword(data::Database& db, const std::string& license, const std::string& version) {
    // Unlike the password row, a missing identity row is not recreated: the throw leaves the
    // caller before its commit.
    db.execute("UPDATE tbl_Identity SET fld_License = ?, fld_Version = ?", {license, version});
    if (data::RecordSet::load(db, "SELECT changes() AS fld_Count").field("fld_Count").integer() == 0)
        throw Error(0, "The company identity is missing: the password cannot be stored", "Salvora");
}

// Shows the error with the handler's prefix and returns an empty Step, the same result the
// handlers give for every case with nothing to do.
Step reported(const char* prefix, const std::exception& e, Dialogs& dialogs) {
    dialogs.show(Icon::Critical, errorText(prefix, e));
    return {};
}

} // namespace

Outcome checkNewPassword(const std::string& newText, const std::string& oldText) {
    // Checks run in this order, so the first failing one supplies the message: e.g. "ab#1" fails
    // on length before the character rule is reached. All comparisons use the trimmed texts.
    const auto typed = trim(newText);
    if (typed.empty())
        return Outcome::fail({}, Icon::Information, kNewPassField);
    if (typed.size() != kPasswordLength)
        return Outcome::fail(kLengthMessage, Icon::Information, kNewPassField);
    if (!lettersAndDigitsOnly(typed))
        return Outcome::fail("Invalid password! Your password must be letters and numbers only.",
                             Icon::Information, kNewPassField);
    if (typed == trim(oldText))
        return Outcome::fail(
            "Invalid new password! New password cannot be the same with the original password.\r"
            "Please type a different password.",
            Icon::Information, kNewPassField);
    return Outcome::pass();
}

ChangePassword::ChangePassword(const data::AppFiles& files, const Session& session, const Settings& settings)
    : m_files(files), m_session(session), m_settings(settings) {}

Step ChangePassword::oldPassLostFocus(const std::string& oldText, Dialogs& dialogs) {
    try {
        // The flag is dropped before any check, so a failed or blank re-entry never leaves an
        // earlier acceptance standing.
        m_oldAccepted = false;
        if (trim(oldText).empty())
            return {};
        bool matches = false;
        // The inner handler gives a failure of the comparison itself its own message prefix, apart
        // from other errors of this handler.
        try {
            matches = passwordMatches(oldText, m_session.strLicense);
        } catch (const std::exception& e) {
            return reported("Error in  frmChangePass-validateOldPass: ", e, dialogs);
        }
        if (!matches) {
            dialogs.show(Icon::Critical, "Incorrect old password! Please try again.");
            return Step::retry({kOldPassField}, kOldPassField);
        }
        m_oldAccepted = true;
        return Step::done();
    } catch (const std::exception& e) {
        return reported("Error in  frmChangePass-Lost Focus txtOldPass: ", e, dialogs);
    }
}

Step ChangePassword::newPassLostFocus(const std::string& newText, const std::string& oldText,
                                      Dialogs& dialogs) {
    try {
        m_newAccepted = false;
        const auto outcome = checkNewPassword(newText, oldText);
        if (!outcome) {
            if (outcome.message.empty())
                return {};
            dialogs.show(outcome.icon, outcome.message);
            return Step::retry({kNewPassField}, kNewPassField);
        }
        auto db = data::ClsSalvora(m_files).getConnection();
        const auto setPasswords = readSetPasswords(db);
        // A new password equal to one of the set passwords read from the database is refused,
        // since login treats a match with a set password as the setup login.
        if (matchingSetPassword(setPasswords, newText)) {
            dialogs.show(Icon::Information, "Conflict of New Password!\rPlease type a different password.");
            return Step::retry({kNewPassField}, kNewPassField);
        }
        m_newAccepted = true;
        // Focus moves on to the confirmation field only when set passwords were read; otherwise no
        // field is named.
        return Step::done(Screen::None, setPasswords.empty() ? "" : kConNewPassField);
    } catch (const std::exception& e) {
        return reported("Error in  frmChangePass-Lost Focus txtNewPass: ", e, dialogs);
    }
}

Step ChangePassword::conNewPassLostFocus(const std::string& conText, const std::string& newText,
                                         Dialogs& dialogs) {
    try {
        m_confirmAccepted = false;
        const auto confirm = trim(conText);
        if (confirm.empty())
            return {};
        if (confirm.size() != kPasswordLength) {
            dialogs.show(Icon::Information, kLengthMessage);
            return Step::retry({kConNewPassField}, kConNewPassField);
        }
        if (confirm != trim(newText)) {
            // Answering yes clears only the confirmation; any other answer clears both
            // new-password fields and sends focus back to the new password.
            if (dialogs.ask("The passwords you typed do not match!\rPlease type the new password in both "
                            "text boxes."))
                return Step::retry({kConNewPassField}, kConNewPassField);
            return Step::retry({kNewPassField, kConNewPassField}, kNewPassField);
        }
        m_confirmAccepted = true;
        return Step::done(Screen::None, kProceedButton);
    } catch (const std::exception& e) {
        return reported("Error in  frmChangePass-Lost Focus txtConNewPass: ", e, dialogs);
    }
}

Step ChangePassword::proceed(const std::string& oldText, const std::string& newText,
                             const std::string& conText, Dialogs& dialogs) {
    try {
        // The confirmation must still be the new password: either may have been edited after it was accepted.
        if (!(m_oldAccepted && m_newAccepted && m_confirmAccepted && trim(conText) == trim(newText))) {
            // Any failed condition drops all three acceptances, so the user must pass every field
            // again, starting from the old password.
            m_oldAccepted = m_newAccepted = m_confirmAccepted = false;
            dialogs.show(Icon::Critical, "Your password has not been changed! Please try again.");
            return Step::retry({kOldPassField, kNewPassField, kConNewPassField}, kOldPassField);
        }
        auto db = data::ClsSalvora(m_files).getConnection();
        data::Transaction transaction(db);
        // The effective date becomes the session's current date; the identity row then gets the
        // hashed confirmation as login password and the hashed old text as previous password.
        setPasswordRow(db, "UPDATE tbl_Password SET fld_EffDate = ?", {m_session.strCurDate},
                       "INSERT INTO tbl_Password (fld_EffDate) VALUES (?)");
        setLoginPassword(db, storedPassword(conText, m_settings), storedPassword(oldText, m_settings));
        transaction.commit();
        dialogs.show(Icon::Information, "Password successfully changed!");
        return Step::done(Screen::Login);
    } catch (const std::exception& e) {
        return reported("Error in  frmChangePass-Click btnProceed: ", e, dialogs);
    }
}

Step ChangePassword::cancel() const {
    return Step::done(passwordChangeDue(m_session) ? Screen::Login : Screen::MainMenu);
}

Step resetPassword(const data::AppFiles& files, const Settings& settings, Dialogs& dialogs) {
    try {
        const auto resetTo = settings.value("ResetPassword");
        // Declining leaves for the login screen before the database is opened.
        if (!dialogs.askDestructive("Are you sure you want to Reset Login Password to " + resetTo + "?"))
            return Step::leave(Screen::Login);
        // fld_LogPw keeps the reset password only as a salted hash, like the login password.
        const auto stored = storedPassword(resetTo, settings);
        auto db = data::ClsSalvora(files).getConnection();
        data::Transaction transaction(db);
        // The effective date is set to ten blanks, and the same hash goes into both identity
        // columns, so after a reset the login and previous passwords are equal.
        setPasswordRow(db, "UPDATE tbl_Password SET fld_LogPw = ?, fld_EffDate = ?",
                       {stored, kBlankEffectiveDate},
                       "INSERT INTO tbl_Password (fld_LogPw, fld_EffDate) VALUES (?, ?)");
        setLoginPassword(db, stored, stored);
        transaction.commit();
        dialogs.show(Icon::Information, "Your User Login Password has been reset!");
        return Step::done(Screen::Login);
    } catch (const std::exception& e) {
        return reported("Error in  frmCoProfile-Click btnResetPwd: ", e, dialogs);
    }
}

} // namespace salvora::session
