/*
 * Sets up a desktop under test in a temporary folder and lets tests drive its widgets by object
 * name. The constructor creates the delivered database with cheap password hashing, calls
 * unSecureFile on its files, then creates the screen host and registers the screens. The
 * destructor destroys the host, flushes deferred deletes, then restores LC_ALL. Every widget
 * helper goes through find, which ends the run when the control is missing on the current screen.
 */
#include "support/DesktopFixture.h"

#include "data/DeliveredDatabase.h"
#include "data/FileProtection.h"
#include "session/Password.h"
#include "shell/ScreenRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>

#include <stdexcept>

namespace salvora::testing {

namespace {

void processDeletes() {
    // Widgets scheduled for deferred deletion are destroyed now rather than at the next event-loop
    // turn, so a screen left behind does not linger.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

DesktopFixture::DesktopFixture()
    : m_folder(m_dir.path().toStdString()), m_previousLocale(qgetenv("LC_ALL")), m_settings(m_folder) {
    // Logins are only possible under an accepted language setting; a test of the check sets its own.
    qputenv("LC_ALL", "en_MY.UTF-8");
    m_settings.set("PasswordHashCost", "min");
    if (!data::createDeliveredDatabase(m_folder, m_settings).ok)
        throw std::runtime_error("the delivered database could not be created");
    data::unSecureFile(files());
    m_host = std::make_unique<gui::ScreenHost>(m_folder, m_settings, m_dialogs);
    gui::registerScreens(*m_host);
}

DesktopFixture::~DesktopFixture() {
    // The host goes first and its deferred deletes are flushed while the folder and settings
    // members, destroyed only after this body, still exist.
    m_host.reset();
    processDeletes();
    // A null value means LC_ALL was unset before, so it is unset again rather than set to empty.
    if (m_previousLocale.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", m_previousLocale);
}

bool DesktopFixture::exists(const char* file) const {
    return std::filesystem::exists(m_folder / file);
}

std::string DesktopFixture::value(const std::string& sql) const {
    auto rs = db().returnRS(sql);
    // Reads only the first row; a query matching nothing gives "<no row>".
    return rs.eof() ? "<no row>" : rs.field("value").text();
}

void DesktopFixture::setLoginPassword(const std::string& plain, const std::string& effDate) {
    // Hashed with the fixture's settings, so it uses the same "min" cost the constructor set.
    db().runSQL("UPDATE tbl_Identity SET fld_License = ?", {session::storedPassword(plain, m_settings)});
    db().runSQL("UPDATE tbl_Password SET fld_EffDate = ?", {effDate});
}

void DesktopFixture::startOnLogin() {
    m_host->showScreen("frmLogin");
    m_host->show();
    m_host->activateWindow();
    // qFatal ends the whole run; simulated keys and clicks need an active window.
    if (!QTest::qWaitForWindowActive(m_host.get()))
        qFatal("The desktop window did not become active");
    // Lets events queued by showing the screen run before the test reads it.
    QCoreApplication::processEvents();
}

void DesktopFixture::login(const QString& password, bool termsChecked) {
    find<QLineEdit>("txtPassword")->clear();
    type("txtPassword", password);
    find<QCheckBox>("btnChecked")->setChecked(termsChecked);
    click("btnLogin");
}

void DesktopFixture::loginToMainMenu() {
    setLoginPassword("Pass12", "01/01/2020");
    startOnLogin();
    login("Pass12");
    // Only an effective date whose change is not due lets this login reach the main menu.
    if (current() != "frmMainMenu")
        qFatal("The login did not reach the main menu");
}

void DesktopFixture::click(const char* button) {
    QTest::mouseClick(find<QAbstractButton>(button), Qt::LeftButton);
    processDeletes();
}

void DesktopFixture::type(const char* field, const QString& text) {
    auto* edit = find<QLineEdit>(field);
    // Focus is set first so the field's focus handling runs as it would for a user.
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

void DesktopFixture::leave(const char* field) {
    auto* edit = find<QLineEdit>(field);
    edit->setFocus();
    // Tab moves focus out of the field, which runs whatever the screen does on leaving it.
    QTest::keyClick(edit, Qt::Key_Tab);
}

QString DesktopFixture::focused() const {
    auto* widget = QApplication::focusWidget();
    return widget ? widget->objectName() : QString();
}

} // namespace salvora::testing
