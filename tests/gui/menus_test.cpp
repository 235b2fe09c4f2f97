/*
 * Drives the desktop menus through a fresh fixture for each test. Each case logs in, optionally
 * clicks through to the utilities menu, clicks a button, and checks the current screen, the window
 * caption and any dialogs raised. Navigation is table driven, with one row per menu button and the
 * screen it should lead to. The exit cases inspect the database files afterwards: a confirmed exit
 * must replace the working file with the protected one, and a declined exit must leave it in
 * place.
 */
#include "support/DesktopFixture.h"

#include "data/AppFiles.h"
#include "shell/Banner.h"
#include "shell/Screen.h"

#include <QtTest>

using namespace salvora;
using salvora::testing::DesktopFixture;

class MenusTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void mainMenuCaptionFromTheSession();
    void navigation_data();
    void navigation();
    void returningToTheMainMenuRebuildsItsCaption();
    void exitAnsweredNoStays();
    void exitFromTheMainMenuSecuresTheDatabase();
    void exitAfterTheUtilitiesMenuSecuresTheDatabase();
    void closingTheWindowAsksToExit();

private:
    // Valid only between init and cleanup, which create and destroy the fixture around each test.
    DesktopFixture& f() { return *m_fixture; }
    void showMenu(const std::string& menu);
    std::unique_ptr<DesktopFixture> m_fixture;
};

void MenusTest::init() {
    m_fixture = std::make_unique<DesktopFixture>();
    // Every caption expected below is built from the company code and name written here.
    f().db().runSQL(
        "UPDATE tbl_Identity SET fld_CoCode = 'AB12', fld_CoName = 'ACME TRADING', fld_Source = '0'");
}

void MenusTest::cleanup() {
    // Destroying the fixture here keeps any screen, window or database file from carrying over
    // into the next test.
    m_fixture.reset();
}

void MenusTest::showMenu(const std::string& menu) {
    f().loginToMainMenu();
    // Only the utilities menu needs a click beyond login; any other name is expected to be the
    // main menu itself.
    if (menu == "frmUtilMenu")
        f().click("btnMnuUtil");
    // Fails the test early if the starting menu is not the one asked for.
    QCOMPARE(f().current(), menu);
}

void MenusTest::mainMenuCaptionFromTheSession() {
    f().loginToMainMenu();
    QCOMPARE(f().host().windowTitle(), QString("Salvora - AB12 ACME TRADING [Manual]"));
    QCOMPARE(f().screen()->findChild<gui::Banner*>()->text(), QString("  Main Menu"));
}

void MenusTest::navigation_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("next");
    QTest::newRow("data management") << "frmMainMenu"
                                     << "btnMnuDM"
                                     << "frmDataMgmt";
    QTest::newRow("utilities") << "frmMainMenu"
                               << "btnMnuUtil"
                               << "frmUtilMenu";
    QTest::newRow("crediting file") << "frmUtilMenu"
                                    << "btnMnuDat"
                                    << "frmEncrypt";
    QTest::newRow("system type") << "frmUtilMenu"
                                 << "btnMnuType"
                                 << "frmChangeType";
    QTest::newRow("password") << "frmUtilMenu"
                              << "btnMnuPass"
                              << "frmChangePass";
    QTest::newRow("backup and restore") << "frmUtilMenu"
                                        << "btnMnuDBM"
                                        << "frmBackRest";
    QTest::newRow("main menu") << "frmUtilMenu"
                               << "btnMainMenu"
                               << "frmMainMenu";
}

void MenusTest::navigation() {
    QFETCH(QString, menu);
    QFETCH(QString, button);
    QFETCH(QString, next);
    showMenu(menu.toStdString());
    f().click(button.toUtf8().constData());
    QCOMPARE(f().current(), next.toStdString());
    // Exactly one screen must remain, so moving on replaces the previous screen instead of
    // stacking a new one over it.
    QCOMPARE(f().host().findChildren<gui::Screen*>().size(), 1);
    QCOMPARE(f().host().windowTitle(), QString("Salvora - AB12 ACME TRADING [Manual]"));
    // Plain navigation must raise no message box.
    QVERIFY(f().dialogs().shown().empty());
}

void MenusTest::returningToTheMainMenuRebuildsItsCaption() {
    showMenu("frmUtilMenu");
    // The session type changes after the main menu was first built, so the caption can only show
    // it if returning rebuilds the caption.
    f().host().services().session.strSVType = "[Auto]";
    f().click("btnMainMenu");
    QCOMPARE(f().host().windowTitle(), QString("Salvora - AB12 ACME TRADING [Auto]"));
}

void MenusTest::exitAnsweredNoStays() {
    showMenu("frmMainMenu");
    // The exit question will be answered No.
    f().dialogs().answer(false);
    f().click("btnExit");
    QCOMPARE(f().current(), std::string("frmMainMenu"));
    QCOMPARE(f().dialogs().texts(),
             std::vector<std::string>{"Are you sure you want to exit Salvora System?"});
    // Declining leaves the working database file in place.
    QVERIFY(f().exists(data::kWorkingFileName));
}

void MenusTest::exitFromTheMainMenuSecuresTheDatabase() {
    showMenu("frmMainMenu");
    f().click("btnExit");
    // A confirmed exit leaves no current screen and hides the host window.
    QVERIFY(!f().screen());
    QVERIFY(!f().host().isVisible());
    // Securing means the protected file exists and the working file is gone.
    QVERIFY(f().exists(data::kProtectedFileName));
    QVERIFY(!f().exists(data::kWorkingFileName));
}

void MenusTest::exitAfterTheUtilitiesMenuSecuresTheDatabase() {
    showMenu("frmUtilMenu");
    // Going back to the main menu first shows that the secured result does not depend on which
    // menu was shown before.
    f().click("btnMainMenu");
    f().click("btnExit");
    QVERIFY(!f().screen());
    QVERIFY(f().exists(data::kProtectedFileName));
    QVERIFY(!f().exists(data::kWorkingFileName));
}

void MenusTest::closingTheWindowAsksToExit() {
    showMenu("frmMainMenu");
    f().dialogs().answer(false);
    // QWidget::close returns false when the close event is ignored, so the window stays open while
    // the question is asked.
    QVERIFY(!f().host().close());
    // QTRY_COMPARE keeps processing events until the question appears or the timeout passes, so a
    // question asked after close returns still counts.
    QTRY_COMPARE(f().dialogs().texts(),
                 std::vector<std::string>{"Are you sure you want to exit Salvora System?"});
    QCOMPARE(f().current(), std::string("frmMainMenu"));
    QVERIFY(f().exists(data::kWorkingFileName));
}

QTEST_MAIN(MenusTest)
#include "menus_test.moc"
