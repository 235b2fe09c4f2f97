/*
 * Drives the login screen through the desktop fixture. It covers loading the database from its
 * secured form, password refusals with their messages and icons, and routing to the next screen by
 * password and effective date. It also covers start-up checks that disable Login, the terms link,
 * and the exit paths that secure the database again. Each test builds its own fixture in init.
 * Data rows, the login password and the environment are changed before startOnLogin in the tests
 * that need them. Dialogs are recorded by the fixture and checked by text, icon and title.
 */
#include "support/DesktopFixture.h"

#include "data/AppFiles.h"
#include "data/FileProtection.h"
#include "shell/Screen.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <fstream>

using namespace salvora;
using salvora::testing::DesktopFixture;

namespace {

// Shown with the Information icon for any entry shorter than six characters, the empty one
// included.
const char* const kShortMessage = "Invalid password! Your password must be exactly 6 characters.";
// Shown with the Critical icon for six characters that do not match.
const char* const kWrongMessage = "Invalid password! Please try again!";

// Receives the addresses the desktop would open in the browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every URL passed to the handler, in the order received.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this slot by the name given to setUrlHandler, so the name must stay
    // "open".
    void open(const QUrl& url) { opened.append(url); }
};

} // namespace

class LoginTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void loadBringsTheDatabaseIntoPlaceAndShowsTheCompany();
    void refusedPasswords_data();
    void refusedPasswords();
    void overLongPasswordIsCutAtSixCharacters();
    void termsNotTickedReadsNothing();
    void routing_data();
    void routing();
    void setupPasswordWithoutIdentityOpensTheProfile();
    void refusedLanguageDisablesLogin();
    void noSoundDatabaseDisablesLogin();
    void termsLinkOpensTheTermsPage();
    void exitAnsweredNoStays();
    void exitSecuresTheDatabase();
    void closingTheWindowAsksToExit();

private:
    DesktopFixture& f() { return *m_fixture; }
    std::unique_ptr<DesktopFixture> m_fixture;
};

void LoginTest::init() {
    m_fixture = std::make_unique<DesktopFixture>();
}

void LoginTest::cleanup() {
    m_fixture.reset();
}

void LoginTest::loadBringsTheDatabaseIntoPlaceAndShowsTheCompany() {
    // The spaces around the name test that the screen shows it trimmed.
    f().db().runSQL("UPDATE tbl_Identity SET fld_CoCode = 'AB12', fld_CoName = ' ACME TRADING '");
    // Leaves only the protected file. Starting on login must restore the working file and remove
    // the protected one.
    data::secureFile(f().files());
    QVERIFY(!f().exists(data::kWorkingFileName));

    f().startOnLogin();
    QVERIFY(f().exists(data::kWorkingFileName));
    QVERIFY(!f().exists(data::kProtectedFileName));
    QCOMPARE(f().host().windowTitle(), QString("Salvora"));
    auto* coCode = f().find<QLineEdit>("txtCoCode");
    auto* company = f().find<QLineEdit>("txtCompany");
    QCOMPARE(coCode->text(), QString("AB12"));
    QCOMPARE(company->text(), QString("ACME TRADING"));
    QVERIFY(coCode->isReadOnly() && company->isReadOnly());
    QVERIFY(!f().find<QCheckBox>("btnChecked")->isChecked());
    QCOMPARE(f().find<QLineEdit>("txtPassword")->echoMode(), QLineEdit::Password);
    QVERIFY(f().find<QPushButton>("btnLogin")->isEnabled());
    QCOMPARE(f().host().services().session.strCoCode, std::string("AB12"));
    QVERIFY(f().dialogs().shown().empty());
}

void LoginTest::refusedPasswords_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    // The icons are stored as int because the data column is declared int.
    const auto information = static_cast<int>(Icon::Information);
    const auto critical = static_cast<int>(Icon::Critical);
    QTest::newRow("five characters") << "Ab12c" << kShortMessage << information;
    QTest::newRow("empty") << "" << kShortMessage << information;
    QTest::newRow("six that do not match") << "Ab12cx" << kWrongMessage << critical;
    // Only the letter case differs from the set password, and it is still refused, so the
    // comparison is case-sensitive.
    QTest::newRow("wrong letter case") << "AB12CD" << kWrongMessage << critical;
    QTest::newRow("outside letters and digits") << "Ab12c!" << kWrongMessage << critical;
}

void LoginTest::refusedPasswords() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(int, icon);
    f().setLoginPassword("Ab12cd", "01/01/2020");
    f().startOnLogin();
    f().login(typed);

    QCOMPARE(f().current(), std::string("frmLogin"));
    QCOMPARE(f().dialogs().texts(), std::vector<std::string>{message.toStdString()});
    QCOMPARE(static_cast<int>(f().dialogs().shown().front().icon), icon);
    QCOMPARE(f().dialogs().shown().front().title, std::string("Salvora System"));
    auto* password = f().find<QLineEdit>("txtPassword");
    QCOMPARE(f().focused(), QString("txtPassword"));
    // The whole refused entry is selected, so the next typing replaces it.
    QCOMPARE(password->selectedText(), password->text());
}

void LoginTest::overLongPasswordIsCutAtSixCharacters() {
    f().setLoginPassword("Ab12cd", "01/01/2020");
    f().startOnLogin();
    // Seven characters are typed, but the field keeps six. The six are compared, so the
    // wrong-password message appears rather than the short one.
    f().login("Ab12cxZ");
    QCOMPARE(f().find<QLineEdit>("txtPassword")->text(), QString("Ab12cx"));
    QCOMPARE(f().dialogs().texts(), std::vector<std::string>{kWrongMessage});
}

void LoginTest::termsNotTickedReadsNothing() {
    f().setLoginPassword("Ab12cd", "01/01/2020");
    f().startOnLogin();
    // Without a database the check box test must still decide alone.
    std::filesystem::remove(f().files().working());
    // The second argument leaves the terms box unticked.
    f().login("Ab12cd", false);
    QCOMPARE(f().current(), std::string("frmLogin"));
    QCOMPARE(f().dialogs().texts(),
             std::vector<std::string>{"Please click on the Terms and Conditions checkbox!"});
    QCOMPARE(f().dialogs().shown().front().icon, Icon::Exclamation);
}

void LoginTest::routing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("effDate");
    QTest::addColumn<QString>("next");
    // A matching password with an effective date leads to the main menu, a blank date of spaces
    // forces a password change, and the set-up password leads to the company profile whatever the
    // date.
    QTest::newRow("login password") << "Ab12cd"
                                    << "01/01/2020"
                                    << "frmMainMenu";
    QTest::newRow("blank effective date") << "Ab12cd"
                                          << "          "
                                          << "frmChangePass";
    QTest::newRow("set-up password") << "Sv2019"
                                     << "01/01/2020"
                                     << "frmCoProfile";
    QTest::newRow("set-up password, change due") << "Sv2019"
                                                 << ""
                                                 << "frmCoProfile";
}

void LoginTest::routing() {
    QFETCH(QString, typed);
    QFETCH(QString, effDate);
    QFETCH(QString, next);
    f().setLoginPassword("Ab12cd", effDate.toStdString());
    f().startOnLogin();
    f().login(typed);
    QCOMPARE(f().current(), next.toStdString());
    QVERIFY(f().dialogs().shown().empty());
    // Exactly one Screen is left under the host, so the login screen was replaced, not stacked.
    QCOMPARE(f().host().findChildren<gui::Screen*>().size(), 1);
}

void LoginTest::setupPasswordWithoutIdentityOpensTheProfile() {
    // With no identity row the company field is empty, and the session carries the identity error
    // marker. The set-up password still opens the profile.
    f().db().runSQL("DELETE FROM tbl_Identity");
    f().startOnLogin();
    QCOMPARE(f().find<QLineEdit>("txtCoCode")->text(), QString());
    QCOMPARE(f().host().services().session.strSVType, std::string("[Identity Error]"));
    f().login("Sv2019");
    QCOMPARE(f().current(), std::string("frmCoProfile"));
}

void LoginTest::refusedLanguageDisablesLogin() {
    // Any other locale than the one the message asks for disables Login but leaves Exit usable.
    qputenv("LC_ALL", "en_AU.UTF-8");
    f().startOnLogin();
    QVERIFY(!f().find<QPushButton>("btnLogin")->isEnabled());
    QCOMPARE(f().dialogs().texts(),
             std::vector<std::string>{"The current Language for non-unicode programs is "
                                      "English (Australia).\rPlease change the language "
                                      "setting to English (United States)"});
    QCOMPARE(f().dialogs().shown().front().icon, Icon::Critical);
    QVERIFY(f().find<QPushButton>("btnExit")->isEnabled());
}

// Neither file is a database: the refusal names both, and only Exit is left to press.
void LoginTest::noSoundDatabaseDisablesLogin() {
    data::secureFile(f().files());
    // Both files are overwritten with plain text after securing, so neither opens as a database.
    for (const char* name : {data::kWorkingFileName, data::kProtectedFileName})
        std::ofstream(f().files().file(name), std::ios::binary) << "not a database";
    f().startOnLogin();
    QVERIFY(!f().find<QPushButton>("btnLogin")->isEnabled());
    QVERIFY(f().find<QPushButton>("btnExit")->isEnabled());
    QCOMPARE(f().dialogs().shown().size(), std::size_t(1));
    QVERIFY(f().dialogs().texts().front().starts_with("Neither "));
    QCOMPARE(f().dialogs().shown().front().icon, Icon::Critical);
}

void LoginTest::termsLinkOpensTheTermsPage() {
    UrlCatcher catcher;
    // Routes https links to the catcher so no browser opens, and the handler is removed right
    // after the click.
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    f().startOnLogin();
    f().click("TNCLink");
    QDesktopServices::unsetUrlHandler("https");
    QCOMPARE(catcher.opened, QList<QUrl>{QUrl("https://salvora.orvane.example/terms")});
    QCOMPARE(f().current(), std::string("frmLogin"));
}

void LoginTest::exitAnsweredNoStays() {
    f().startOnLogin();
    // The next confirmation is answered No.
    f().dialogs().answer(false);
    f().click("btnExit");
    QCOMPARE(f().current(), std::string("frmLogin"));
    QCOMPARE(f().dialogs().texts(),
             std::vector<std::string>{"Are you sure you want to exit Salvora System?"});
    QVERIFY(f().exists(data::kWorkingFileName));
    QVERIFY(f().host().isVisible());
}

void LoginTest::exitSecuresTheDatabase() {
    f().startOnLogin();
    f().click("btnExit");
    // With the default answer, exit removes the screen, hides the host and leaves only the
    // protected file, with neither the working nor the compaction file.
    QVERIFY(!f().screen());
    QVERIFY(!f().host().isVisible());
    QVERIFY(f().exists(data::kProtectedFileName));
    QVERIFY(!f().exists(data::kWorkingFileName));
    QVERIFY(!f().exists(data::kCompactionFileName));
}

void LoginTest::closingTheWindowAsksToExit() {
    f().startOnLogin();
    f().dialogs().answer(false);
    // close() is refused at once, and the question is asked afterwards, so QTRY_COMPARE waits for
    // it on the event loop.
    QVERIFY(!f().host().close());
    QTRY_COMPARE(f().dialogs().texts(),
                 std::vector<std::string>{"Are you sure you want to exit Salvora System?"});
    QCOMPARE(f().current(), std::string("frmLogin"));

    // This close is still refused when called. The exit follows later, so the test waits for the
    // window to hide and then checks that the database was secured.
    QVERIFY(!f().host().close());
    QTRY_VERIFY(!f().host().isVisible());
    QVERIFY(f().exists(data::kProtectedFileName));
    QVERIFY(!f().exists(data::kWorkingFileName));
}

QTEST_MAIN(LoginTest)
#include "login_test.moc"
