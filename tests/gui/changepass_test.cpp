/*
 * GUI tests for the change-password screen, driven through DesktopFixture, which supplies the
 * hosted desktop, scripted dialogs, database access and input helpers. Init makes a fresh fixture
 * and writes a company identity; each test reaches the screen either through openForcedChange, a
 * login with the delivered password whose change is due, or from the utilities menu of the main
 * menu. Boxes are filled through enter, which types and then leaves the box, because the screen
 * checks each box when the focus leaves it. Results are read from dialog texts and icons, box
 * texts, the focused control, the current screen and tbl_Password and tbl_Identity.
 */
#include "support/DesktopFixture.h"

#include <QLineEdit>
#include <QtTest>

using namespace salvora;
using salvora::testing::DesktopFixture;

namespace {

// Shown by both the new-password and the confirmation length checks.
const char* const kLengthMessage = "Invalid password! Your password must be exactly 6 characters.";
// Shown when Proceed is pressed before a confirmation has been accepted.
const char* const kNotChanged = "Your password has not been changed! Please try again.";

} // namespace

class ChangePassTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void forcedAfterLoginWithBlankDate();
    void wrongOldPasswordIsCleared();
    void refusedNewPasswords_data();
    void refusedNewPasswords();
    void acceptedNewPasswordMovesOn();
    void confirmationTooShort();
    void confirmationDiffers_data();
    void confirmationDiffers();
    void proceedWithUntouchedConfirmation();
    void changeLeadsToLoginWithTheNewPassword();
    void enterInTheConfirmationChecksItThenProceeds();
    void enterOnARefusedConfirmationDoesNotProceed();
    void returnWhileTheChangeIsDue();
    void returnFromTheUtilitiesMenu();

private:
    // Valid only between init and cleanup, while m_fixture holds a fixture.
    DesktopFixture& f() { return *m_fixture; }
    // The delivered database: "246135" must be changed at the first login.
    void openForcedChange();
    QString text(const char* field) { return f().find<QLineEdit>(field)->text(); }
    // Typing alone does not run a box's check; leaving it does, which is when dialogs and focus
    // moves happen.
    void enter(const char* field, const QString& typed) {
        f().type(field, typed);
        f().leave(field);
    }
    // Made in init and destroyed in cleanup, so no test sees another's state.
    std::unique_ptr<DesktopFixture> m_fixture;
};

void ChangePassTest::init() {
    m_fixture = std::make_unique<DesktopFixture>();
    // The window title checked in forcedAfterLoginWithBlankDate is built from the code and name
    // written here.
    f().db().runSQL(
        "UPDATE tbl_Identity SET fld_CoCode = 'AB12', fld_CoName = 'ACME TRADING', fld_Source = '0'");
}

void ChangePassTest::cleanup() {
    m_fixture.reset();
}

// The comparison makes every caller fail early if the login did not lead to the change screen.
void ChangePassTest::openForcedChange() {
    f().startOnLogin();
    f().login("246135");
    QCOMPARE(f().current(), std::string("frmChangePass"));
}

void ChangePassTest::forcedAfterLoginWithBlankDate() {
    openForcedChange();
    QCOMPARE(f().host().windowTitle(), QString("Salvora - AB12 ACME TRADING [Manual]"));
    QCOMPARE(f().focused(), QString("txtOldPass"));
    // Six characters, the length named in kLengthMessage.
    QCOMPARE(f().find<QLineEdit>("txtNewPass")->maxLength(), 6);
    QCOMPARE(f().find<QLineEdit>("txtConNewPass")->echoMode(), QLineEdit::Password);
}

void ChangePassTest::wrongOldPasswordIsCleared() {
    openForcedChange();
    // A wrong old password is refused with a critical message, its box cleared and focused; the
    // right one then moves the focus on without a dialog.
    enter("txtOldPass", "246136");
    QCOMPARE(f().dialogs().texts(), std::vector<std::string>{"Incorrect old password! Please try again."});
    QCOMPARE(f().dialogs().shown().front().icon, Icon::Critical);
    QCOMPARE(text("txtOldPass"), QString());
    QCOMPARE(f().focused(), QString("txtOldPass"));

    f().dialogs().clear();
    enter("txtOldPass", "246135");
    QVERIFY(f().dialogs().shown().empty());
    QCOMPARE(f().focused(), QString("txtNewPass"));
}

void ChangePassTest::refusedNewPasswords_data() {
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString same = "Invalid new password! New password cannot be the same with the original password.\r"
                         "Please type a different password.";
    // Each row puts the old box's text in place, types a new password and expects one information
    // message, a cleared new box and the focus kept there.
    QTest::newRow("five characters") << "246135"
                                     << "Ab12c" << kLengthMessage;
    // The '!' is dropped as it is typed, so six keys leave five characters and the length message
    // follows.
    QTest::newRow("a refused key is not typed") << "246135"
                                                << "Ab1!2c" << kLengthMessage;
    QTest::newRow("same as the old password") << "246135"
                                              << "246135" << same;
    // The comparison uses the old box's text, not the stored password: 111111 is wrong but still
    // counts as the old value.
    QTest::newRow("same as a wrong old password") << "111111"
                                                  << "111111" << same;
    // A new password of the set-up kind is refused with its own message even though its length and
    // the old box are fine.
    QTest::newRow("a set-up password") << "246135"
                                       << "Sv2019"
                                       << "Conflict of New Password!\rPlease type a different password.";
}

void ChangePassTest::refusedNewPasswords() {
    QFETCH(QString, oldText);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    openForcedChange();
    // The old password is put in place without leaving its field: only the new one is checked.
    f().find<QLineEdit>("txtNewPass")->setFocus();
    f().find<QLineEdit>("txtOldPass")->setText(oldText);
    enter("txtNewPass", typed);
    QCOMPARE(f().dialogs().texts(), std::vector<std::string>{message.toStdString()});
    QCOMPARE(f().dialogs().shown().front().icon, Icon::Information);
    QCOMPARE(text("txtNewPass"), QString());
    QCOMPARE(f().focused(), QString("txtNewPass"));
}

void ChangePassTest::acceptedNewPasswordMovesOn() {
    openForcedChange();
    enter("txtOldPass", "246135");
    enter("txtNewPass", "Pass12");
    QVERIFY(f().dialogs().shown().empty());
    QCOMPARE(f().focused(), QString("txtConNewPass"));
    enter("txtConNewPass", "Pass12");
    QVERIFY(f().dialogs().shown().empty());
    QCOMPARE(f().focused(), QString("btnProceed"));
}

void ChangePassTest::confirmationTooShort() {
    openForcedChange();
    enter("txtOldPass", "246135");
    enter("txtNewPass", "Pass12");
    enter("txtConNewPass", "Pass1");
    QCOMPARE(f().dialogs().texts(), std::vector<std::string>{kLengthMessage});
    QCOMPARE(text("txtConNewPass"), QString());
    QCOMPARE(f().focused(), QString("txtConNewPass"));
}

void ChangePassTest::confirmationDiffers_data() {
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("newLeft");
    QTest::addColumn<QString>("focus");
    // Yes keeps the new password and asks for the confirmation again; No clears the new box too
    // and starts over from it.
    QTest::newRow("Yes: type the confirmation again") << true << "Pass12"
                                                      << "txtConNewPass";
    QTest::newRow("No: type both again") << false << ""
                                         << "txtNewPass";
}

void ChangePassTest::confirmationDiffers() {
    QFETCH(bool, answer);
    QFETCH(QString, newLeft);
    QFETCH(QString, focus);
    openForcedChange();
    enter("txtOldPass", "246135");
    enter("txtNewPass", "Pass12");
    f().dialogs().answer(answer);
    enter("txtConNewPass", "Pass13");
    QCOMPARE(f().dialogs().texts(),
             std::vector<std::string>{"The passwords you typed do not match!\rPlease type "
                                      "the new password in both text boxes."});
    // The mismatch message asks a question, and the scripted answer decides which boxes are
    // cleared.
    QCOMPARE(f().dialogs().shown().front().icon, Icon::Question);
    QCOMPARE(text("txtConNewPass"), QString());
    QCOMPARE(text("txtNewPass"), newLeft);
    QCOMPARE(f().focused(), focus);
}

void ChangePassTest::proceedWithUntouchedConfirmation() {
    openForcedChange();
    // Taken before any input to show that a refused Proceed leaves the date alone.
    const auto dateBefore = f().value("SELECT fld_EffDate AS value FROM tbl_Password");
    enter("txtOldPass", "246135");
    enter("txtNewPass", "Pass12");
    // The confirmation was never filled, so Proceed refuses, clears all three boxes and returns
    // the focus to the old box.
    f().click("btnProceed");
    QCOMPARE(f().dialogs().texts(), std::vector<std::string>{kNotChanged});
    QCOMPARE(f().dialogs().shown().front().icon, Icon::Critical);
    QCOMPARE(f().current(), std::string("frmChangePass"));
    for (const char* field : {"txtOldPass", "txtNewPass", "txtConNewPass"})
        QCOMPARE(text(field), QString());
    QCOMPARE(f().focused(), QString("txtOldPass"));
    QCOMPARE(f().value("SELECT fld_EffDate AS value FROM tbl_Password"), dateBefore);
    // Nothing was written: the session still holds the stored license value.
    QVERIFY(f().host().services().session.strLicense ==
            f().value("SELECT fld_License AS value FROM tbl_Identity"));
}

void ChangePassTest::changeLeadsToLoginWithTheNewPassword() {
    openForcedChange();
    // On success fld_EffDate becomes the session's current date, which is then compared with the
    // row.
    const auto today = f().host().services().session.strCurDate;
    enter("txtOldPass", "246135");
    enter("txtNewPass", "Pass12");
    enter("txtConNewPass", "Pass12");
    f().click("btnProceed");
    QCOMPARE(f().dialogs().texts(), std::vector<std::string>{"Password successfully changed!"});
    QCOMPARE(f().dialogs().shown().front().icon, Icon::Information);
    QCOMPARE(f().current(), std::string("frmLogin"));
    QCOMPARE(f().value("SELECT fld_EffDate AS value FROM tbl_Password"), today);

    f().dialogs().clear();
    // The old password is now refused and the new one leads past the change screen to the main
    // menu, since the change is no longer due.
    f().login("246135");
    QCOMPARE(f().dialogs().texts(), std::vector<std::string>{"Invalid password! Please try again!"});
    f().dialogs().clear();
    f().login("Pass12");
    QCOMPARE(f().current(), std::string("frmMainMenu"));
    QVERIFY(f().dialogs().shown().empty());
}

// Enter in the last box, as a first-time user finishes: the box's leave check accepts the confirmation
// and Proceed changes the password.
void ChangePassTest::enterInTheConfirmationChecksItThenProceeds() {
    openForcedChange();
    enter("txtOldPass", "246135");
    enter("txtNewPass", "Pass12");
    // Typed without leaving, so the box's check runs only because of the Return key.
    f().type("txtConNewPass", "Pass12");
    QTest::keyClick(f().find<QLineEdit>("txtConNewPass"), Qt::Key_Return);
    QCOMPARE(f().dialogs().texts(), std::vector<std::string>{"Password successfully changed!"});
    QCOMPARE(f().current(), std::string("frmLogin"));
    f().dialogs().clear();
    f().login("Pass12");
    QCOMPARE(f().current(), std::string("frmMainMenu"));
}

// A confirmation refused by its leave check keeps the focus, and Proceed is not pressed.
void ChangePassTest::enterOnARefusedConfirmationDoesNotProceed() {
    openForcedChange();
    enter("txtOldPass", "246135");
    enter("txtNewPass", "Pass12");
    // Five characters, so the leave check refuses it before Proceed could act.
    f().type("txtConNewPass", "Pass1");
    QTest::keyClick(f().find<QLineEdit>("txtConNewPass"), Qt::Key_Return);
    QCOMPARE(f().dialogs().texts(), std::vector<std::string>{kLengthMessage});
    QCOMPARE(f().current(), std::string("frmChangePass"));
    QCOMPARE(f().focused(), QString("txtConNewPass"));
    // The refused confirmation leaves the new password as typed.
    QCOMPARE(text("txtNewPass"), QString("Pass12"));
}

void ChangePassTest::returnWhileTheChangeIsDue() {
    openForcedChange();
    // Cancel while the change is due returns to the login, not to a menu.
    f().click("btnCancel");
    QCOMPARE(f().current(), std::string("frmLogin"));
}

void ChangePassTest::returnFromTheUtilitiesMenu() {
    // Opened from the utilities menu, Cancel goes back to the main menu instead.
    f().loginToMainMenu();
    f().click("btnMnuUtil");
    f().click("btnMnuPass");
    QCOMPARE(f().current(), std::string("frmChangePass"));
    f().click("btnCancel");
    QCOMPARE(f().current(), std::string("frmMainMenu"));
}

QTEST_MAIN(ChangePassTest)
#include "changepass_test.moc"
