/*
 * GUI tests for the backup and restore screen. Each test's init builds its own folder under the
 * temporary directory, creates the delivered database in an app subfolder with a usb subfolder
 * beside it, and hosts a BackRestScreen in a ScreenHost with scripted dialogs and plain
 * placeholder screens for the places the screen can move to. Tests reach the screen's widgets by
 * object name through control, open folders in the folder lists with real mouse clicks through
 * clickDownTo, and read the outcome from the dialogs shown, the files on disk and the host's
 * current screen name. Cleanup destroys the host before it deletes the folder.
 */
#include "backup/BackRestScreen.h"
#include "backup/BackupFolder.h"
#include "common/ScriptedDialogs.h"
#include "data/AppFiles.h"
#include "data/DeliveredDatabase.h"
#include "data/FileProtection.h"
#include "platform/Volumes.h"
#include "session/Session.h"
#include "shell/ScreenHost.h"
#include "shell/ShownText.h"
#include "widgets/DriveList.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace salvora;
using namespace salvora::gui;
namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string, because
// the failed stream yields an empty range.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The folder lists keep each item's full path as text under Qt::UserRole, so this conversion is
// the form used both to find items and to compare them.
QString pathText(const fs::path& path) {
    return QString::fromStdString(path.string());
}

} // namespace

class BackRestTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void loadsOnTheBackupPanel();
    void panelButtonsSwapThePanels();
    void driveWithoutMediumIsRefusedOnBothPanels();
    void restoreIsEnabledOnlyWhereABackupLies();
    void backupThroughTheScreenReturnsToTheUtilitiesMenu();
    void backupNotConfirmedStaysOnTheScreen();
    void restoreThroughTheScreenShowsTheLogin();

private:
    // Searches only the screen the host shows now, so after a change of screen it finds the new
    // screen's controls. A missing name ends the whole run through qFatal instead of failing one
    // check.
    template <typename T> T* control(const char* name) const {
        auto* found = m_host->currentScreen()->findChild<T*>(name);
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    // Opens folder in a folder list the way a user does: one click per level from the drive down.
    void clickDownTo(const char* listName, const fs::path& folder) const;

    // Per-test root; m_app is the application folder in it and the usb folder beside it stands for
    // the medium.
    fs::path m_root;
    fs::path m_app;
    // Handed to the host in init; tests also script answers on it and read back what was shown.
    ScriptedDialogs m_dialogs;
    std::unique_ptr<ScreenHost> m_host;
};

void BackRestTest::init() {
    // Lowers the password hash cost through the environment, since the Settings objects below are
    // built without it being set on them.
    qputenv("SALVORA_PASSWORDHASHCOST", "min");
    // A folder per test function; remove_all clears anything a failed earlier run left behind.
    m_root = fs::temp_directory_path() / "salvora-tests" / "backrest_test" / QTest::currentTestFunction();
    fs::remove_all(m_root);
    m_app = m_root / "app";
    fs::create_directories(m_root / "usb");
    QVERIFY(data::createDeliveredDatabase(m_app, Settings()).ok);
    // The working database is left unprotected so the tests can compare its bytes with a backup
    // and copy it as a backup.
    data::unSecureFile(data::AppFiles(m_app));

    // Assigning a fresh object drops the scripted answers and shown dialogs of the previous test.
    m_dialogs = ScriptedDialogs();
    m_host = std::make_unique<ScreenHost>(m_app, Settings(), m_dialogs);
    auto& session = m_host->services().session;
    // Set directly on the session so the window title can be checked without a login: code, name
    // and type give the expected title.
    session.strCoCode = "AB12";
    session.strCoName = "ACME TRADING";
    session.strSVType = "[Manual]";
    m_host->registerScreen(
        "frmBackRest", [](ScreenServices& services) { return std::make_unique<BackRestScreen>(services); });
    // Plain Screens stand in for the menus and the login, so tests can see where the backup screen
    // moved by the host's current name.
    for (const char* name : {"frmUtilMenu", "frmMainMenu", "frmLogin"})
        m_host->registerScreen(name,
                               [](ScreenServices& services) { return std::make_unique<Screen>(services); });
    m_host->showScreen("frmBackRest");
    m_host->show();
}

void BackRestTest::cleanup() {
    // The host goes first so no widget outlives the test; posted deferred deletes are run by hand
    // because no event loop turns between tests.
    m_host.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fs::remove_all(m_root);
}

void BackRestTest::clickDownTo(const char* listName, const fs::path& folder) const {
    auto* list = control<QListWidget>(listName);
    // Starts at the root and appends one component per click: for a root, tmp, x, usb path it
    // clicks the tmp item, then x, then usb, each of which must be listed once its parent was
    // opened.
    fs::path reached = folder.root_path();
    for (const auto& part : folder.relative_path()) {
        reached /= part;
        QListWidgetItem* item = nullptr;
        for (int row = 0; row < list->count() && !item; ++row)
            if (list->item(row)->data(Qt::UserRole).toString() == pathText(reached))
                item = list->item(row);
        QVERIFY2(item, qPrintable("not listed: " + pathText(reached)));
        // The click lands at the item's visual centre, so the item is scrolled into view first.
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    // After the last click the current item must be the target folder itself.
    QCOMPARE(list->currentItem()->data(Qt::UserRole).toString(), pathText(folder));
}

void BackRestTest::loadsOnTheBackupPanel() {
    QCOMPARE(m_host->windowTitle(), QString("Salvora - AB12 ACME TRADING [Manual]"));
    QVERIFY(control<QFrame>("FrameBack")->isVisible());
    QVERIFY(!control<QFrame>("FrameRest")->isVisible());
    QVERIFY(!control<QPushButton>("btnMBack")->isEnabled());
    QVERIFY(control<QPushButton>("btnMRest")->isEnabled());
    // The source caption is built from the working file's size, so the expected text is produced
    // by the same sourceCaption call.
    const auto bytes = fs::file_size(data::AppFiles(m_app).working());
    QCOMPARE(control<QLabel>("lblSource")->text(), shownText(backup::sourceCaption(m_app, bytes)));
    QVERIFY(control<QLabel>("lblSource")->text().contains("]\nTotal Size : "));
    QVERIFY(control<QLabel>("lblSource")->text().endsWith(" MB"));
    QCOMPARE(control<QLabel>("lblTarget")->text(), "Restore to " + pathText(m_app));
    QCOMPARE(control<QComboBox>("drvChange")->currentText(), pathText(defaultVolume()));
    QCOMPARE(control<QComboBox>("drvChangeRest")->currentText(), pathText(defaultVolume()));
}

void BackRestTest::panelButtonsSwapThePanels() {
    QTest::mouseClick(control<QPushButton>("btnMRest"), Qt::LeftButton);
    QVERIFY(control<QFrame>("FrameRest")->isVisible());
    QVERIFY(!control<QFrame>("FrameBack")->isVisible());
    QVERIFY(control<QPushButton>("btnMBack")->isEnabled());
    QVERIFY(!control<QPushButton>("btnMRest")->isEnabled());
    QTest::mouseClick(control<QPushButton>("btnMBack"), Qt::LeftButton);
    QVERIFY(control<QFrame>("FrameBack")->isVisible());
    QVERIFY(!control<QPushButton>("btnMBack")->isEnabled());
}

void BackRestTest::driveWithoutMediumIsRefusedOnBothPanels() {
    for (const auto& [drivesName, foldersName] :
         {std::pair{"drvChange", "dirLook"}, std::pair{"drvChangeRest", "dirLookRest"}}) {
        m_dialogs.clear();
        // A path that does not exist plays a drive without a medium; both panels must refuse it
        // with an information message and fall back to the default volume.
        emit control<DriveList>(drivesName)->driveChosen(m_root / "no-medium");
        QCOMPARE(m_dialogs.texts(), std::vector<std::string>{"Selected drive is not available."});
        QCOMPARE(m_dialogs.shown().front().icon, Icon::Information);
        QCOMPARE(control<DriveList>(drivesName)->drive(), defaultVolume());
        QCOMPARE(control<QListWidget>(foldersName)->currentItem()->data(Qt::UserRole).toString(),
                 pathText(defaultVolume()));
    }
}

void BackRestTest::restoreIsEnabledOnlyWhereABackupLies() {
    QTest::mouseClick(control<QPushButton>("btnMRest"), Qt::LeftButton);
    auto* btnRestProc = control<QPushButton>("btnRestProc");
    fs::create_directories(m_root / "usb" / "empty");
    // With this name, and with SecureDB5.exe later, the button turns on, so the backup file is
    // found whatever the case of its letters.
    std::ofstream(m_root / "usb" / "secureDB5.EXE") << "a backup";

    clickDownTo("dirLookRest", m_root / "usb" / "empty");
    QVERIFY(!btnRestProc->isEnabled());
    clickDownTo("dirLookRest", m_root / "usb");
    QVERIFY(btnRestProc->isEnabled());

    // The folder is looked at again when a folder or a drive is chosen, not on every look at the drives.
    fs::remove(m_root / "usb" / "secureDB5.EXE");
    // Polling the drive list alone does not look at the folder again, so the button stays enabled
    // after the file was removed.
    control<DriveList>("drvChangeRest")->poll();
    QVERIFY(btnRestProc->isEnabled());
    clickDownTo("dirLookRest", m_root / "usb");
    QVERIFY(!btnRestProc->isEnabled());
    std::ofstream(m_root / "usb" / "SecureDB5.exe") << "a backup";
    clickDownTo("dirLookRest", m_root / "usb");
    QVERIFY(btnRestProc->isEnabled());
}

void BackRestTest::backupThroughTheScreenReturnsToTheUtilitiesMenu() {
    const auto working = data::AppFiles(m_app).working();
    clickDownTo("dirLook", m_root / "usb");
    QTest::mouseClick(control<QPushButton>("btnBackProc"), Qt::LeftButton);
    QCOMPARE(m_dialogs.texts(),
             (std::vector<std::string>{"Are you sure you want to backup Salvora database file into " +
                                           (m_root / "usb").string() + "?",
                                       "Salvora database file backup successfully completed!"}));
    // The backup is a byte-for-byte copy of the working database, written as SecureDB5.exe in the
    // chosen folder.
    QCOMPARE(bytesOf(m_root / "usb" / "SecureDB5.exe"), bytesOf(working));
    QCOMPARE(m_host->currentName(), std::string("frmUtilMenu"));
}

void BackRestTest::backupNotConfirmedStaysOnTheScreen() {
    clickDownTo("dirLook", m_root / "usb");
    // A No to the confirmation: only that question is shown, no file is written and the screen
    // stays.
    m_dialogs.answer(false);
    QTest::mouseClick(control<QPushButton>("btnBackProc"), Qt::LeftButton);
    QCOMPARE(m_dialogs.shown().size(), std::size_t{1});
    QVERIFY(!fs::exists(m_root / "usb" / "SecureDB5.exe"));
    QCOMPARE(m_host->currentName(), std::string("frmBackRest"));
}

void BackRestTest::restoreThroughTheScreenShowsTheLogin() {
    const auto working = data::AppFiles(m_app).working();
    // A copy of the working database serves as the backup to restore.
    fs::copy_file(working, m_root / "usb" / "SecureDB5.exe");
    QTest::mouseClick(control<QPushButton>("btnMRest"), Qt::LeftButton);
    clickDownTo("dirLookRest", m_root / "usb");
    QTest::mouseClick(control<QPushButton>("btnRestProc"), Qt::LeftButton);
    QCOMPARE(m_dialogs.shown().back().icon, Icon::Information);
    QCOMPARE(m_host->currentName(), std::string("frmLogin"));
    QVERIFY(fs::exists(working));
    // After the restore the working file exists again and no file under kRestoreKeepFileName is
    // left in the application folder.
    QVERIFY(!fs::exists(m_app / data::kRestoreKeepFileName));
}

QTEST_MAIN(BackRestTest)
#include "backrest_test.moc"
