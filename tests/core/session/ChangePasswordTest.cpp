/*
 * Drives the change-password screen against the fixture's database. Its field checks run in
 * lost-focus order: old, new, then confirmation. Proceed rewrites the password tables, and later
 * logins are checked against the result. The tests also cover the failure rollback, cancel routing
 * while a change is due, and the settings-driven reset that forces a change at the next login. The
 * fixture's database accepts 246135 as the current password.
 */
#include "SessionFixture.h"

#include "crypto/PasswordHash.h"
#include "session/ChangePassword.h"
#include "session/LoadStep.h"
#include "session/Login.h"

namespace salvora::session {
namespace {

// The same length message is expected for both the new password and the confirmation.
const std::string kLength = "Invalid password! Your password must be exactly 6 characters.";
const std::string kSame =
    "Invalid new password! New password cannot be the same with the original password.\r"
    "Please type a different password.";

class ChangePasswordFlow : public testing::SessionFixture {
protected:
    // Each call loads a fresh session from the current database and clears the dialogs, so each
    // test sees only the messages of its own steps.
    Session loaded() {
        Session s;
        runLoadStep(s, files(), m_dialogs);
        m_dialogs.clear();
        return s;
    }
    std::string effDate() const {
        return db().returnRS("SELECT fld_EffDate FROM tbl_Password").field("fld_EffDate").text();
    }
    std::string license() const {
        return db().returnRS("SELECT fld_License FROM tbl_Identity").field("fld_License").text();
    }
    // The three fields typed in order, then Proceed.
    Step change(const std::string& oldText, const std::string& newText, const std::string& conText) {
        // A new screen on a freshly loaded session, so state from an earlier change() call never
        // carries over.
        ChangePassword screen(files(), loaded(), m_settings);
        screen.oldPassLostFocus(oldText, m_dialogs);
        screen.newPassLostFocus(newText, oldText, m_dialogs);
        screen.conNewPassLostFocus(conText, newText, m_dialogs);
        return screen.proceed(oldText, newText, conText, m_dialogs);
    }
};

TEST(ChangePasswordRules, NewPassword) {
    struct Case {
        const char* newText;
        const char* oldText;
        bool ok;
        std::string message;
    };
    // Blank input fails with no message. Length is checked before content, and the same-password
    // test trims but keeps case, so AB12CD differs from ab12cd.
    const Case cases[] = {
        {"", "246135", false, ""},
        {"   ", "246135", false, ""},
        {"ab12c", "246135", false, kLength},
        {"ab12cde", "246135", false, kLength},
        {"ab 12c", "246135", false, "Invalid password! Your password must be letters and numbers only."},
        {"246135", "246135", false, kSame},
        {" 246135 ", "246135", false, kSame},
        {"Ab12cD", "246135", true, ""},
        {"AB12CD", "ab12cd", true, ""},
    };
    for (const auto& c : cases) {
        const auto outcome = checkNewPassword(c.newText, c.oldText);
        EXPECT_EQ(outcome.ok, c.ok) << c.newText;
        EXPECT_EQ(outcome.message, c.message) << c.newText;
        if (!outcome.ok) {
            EXPECT_EQ(outcome.focusField, "txtNewPass");
        }
    }
}

TEST_F(ChangePasswordFlow, ChangeWritesBothTablesAndTheNewPasswordLogsIn) {
    // A successful change returns to login and stamps the current date as the effective date. The
    // new hash goes to tbl_Identity's license, and the old password's hash moves to fld_Version.
    const auto good = change("246135", "Pay202", "Pay202");
    ASSERT_TRUE(good.ok) << ::testing::PrintToString(m_dialogs.texts());
    EXPECT_EQ(good.next, Screen::Login);
    EXPECT_EQ(m_dialogs.texts().back(), "Password successfully changed!");
    EXPECT_EQ(effDate(), loaded().strCurDate);
    EXPECT_TRUE(crypto::verifyPassword(license(), "Pay202"));
    EXPECT_TRUE(crypto::verifyPassword(
        db().returnRS("SELECT fld_Version FROM tbl_Identity").field("fld_Version").text(), "246135"));
    // Screen::None after the old password means the login did not proceed.
    EXPECT_EQ(login(files(), loaded(), "246135", true, m_settings, m_dialogs).next, Screen::None);
    EXPECT_EQ(login(files(), loaded(), "Pay202", true, m_settings, m_dialogs).next, Screen::MainMenu);
}

TEST_F(ChangePasswordFlow, FieldMessagesAndFocus) {
    ChangePassword screen(files(), loaded(), m_settings);
    // A wrong old password clears and refocuses only the old field.
    auto step = screen.oldPassLostFocus("999999", m_dialogs);
    EXPECT_EQ(m_dialogs.texts().back(), "Incorrect old password! Please try again.");
    EXPECT_EQ(step.clear, std::vector<std::string>{"txtOldPass"});
    EXPECT_EQ(step.focus, "txtOldPass");

    // The same-password rule compares with the old field, right or wrong.
    step = screen.newPassLostFocus("999999", "999999", m_dialogs);
    EXPECT_EQ(m_dialogs.texts().back(), kSame);

    // The test expects Sv2019 refused with the conflict message, which differs from the
    // same-password message.
    step = screen.newPassLostFocus("Sv2019", "246135", m_dialogs);
    EXPECT_EQ(m_dialogs.texts().back(), "Conflict of New Password!\rPlease type a different password.");
    EXPECT_EQ(step.focus, "txtNewPass");

    step = screen.newPassLostFocus("Pay202", "246135", m_dialogs);
    EXPECT_TRUE(step.ok);
    EXPECT_EQ(step.focus, "txtConNewPass");

    step = screen.conNewPassLostFocus("Pay20", "Pay202", m_dialogs);
    EXPECT_EQ(m_dialogs.texts().back(), kLength);
    EXPECT_EQ(step.focus, "txtConNewPass");

    // The answer to the mismatch dialog picks what is cleared. Yes clears only the confirmation,
    // while no clears both new fields and moves focus back to the new field.
    m_dialogs.answer(true);
    step = screen.conNewPassLostFocus("Pay203", "Pay202", m_dialogs);
    EXPECT_EQ(m_dialogs.texts().back(),
              "The passwords you typed do not match!\rPlease type the new password in both text boxes.");
    EXPECT_EQ(step.clear, std::vector<std::string>{"txtConNewPass"});
    m_dialogs.answer(false);
    step = screen.conNewPassLostFocus("Pay203", "Pay202", m_dialogs);
    EXPECT_EQ(step.clear, (std::vector<std::string>{"txtNewPass", "txtConNewPass"}));
    EXPECT_EQ(step.focus, "txtNewPass");

    step = screen.conNewPassLostFocus("Pay202", "Pay202", m_dialogs);
    EXPECT_TRUE(step.ok);
    EXPECT_EQ(step.focus, "btnProceed");
}

TEST_F(ChangePasswordFlow, ProceedRefusesUnlessAllThreeFieldsAreAccepted) {
    struct Case {
        const char* name;
        const char* oldText;
        const char* newText;
        const char* conText;
    };
    // Each case leaves one field unaccepted. Proceed must then refuse, clear all three fields,
    // refocus the old one and leave both tables untouched.
    const Case cases[] = {
        {"confirmation untouched", "246135", "Pay202", ""},
        {"wrong old password", "111111", "Pay202", "Pay202"},
        {"short confirmation", "246135", "Pay202", "Pay20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_dialogs.clear();
        const auto step = change(c.oldText, c.newText, c.conText);
        EXPECT_FALSE(step.ok);
        EXPECT_EQ(m_dialogs.texts().back(), "Your password has not been changed! Please try again.");
        EXPECT_EQ(step.clear.size(), 3u);
        EXPECT_EQ(step.focus, "txtOldPass");
        EXPECT_TRUE(crypto::verifyPassword(license(), "246135"));
        EXPECT_EQ(effDate(), "");
    }
}

TEST_F(ChangePasswordFlow, ConfirmationAcceptedBeforeTheNewPasswordWasEditedIsNotStored) {
    ChangePassword screen(files(), loaded(), m_settings);
    screen.oldPassLostFocus("246135", m_dialogs);
    screen.newPassLostFocus("Pay202", "246135", m_dialogs);
    screen.conNewPassLostFocus("Pay202", "Pay202", m_dialogs);
    // Editing the new password after the confirmation was accepted withdraws that acceptance.
    // Proceed then refuses even though each field was once accepted.
    screen.newPassLostFocus("Pay303", "246135", m_dialogs);
    EXPECT_FALSE(screen.proceed("246135", "Pay303", "Pay202", m_dialogs).ok);
    EXPECT_TRUE(crypto::verifyPassword(license(), "246135"));
}

TEST_F(ChangePasswordFlow, FailureOfTheSecondUpdateLeavesBothTablesAsTheyWere) {
    // The trigger makes the tbl_Identity update fail. The unchanged effective date shows that the
    // tbl_Password write made in the same step was rolled back with it.
    db().runSQL(
        "CREATE TRIGGER refuse BEFORE UPDATE ON tbl_Identity BEGIN SELECT RAISE(ABORT, 'locked'); END");
    const auto step = change("246135", "Pay202", "Pay202");
    EXPECT_FALSE(step.ok);
    EXPECT_EQ(step.next, Screen::None);
    EXPECT_TRUE(m_dialogs.texts().back().starts_with("Error in  frmChangePass-Click btnProceed: "));
    EXPECT_EQ(effDate(), "");
    EXPECT_TRUE(crypto::verifyPassword(license(), "246135"));
}

TEST_F(ChangePasswordFlow, MissingPasswordRowIsRecreatedSoTheChangeIsNotDueForEver) {
    // With no password row, a successful change must insert one. Otherwise the empty effective
    // date would make a change due at every login.
    db().runSQL("DELETE FROM tbl_Password");
    ASSERT_TRUE(change("246135", "Pay202", "Pay202").ok);
    EXPECT_FALSE(passwordChangeDue(loaded()));
}

TEST_F(ChangePasswordFlow, ReturnGoesToLoginWhileTheChangeIsDue) {
    // The fixture's effective date is empty, which makes a change due. Cancel then goes back to
    // login, and only once a date is set does it reach the main menu.
    EXPECT_EQ(ChangePassword(files(), loaded(), m_settings).cancel().next, Screen::Login);
    db().runSQL("UPDATE tbl_Password SET fld_EffDate = '01/01/2020'");
    EXPECT_EQ(ChangePassword(files(), loaded(), m_settings).cancel().next, Screen::MainMenu);
}

TEST_F(ChangePasswordFlow, ResetToTheSettingForcesAChangeAtTheNextLogin) {
    ASSERT_TRUE(change("246135", "Pay202", "Pay202").ok);
    m_settings.set("ResetPassword", "135246");
    // Declining the confirmation leaves the password as it was.
    m_dialogs.answer(false);
    auto step = resetPassword(files(), m_settings, m_dialogs);
    EXPECT_EQ(step.next, Screen::Login);
    EXPECT_EQ(m_dialogs.texts().back(), "Are you sure you want to Reset Login Password to 135246?");
    EXPECT_TRUE(crypto::verifyPassword(license(), "Pay202"));

    // On acceptance the reset blanks the effective date to ten spaces and stores a hash, not the
    // plain text. The reset password then logs in straight to the change screen.
    step = resetPassword(files(), m_settings, m_dialogs);
    EXPECT_TRUE(step.ok);
    EXPECT_EQ(step.next, Screen::Login);
    EXPECT_EQ(m_dialogs.texts().back(), "Your User Login Password has been reset!");
    EXPECT_EQ(effDate(), "          ");
    const auto logPw = db().returnRS("SELECT fld_LogPw FROM tbl_Password").field("fld_LogPw").text();
    EXPECT_TRUE(crypto::isPasswordHash(logPw));
    EXPECT_EQ(login(files(), loaded(), "135246", true, m_settings, m_dialogs).next, Screen::ChangePass);
}

} // namespace
} // namespace salvora::session
