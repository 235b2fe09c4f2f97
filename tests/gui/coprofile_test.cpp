/*
 * GUI tests for the company profile screen. Each test gets a new temporary folder holding the
 * delivered database, created at the lowest password hash cost, and a ScreenHost with scripted
 * dialogs, a plain placeholder for the login and the real CoProfileScreen; openProfile runs the
 * login screen's load step into a fresh session and shows the profile in an active window. Helpers
 * choose list entries by their stored code and fire activated as a user's click does, type with
 * real key events after giving the box focus, and leave a box by moving focus to Save. Results
 * come from dialogs, focus, enabled states, sampled pixel colours and tbl_Identity, read through a
 * new ClsSalvora per query.
 */
#include "common/ScriptedDialogs.h"
#include "data/AppFiles.h"
#include "data/ClsSalvora.h"
#include "data/DeliveredDatabase.h"
#include "profile/CoProfileScreen.h"
#include "session/LoadStep.h"
#include "session/Login.h"
#include "shell/Screen.h"
#include "shell/ScreenHost.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace salvora;
using namespace salvora::gui;

namespace {

// Background of a disabled number box or list, compared with the pixel sampled by background.
const QColor kGrey{223, 223, 223};
// Asked by Reset Password; both reset tests expect it as the first dialog.
constexpr const char* kResetQuestion = "Are you sure you want to Reset Login Password to 246135?";

} // namespace

class CoProfileTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstSetupLook();
    void groupSwitching();
    void leavingTheNumberFields();
    void leavingTheAccount();
    void overLongPasteIsCut_data();
    void overLongPasteIsCut();
    void saveRefusalOrderThenSaveAndMaintenance();
    void saveRefusesAnIncompleteSocsoNumber();
    void returnDiscardsEveryEdit();
    void resetAnsweredNo();
    void resetAnsweredYesForcesAPasswordChange();

private:
    // Rebuilt from the temporary folder on each call; db opens a new ClsSalvora each time, so a
    // query sees what the screen wrote so far.
    data::AppFiles files() const { return data::AppFiles(m_folder->path().toStdString()); }
    data::ClsSalvora db() const { return data::ClsSalvora(files()); }
    // The name is pasted into the SQL, so an expression works too, as the concatenations in the
    // tests use; the result is read as text through the alias value.
    std::string column(const std::string& name) const {
        return db().returnRS("SELECT " + name + " AS value FROM tbl_Identity").field("value").text();
    }
    void openProfile();
    QWidget* screen() const { return m_host->currentScreen(); }
    QLineEdit* edit(const char* name) const { return screen()->findChild<QLineEdit*>(name); }
    QComboBox* list(const char* name) const { return screen()->findChild<QComboBox*>(name); }
    QPushButton* button(const char* name) const { return screen()->findChild<QPushButton*>(name); }
    // The lists keep a code as item data behind each caption, so this gives the code, such as Y or
    // N, not the shown text.
    QString shownCode(const char* name) const { return list(name)->currentData().toString(); }
    void choose(const char* name, const QString& code) const;
    void type(const char* name, const QString& text) const;
    // Moving the focus to Save with a tab reason makes the box that had it run its leave check.
    void leave() const { button("btnSave")->setFocus(Qt::TabFocusReason); }
    QColor background(QWidget* widget) const;
    // Empty when no dialog was shown yet.
    std::string lastMessage() const { return m_dialogs.shown().empty() ? "" : m_dialogs.shown().back().text; }

    std::unique_ptr<QTemporaryDir> m_folder;
    // Kept so resetAnsweredYesForcesAPasswordChange can log in with the same settings the database
    // was made with.
    Settings m_settings;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<ScreenHost> m_host;
};

void CoProfileTest::init() {
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_settings = Settings();
    // Set before the database and the host are made, as both receive these settings.
    m_settings.set("PasswordHashCost", "min");
    QVERIFY(data::createDeliveredDatabase(files().folder(), m_settings).ok);
    m_dialogs = ScriptedDialogs();
    m_host = std::make_unique<ScreenHost>(files().folder(), m_settings, m_dialogs);
    // A plain Screen, so the tests can tell the profile closed by the host's current name.
    m_host->registerScreen("frmLogin", [](ScreenServices& s) { return std::make_unique<Screen>(s); });
    m_host->registerScreen(CoProfileScreen::kName,
                           [](ScreenServices& s) { return std::make_unique<CoProfileScreen>(s); });
    openProfile();
}

void CoProfileTest::cleanup() {
    m_host.reset();
    m_folder.reset();
}

// The login screen's load step, then the profile as the login screen opens it.
void CoProfileTest::openProfile() {
    // A new Session, so a second opening reloads what was saved instead of keeping the first
    // session's values; the load step must show no dialog.
    m_host->services().session = session::Session();
    session::runLoadStep(m_host->services().session, files(), m_dialogs);
    QVERIFY(m_dialogs.shown().empty());
    m_host->showScreen(CoProfileScreen::kName);
    m_host->show();
    // Checks on focus and on leaving a box need the window to be active, so the test waits until
    // it is.
    m_host->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
}

void CoProfileTest::choose(const char* name, const QString& code) const {
    QComboBox* combo = list(name);
    const int index = combo->findData(code);
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
    // Setting the index from code does not raise activated, which comes only from the user, so it
    // is emitted by hand to run the screen's handlers.
    emit combo->activated(index);
}

void CoProfileTest::type(const char* name, const QString& text) const {
    QLineEdit* field = edit(name);
    // Focus first, so the box's enter handling runs and the keys reach it; the check fails the
    // test if the box cannot take focus.
    field->setFocus(Qt::TabFocusReason);
    QVERIFY(field->hasFocus());
    // Everything is selected so the keys replace the old text; for empty text the Delete key
    // removes the selection.
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}

QColor CoProfileTest::background(QWidget* widget) const {
    // Renders the widget and samples its centre pixel as its background colour.
    const QImage image = widget->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

void CoProfileTest::firstSetupLook() {
    QCOMPARE(m_host->currentName(), std::string("frmCoProfile"));
    // No company is stored yet, so code and name are empty in the title, leaving the spaces
    // between them.
    QCOMPARE(m_host->windowTitle(), QString("Salvora -   [Manual]"));
    QVERIFY(!edit("txtCoCode")->isReadOnly());
    QVERIFY(!edit("txtCoName")->isReadOnly());
    for (const char* name : {"txtCoEPF", "txtCoSocso", "txtCoTaxHQ", "txtCoTax"}) {
        QVERIFY2(!edit(name)->isEnabled(), name);
        QCOMPARE(background(edit(name)), kGrey);
    }
    for (const char* name : {"dcMode", "dcModeSocso"}) {
        QVERIFY2(!list(name)->isEnabled(), name);
        QCOMPARE(shownCode(name), QString("Y"));
        QCOMPARE(background(list(name)), kGrey);
    }
    for (const char* name : {"dcEPFAct", "dcSocsoAct", "dcTaxAct"}) {
        QVERIFY2(list(name)->isEnabled(), name);
        QCOMPARE(list(name)->currentText(), QString("NO"));
    }
    // No state is chosen yet, though the list is filled.
    QCOMPARE(list("dcState")->currentIndex(), -1);
    QVERIFY(list("dcState")->count() > 10);
    // Turning the EPF group on turns its number box white.
    choose("dcEPFAct", "Y");
    QCOMPARE(background(edit("txtCoEPF")), QColor(Qt::white));
}

void CoProfileTest::groupSwitching() {
    choose("dcEPFAct", "Y");
    QVERIFY(edit("txtCoEPF")->isEnabled());
    QVERIFY(list("dcMode")->isEnabled());

    // Switching SOCSO on switches off the EPF group whose number is still empty.
    choose("dcSocsoAct", "Y");
    QCOMPARE(shownCode("dcEPFAct"), QString("N"));
    QVERIFY(!edit("txtCoEPF")->isEnabled());
    QVERIFY(!list("dcMode")->isEnabled());
    QVERIFY(edit("txtCoSocso")->isEnabled());
    QVERIFY(list("dcModeSocso")->isEnabled());

    // The SOCSO registration list only with an empty or a complete number.
    type("txtCoSocso", "B320");
    choose("dcSocsoAct", "Y");
    QVERIFY(!list("dcModeSocso")->isEnabled());
    type("txtCoSocso", "B32012345678");
    choose("dcSocsoAct", "Y");
    QVERIFY(list("dcModeSocso")->isEnabled());

    choose("dcTaxAct", "Y");
    QVERIFY(edit("txtCoTaxHQ")->isEnabled());
    QVERIFY(edit("txtCoTax")->isEnabled());
    QCOMPARE(shownCode("dcSocsoAct"), QString("Y"));
    choose("dcTaxAct", "N");
    QVERIFY(!edit("txtCoTaxHQ")->isEnabled());
    QVERIFY(!edit("txtCoTax")->isEnabled());

    // chkcoref on a click in the state list: the activated EPF group without a number goes off.
    choose("dcEPFAct", "Y");
    choose("dcState", list("dcState")->itemData(0).toString());
    QCOMPARE(shownCode("dcEPFAct"), QString("N"));
    QVERIFY(!edit("txtCoEPF")->isEnabled());
    // ... and on entering the telephone field.
    choose("dcEPFAct", "Y");
    edit("txtCoTel")->setFocus(Qt::TabFocusReason);
    QCOMPARE(shownCode("dcEPFAct"), QString("N"));
    QVERIFY(m_dialogs.shown().empty());
}

void CoProfileTest::leavingTheNumberFields() {
    choose("dcEPFAct", "Y");
    // A number refused on leaving is cleared, keeps the focus and shows an information message;
    // 12345678 then passes without a second dialog.
    type("txtCoEPF", "472805");
    leave();
    QCOMPARE(lastMessage(), std::string("Kindly enter a valid Company EPF No. "));
    QCOMPARE(m_dialogs.shown().back().icon, Icon::Information);
    QCOMPARE(edit("txtCoEPF")->text(), QString());
    QVERIFY(edit("txtCoEPF")->hasFocus());

    type("txtCoEPF", "12345678");
    leave();
    QCOMPARE(m_dialogs.shown().size(), size_t(1));
    QCOMPARE(shownCode("dcMode"), QString("Y"));

    // A valid HQ number fills the empty branch field; emptying it empties both.
    choose("dcTaxAct", "Y");
    type("txtCoTaxHQ", "1234567890");
    leave();
    QCOMPARE(edit("txtCoTax")->text(), QString("1234567890"));
    type("txtCoTaxHQ", "");
    leave();
    QCOMPARE(edit("txtCoTax")->text(), QString());
    // Emptying the HQ number also switches the tax group off and disables the branch box.
    QCOMPARE(shownCode("dcTaxAct"), QString("N"));
    QVERIFY(!edit("txtCoTax")->isEnabled());

    // The SOCSO number is upper-cased before it is checked.
    choose("dcSocsoAct", "Y");
    type("txtCoSocso", "b32012345678");
    leave();
    QCOMPARE(edit("txtCoSocso")->text(), QString("B32012345678"));
    QCOMPARE(m_dialogs.shown().size(), size_t(1));
}

void CoProfileTest::leavingTheAccount() {
    // A refused account number, unlike the EPF number, keeps its text, and the message is
    // critical.
    type("txtCoAcNo", "1230123456784");
    leave();
    QCOMPARE(lastMessage(), std::string("Invalid Orvane Deposit Account No.!"));
    QCOMPARE(m_dialogs.shown().back().icon, Icon::Critical);
    QCOMPARE(edit("txtCoAcNo")->text(), QString("1230123456784"));
    QVERIFY(edit("txtCoAcNo")->hasFocus());

    type("txtCoAcNo", "8881123456781");
    leave();
    // An accepted account number is shown in groups of 3, 1, 8 and 1 digits.
    QCOMPARE(edit("txtCoAcNo")->text(), QString("888-1-12345678-1"));
    QCOMPARE(m_dialogs.shown().size(), size_t(1));
}

void CoProfileTest::overLongPasteIsCut_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("activation");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    // Pasting drops the characters a box refuses and then cuts to its length: ab-12cd loses the
    // dash and keeps four characters; the 19 account digits keep 16; the tax text loses the E and
    // spaces, and its 12 digits keep 10.
    QTest::newRow("code") << "txtCoCode"
                          << ""
                          << "ab-12cd"
                          << "ab12";
    QTest::newRow("name") << "txtCoName"
                          << ""
                          << "O'Brien & Sons (Malaysia) Sdn Bhd Kuala Lumpur"
                          << "O'Brien  Sons (Malaysia) Sdn B";
    QTest::newRow("account") << "txtCoAcNo"
                             << ""
                             << "123-012-345678-3-999999"
                             << "1230123456783999";
    // Rows with an activation list switch that group on first, because its boxes are disabled
    // until then.
    QTest::newRow("epf") << "txtCoEPF"
                         << "dcEPFAct"
                         << "1234-5678-9012-3456-7890"
                         << "1234567890123456789";
    QTest::newRow("socso") << "txtCoSocso"
                           << "dcSocsoAct"
                           << "B32-0123-4567-89"
                           << "B32012345678";
    QTest::newRow("tax hq") << "txtCoTaxHQ"
                            << "dcTaxAct"
                            << "E 12345 67890 12"
                            << "1234567890";
    QTest::newRow("contact") << "txtCoPIC"
                             << ""
                             << "Ahmad bin Abdullah @ Mat 2"
                             << "Ahmad bin Abdullah @";
    QTest::newRow("telephone") << "txtCoTel"
                               << ""
                               << "+603-1234 5678 ext. 99"
                               << "603-1234 5678 ext";
}

void CoProfileTest::overLongPasteIsCut() {
    QFETCH(QString, field);
    QFETCH(QString, activation);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    if (!activation.isEmpty())
        choose(activation.toLatin1().constData(), "Y");
    QLineEdit* target = edit(field.toLatin1().constData());
    QVERIFY(target->isEnabled());
    QGuiApplication::clipboard()->setText(pasted);
    // Pasted through the key sequence, so the box's own filtering and length limit apply.
    QTest::keySequence(target, QKeySequence::Paste);
    QCOMPARE(target->text(), kept);
}

void CoProfileTest::saveRefusalOrderThenSaveAndMaintenance() {
    // A transaction row whose count is checked as zero after the first profile is saved.
    db().runSQL("INSERT INTO tbl_Transaction (fld_AcType, fld_AcBank, fld_OriAcNo, fld_Amount1) VALUES ('0', "
                "'ORVB', '1', 0)");
    // Each step completes one more item and expects the next refusal, so the order of checks runs
    // code, name, account, state, contact, then telephone.
    const struct {
        std::function<void()> complete;
        const char* message;
        const char* focus;
    } steps[] = {
        {[] {}, "Kindly enter Company Code. ", "txtCoCode"},
        {[this] { type("txtCoCode", "ab12"); }, "Kindly change Company Name. ", "txtCoCode"},
        {[this] { type("txtCoName", "acme trading"); }, "Kindly enter a valid Company Orvane Account No. ",
         "txtCoAcNo"},
        {[this] { type("txtCoAcNo", "1230123456783"); }, "Kindly enter Company State Incorporation. ",
         "dcState"},
        {[this] { choose("dcState", "14"); }, "Kindly enter Company Contact Person Name.", "txtCoPIC"},
        {[this] { type("txtCoPIC", "o'neil"); }, "Kindly enter Company Contact Person Telephone No. ",
         "txtCoTel"},
    };
    for (const auto& step : steps) {
        step.complete();
        m_dialogs.clear();
        button("btnSave")->click();
        QCOMPARE(m_dialogs.texts(), std::vector<std::string>{step.message});
        QCOMPARE(m_dialogs.shown().back().icon, Icon::Information);
        // After each refusal the focus rests on the control named for that step.
        QCOMPARE(QApplication::focusWidget()->objectName(), QString(step.focus));
        QCOMPARE(m_host->currentName(), std::string("frmCoProfile"));
    }
    type("txtCoTel", "03-1234");
    m_dialogs.clear();
    // Yes to the question about the reference numbers lets the save go on.
    m_dialogs.answer(true);
    button("btnSave")->click();
    QCOMPARE(m_dialogs.texts(),
             (std::vector<std::string>{"Please confirm if you have entered the EPF/SOCSO/IRB "
                                       "Reference Numbers correctly?",
                                       "Company Profile successfully saved!"}));
    QCOMPARE(m_host->currentName(), std::string("frmLogin"));
    // Code, name and contact are stored in upper case, and the account as its plain 13 digits.
    QCOMPARE(column("fld_CoCode || '|' || fld_CoName || '|' || fld_CoPIC || '|' || fld_OriCoAcNo"),
             std::string("AB12|ACME TRADING|O'NEIL|1230123456783"));
    QCOMPARE(db().returnRS("SELECT count(*) AS n FROM tbl_Transaction").field("n").integer(), 0);

    // Opened again, the profile is in maintenance.
    m_dialogs.clear();
    openProfile();
    QCOMPARE(m_host->windowTitle(), QString("Salvora - AB12 ACME TRADING [Manual]"));
    QVERIFY(edit("txtCoCode")->isReadOnly());
    QVERIFY(edit("txtCoName")->isReadOnly());
    // Opened again, the stored account is shown in groups of 3, 3, 6 and 1 digits.
    QCOMPARE(edit("txtCoAcNo")->text(), QString("123-012-345678-3"));
    QCOMPARE(edit("txtCoPIC")->text(), QString("O'NEIL"));
    QCOMPARE(shownCode("dcState"), QString("14"));
}

void CoProfileTest::saveRefusesAnIncompleteSocsoNumber() {
    type("txtCoCode", "AB12");
    type("txtCoName", "ACME");
    type("txtCoAcNo", "1230123456783");
    choose("dcSocsoAct", "Y");
    type("txtCoSocso", "B320");
    m_dialogs.clear();
    button("btnSave")->click();
    QCOMPARE(m_dialogs.texts(), std::vector<std::string>{"Kindly enter a valid Company Socso No. "});
    // At save time an incomplete SOCSO number is cleared and focused, not kept as on leaving.
    QCOMPARE(edit("txtCoSocso")->text(), QString());
    QVERIFY(edit("txtCoSocso")->hasFocus());
}

void CoProfileTest::returnDiscardsEveryEdit() {
    type("txtCoCode", "AB12");
    type("txtCoName", "ACME");
    // The field that still has the focus is not "left" while the screen closes.
    choose("dcSocsoAct", "Y");
    type("txtCoSocso", "B320");
    button("btnCancel")->click();
    QCOMPARE(m_host->currentName(), std::string("frmLogin"));
    // Cancel saves nothing and asks nothing.
    QCOMPARE(column("fld_CoCode || fld_CoName"), std::string(""));
    QVERIFY(m_dialogs.shown().empty());
}

void CoProfileTest::resetAnsweredNo() {
    const std::string license = column("fld_License");
    // A known date, so a reset can be seen by its change.
    db().runSQL("UPDATE tbl_Password SET fld_EffDate = '01/01/2020'");
    m_dialogs.answer(false);
    button("btnResetPwd")->click();
    QCOMPARE(m_dialogs.texts(), std::vector<std::string>{kResetQuestion});
    QCOMPARE(m_dialogs.shown().back().icon, Icon::Question);
    QCOMPARE(m_host->currentName(), std::string("frmLogin"));
    // No leaves both the license and the date untouched.
    QCOMPARE(column("fld_License"), license);
    QCOMPARE(db().returnRS("SELECT fld_EffDate FROM tbl_Password").field("fld_EffDate").text(),
             std::string("01/01/2020"));
}

void CoProfileTest::resetAnsweredYesForcesAPasswordChange() {
    db().runSQL("UPDATE tbl_Password SET fld_EffDate = '01/01/2020'");
    db().runSQL("UPDATE tbl_Identity SET fld_License = 'x', fld_Version = 'x'");
    m_dialogs.answer(true);
    button("btnResetPwd")->click();
    QCOMPARE(m_dialogs.texts(),
             (std::vector<std::string>{kResetQuestion, "Your User Login Password has been reset!"}));
    QCOMPARE(m_dialogs.shown().back().icon, Icon::Information);
    QCOMPARE(m_host->currentName(), std::string("frmLogin"));
    // Ten spaces, the blank date that makes the next login demand a change.
    QCOMPARE(db().returnRS("SELECT fld_EffDate FROM tbl_Password").field("fld_EffDate").text(),
             std::string(10, ' '));

    // The next login with the reset password leads to the change of password.
    session::Session next;
    m_dialogs.clear();
    session::runLoadStep(next, files(), m_dialogs);
    // The next login, with the reset password, succeeds and leads to the change-password screen.
    const session::Step step = session::login(files(), next, "246135", true, m_settings, m_dialogs);
    QVERIFY(step.ok);
    QCOMPARE(step.next, session::Screen::ChangePass);
}

QTEST_MAIN(CoProfileTest)
#include "coprofile_test.moc"
