/*
 * Drives the encrypt screen through Qt Test and checks what it shows, which dialogs it raises,
 * where it navigates and which files it writes. Each test function gets its own folder under one
 * temporary directory. There, init builds a delivered database, moves it to the working path and
 * opens it. It then fills the company identity and a session, and bundles these with scripted
 * dialogs and a recording navigator into the services every screen is built from. The screen
 * helper clears the recorded navigation and dialogs before each new screen, so assertions see only
 * what that screen did. Cleanup closes report previews left open.
 */
#include "common/ScriptedDialogs.h"
#include "crediting/EncryptScreen.h"
#include "data/AppFiles.h"
#include "data/ClsSalvora.h"
#include "data/DeliveredDatabase.h"
#include "platform/Settings.h"
#include "report/ReportBook.h"
#include "rules/Text.h"
#include "widgets/DriveList.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <filesystem>

using namespace salvora;
using namespace salvora::gui;

namespace {

// Keeps each screen name the code asks to show, in call order, so tests can compare navigation;
// closing a screen is not recorded.
class RecordingNavigator : public Navigator {
public:
    void showScreen(const std::string& name) override { shown.push_back(name); }
    void closeScreen() override {}
    std::vector<std::string> shown;
};

// A successful write leaves report previews as top-level windows; closing them between tests, and
// within a test before writing again, keeps later window lookups and dialogs from meeting stale
// previews.
void closePreviews() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<ReportBook*>(window))
            window->close();
    // Runs deletions already posted, since no event loop turns between these steps.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class EncryptScreenTest : public QObject {
    Q_OBJECT

private:
    // One temporary root for the whole run; each test works in a subfolder named after its test
    // function.
    QTemporaryDir m_dir;
    std::filesystem::path m_app;
    std::filesystem::path m_target;
    // Replaced in init, so each test opens the database of its own folder.
    std::unique_ptr<data::ClsSalvora> m_db;
    session::Session m_session;
    ScriptedDialogs m_dialogs;
    RecordingNavigator m_navigator;
    // Rebuilt in init after the session is filled. Tests then edit m_session before calling
    // screen() and expect the new screen to act on those edits.
    std::unique_ptr<ScreenServices> m_services;

    // Clearing the recordings first means a later assertion counts only the dialogs and navigation
    // of this screen; reassigning the result destroys the previous screen.
    std::unique_ptr<EncryptScreen> screen() {
        m_navigator.shown.clear();
        m_dialogs.clear();
        return std::make_unique<EncryptScreen>(*m_services);
    }

    // Only the type, transaction account and two amounts vary; the other columns are fixed.
    // Amounts are in sen, so 300000 becomes 3000.00 through Money::fromSen.
    void addRow(const char* type, const char* txnAcNo, long long amount1, long long amount2 = 0) {
        m_db->runSQL(
            "INSERT INTO tbl_Transaction (fld_AcType, fld_AcBank, fld_OriAcNo, fld_AcNo, fld_TxnAcNo, "
            "fld_EmpNo, fld_EmpName, fld_ICInd, fld_IDNo, fld_CountryCode, fld_MStatus, fld_WifeCode, "
            "fld_Amount1, fld_Amount2) VALUES (?, 'MBBB', '1111111111111', '000001111111111111', ?, "
            "'E1', 'AHMAD BIN ALI', '0', '800101145678', 'MY', '0', '0', ?, ?)",
            {type, txnAcNo, Money::fromSen(amount1), Money::fromSen(amount2)});
    }

    // Reads the mode back from tbl_Identity, so a test can tell what the screen stored apart from
    // what it put in the session.
    std::string storedEpfMode() const {
        return m_db->returnRS("SELECT fld_EPFMode FROM tbl_Identity").field("fld_EPFMode").text();
    }

    // Category check boxes are found by the names cbEncrypt0 to cbEncrypt6, as the tests index
    // them.
    static QCheckBox* category(QWidget& screen, int index) {
        return screen.findChild<QCheckBox*>("cbEncrypt" + QString::number(index));
    }

    static void proceed(QWidget& screen) { screen.findChild<QPushButton*>("btnProceed")->click(); }

private slots:
    void initTestCase() {
        // Set before any screen or database is built, so every test runs with it.
        qputenv("SALVORA_PASSWORDHASHCOST", "min");
        QVERIFY(m_dir.isValid());
    }

    void init() {
        // remove_all clears leftovers of an earlier run, so createDeliveredDatabase starts from an
        // empty folder.
        m_app = std::filesystem::path(m_dir.path().toStdString()) / QTest::currentTestFunction();
        m_target = m_app / "usb";
        std::filesystem::remove_all(m_app);
        QVERIFY(data::createDeliveredDatabase(m_app, Settings()).ok);
        const data::AppFiles files(m_app);
        // The database object is built from the same AppFiles below, so this rename must come
        // first.
        std::filesystem::rename(files.protectedFile(), files.working());
        std::filesystem::create_directories(m_target);
        m_db = std::make_unique<data::ClsSalvora>(files);
        // All three activities are on and both modes are 'N', matching the session fields below;
        // tests that flip a mode update both places.
        m_db->runSQL(
            "UPDATE tbl_Identity SET fld_CoCode = 'AB12', fld_CoName = 'ACME TRADING', fld_ActEPF = 'Y', "
            "fld_ActSocso = 'Y', fld_ActTax = 'Y', fld_EPFMode = 'N', fld_SocsoMode = 'N', "
            "fld_CoEPF = '12345678', fld_CoSocso = '123456789012'");
        // Reset, so session edits made by the previous test do not carry over.
        m_session = {};
        m_session.strCoCode = "AB12";
        m_session.strCoName = "ACME TRADING";
        m_session.strSource = "0";
        m_session.strSVType = "[Manual]";
        m_session.strCoAcNo = "000008881123456781";
        m_session.strOriCoAcNo = "8881123456781";
        m_session.strSVVersion = "042";
        m_session.strCoEPF = "12345678";
        m_session.strCoSocso = "123456789012";
        m_session.strEPFMode = "N";
        m_session.strSocsoMode = "N";
        m_session.strActEPF = "Y";
        m_session.strActSocso = "Y";
        m_session.strActTax = "Y";
        m_session.strCurDate = getCurrentDate();
        m_session.strRelDate = "15/12/2019";
        m_services = std::make_unique<ScreenServices>(
            ScreenServices{m_app, Settings(), m_dialogs, m_navigator, m_session});
    }

    void cleanup() { closePreviews(); }

    // Category 6 is enabled here because the EPF mode is 'N'; the tax month field follows category
    // 3.
    void loadsWithSalaryTickedAndTheSystemDrive() {
        auto s = screen();
        QCOMPARE(s->windowTitle(), QString("Salvora - AB12 ACME TRADING [Manual]"));
        QVERIFY(category(*s, 0)->isChecked());
        for (int i = 1; i < 7; ++i)
            QVERIFY(!category(*s, i)->isChecked());
        QVERIFY2(category(*s, 6)->isEnabled(), "EPF is active and its registration done");
        QCOMPARE(s->findChild<QLineEdit*>("txtCrDate")->displayText(),
                 QString::fromStdString(m_session.strCurDate));
        QVERIFY(!s->findChild<QLineEdit*>("txtEPFMth")->isEnabled());
        category(*s, 3)->setChecked(true);
        QVERIFY(s->findChild<QLineEdit*>("txtTaxMth")->isEnabled());
    }

    void proceedRefusalsInOrder() {
        addRow("0", "1111111111111", 0);
        addRow("5", "12345", 10000);

        // An empty original debiting account is refused before any data check and sends the user
        // to frmLogin.
        m_session.strOriCoAcNo = "";
        auto s = screen();
        proceed(*s);
        QCOMPARE(m_dialogs.texts(),
                 std::vector<std::string>{"Company Debiting Account No is Required.\rPlease "
                                          "enter the Company Debiting Account No @ Company "
                                          "Profile Setup Page! "});
        QCOMPARE(m_navigator.shown, std::vector<std::string>{"frmLogin"});

        m_session.strOriCoAcNo = "8881123456781";
        s = screen();
        // The only rows are a zero salary and a type '5' row, so ticking category 3 finds no tax
        // data and returns to frmUtilMenu.
        category(*s, 3)->setChecked(true);
        proceed(*s);
        QCOMPARE(m_dialogs.texts(),
                 std::vector<std::string>{"No Data to be encrypted! - Kindly check Income Tax Details"});
        QCOMPARE(m_dialogs.shown()[0].icon, Icon::Exclamation);
        QCOMPARE(m_navigator.shown, std::vector<std::string>{"frmUtilMenu"});

        // With only salary ticked and its amount zero, the refusal keeps the user on this screen.
        s = screen();
        proceed(*s);
        QCOMPARE(m_dialogs.texts(), std::vector<std::string>{"No Data to be encrypted!"});
        QVERIFY(m_navigator.shown.empty());

        // Gives the salary row 3000.00, so the next refusals come from the target folder, not from
        // missing data.
        m_db->runSQL("UPDATE tbl_Transaction SET fld_Amount1 = 300000 WHERE fld_AcType = '0'");
        m_dialogs.clear();
        // Read before proceeding, so the expected message names the default folder exactly.
        const std::string root = s->targetFolder().toStdString();
        proceed(*s);
        QCOMPARE(m_dialogs.texts(),
                 std::vector<std::string>{"Create Crediting File Failed! Can't save file into " + root +
                                          "\r\nPlease specify a different location."});

        m_dialogs.clear();
        // An upper-cased copy of the application folder is refused as well; only the prefix is
        // checked, since the folder text may be rewritten.
        s->setFolder(upper(m_app.string()));
        proceed(*s);
        QCOMPARE(m_dialogs.texts().size(), std::size_t{1});
        QVERIFY(m_dialogs.texts()[0].rfind("Create Crediting File Failed! Can't save file into ", 0) == 0);
        QVERIFY(m_navigator.shown.empty());

        m_dialogs.clear();
        s->setFolder(m_target);
        proceed(*s);
        // Built from the company code, V42 and the formatted crediting date, with the .DAT
        // extension.
        const std::string name = "AB12_V42_" + Fmt_Date(m_session.strCurDate) + ".DAT";
        // Two dialogs: the success text is the second, so only that one is checked by prefix.
        QCOMPARE(m_dialogs.texts().size(), std::size_t{2});
        QVERIFY(m_dialogs.texts()[1].rfind("Crediting file " + name + " successfully created!", 0) == 0);
        QVERIFY(std::filesystem::exists(m_target / name));
        QCOMPARE(m_navigator.shown, std::vector<std::string>{"frmUtilMenu"});
    }

    void targetDriveWithoutMediumIsRefused() {
        auto s = screen();
        s->setFolder(m_target);
        // The screen reports folders with native separators, so the expected text is converted the
        // same way.
        const QString target = QDir::toNativeSeparators(QString::fromStdString(m_target.string()));
        QCOMPARE(s->targetFolder(), target);
        // A drive path with nothing behind it must leave the previous target in place.
        emit s->findChild<DriveList*>("drvChange")->driveChosen(m_app / "no-medium");
        QCOMPARE(m_dialogs.texts(), std::vector<std::string>{"Selected drive is not available."});
        QCOMPARE(m_dialogs.shown().front().icon, Icon::Information);
        QCOMPARE(s->targetFolder(), target);
    }

    // With the drive of the target gone, the target is the system drive, where no file is written.
    void targetDriveGoneTakesTheSystemDrive() {
        addRow("0", "1111111111111", 300000);
        auto s = screen();
        s->setFolder(m_target);
        emit s->findChild<DriveList*>("drvChange")->driveGone();
        // Expected as the native form of the filesystem root.
        const QString systemDrive = QDir::toNativeSeparators(QDir::rootPath());
        QCOMPARE(s->targetFolder(), systemDrive);
        proceed(*s);
        QCOMPARE(m_dialogs.texts(),
                 std::vector<std::string>{"Create Crediting File Failed! Can't save file into " +
                                          systemDrive.toStdString() +
                                          "\r\nPlease specify a different location."});
    }

    void aSecondFileOfTheSameDayIsWrittenOnlyWhenConfirmed() {
        addRow("0", "1111111111111", 300000);
        const std::string name = "AB12_V42_" + Fmt_Date(m_session.strCurDate) + ".DAT";
        auto s = screen();
        s->setFolder(m_target);
        proceed(*s);
        QVERIFY(std::filesystem::exists(m_target / name));
        // Kept to prove that declining the question leaves the file untouched.
        const auto written = std::filesystem::last_write_time(m_target / name);

        closePreviews();
        s = screen();
        s->setFolder(m_target);
        // Scripts the answer No to the question that proceeding raises.
        m_dialogs.answer(false);
        proceed(*s);
        QCOMPARE(m_dialogs.texts(),
                 std::vector<std::string>{"This crediting file repeats the file " + name + " written on " +
                                          m_session.strCurDate + ". Write it again?"});
        QVERIFY(m_navigator.shown.empty());
        QCOMPARE(std::filesystem::last_write_time(m_target / name), written);
    }

    void ePasswordConfirmsTheEpfRegistration() {
        m_db->runSQL("UPDATE tbl_Identity SET fld_EPFMode = 'Y'");
        m_session.strEPFMode = "Y";
        auto s = screen();
        // With the EPF mode 'Y', category 6 stays disabled until the mode is confirmed as 'N'.
        QVERIFY2(!category(*s, 6)->isEnabled(), "other payments wait for the EPF registration");

        // Ticking EPF opens the frmMsgEPF note, which disables the screen until OK is pressed.
        category(*s, 1)->setChecked(true);
        auto* note = s->findChild<QDialog*>("frmMsgEPF");
        QVERIFY(note && note->isVisible());
        QVERIFY(!s->isEnabled());
        note->findChild<QPushButton*>("btnOK")->click();
        // Lets the closed note be deleted before the screen is checked again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(s->isEnabled());
        auto* yes = s->findChild<QRadioButton*>("optFTREPF_0");
        auto* no = s->findChild<QRadioButton*>("optFTREPF_1");
        QVERIFY(yes->isChecked());
        QVERIFY(no->isEnabled());

        // Choosing No opens frmEPassword, titled with the company EPF number; the screen is
        // disabled while it is open.
        no->click();
        auto* dialog = s->findChild<QDialog*>("frmEPassword");
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QString("EPF - 12345678"));
        QVERIFY(!s->isEnabled());
        auto* entry = dialog->findChild<QLineEdit*>("txtEPassword");
        QCOMPARE(entry->echoMode(), QLineEdit::Password);
        QCOMPARE(entry->maxLength(), 6);

        // A wrong entry keeps the dialog open and leaves the stored mode at 'Y'.
        entry->setText("wrong1");
        dialog->findChild<QPushButton*>("btnConfirm")->click();
        QCOMPARE(m_dialogs.texts(), std::vector<std::string>{"Invalid password! Please try again!"});
        QVERIFY(dialog->isVisible());
        QCOMPARE(storedEpfMode(), std::string("Y"));

        // An accepted entry sets the mode to 'N' in the table and the session, checks No and locks
        // it, and enables category 6.
        entry->setText("Sv2019");
        dialog->findChild<QPushButton*>("btnConfirm")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!s->findChild<QDialog*>("frmEPassword"));
        QCOMPARE(storedEpfMode(), std::string("N"));
        QVERIFY(s->isEnabled());
        QCOMPARE(m_session.strEPFMode, std::string("N"));
        QVERIFY(no->isChecked());
        QVERIFY(!no->isEnabled());
        QVERIFY(category(*s, 6)->isEnabled());
    }

    void oldSocsoNumberOpensNoConfirmation() {
        // With this SOCSO number, choosing No must open no password dialog and leave the screen
        // enabled.
        m_session.strCoSocso = "B12345678";
        m_db->runSQL("UPDATE tbl_Identity SET fld_SocsoMode = 'Y'");
        m_session.strSocsoMode = "Y";
        auto s = screen();
        category(*s, 2)->setChecked(true);
        s->findChild<QDialog*>("frmMsgEPF")->findChild<QPushButton*>("btnOK")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        s->findChild<QRadioButton*>("optFTRSocso_1")->click();
        QVERIFY(!s->findChild<QDialog*>("frmEPassword"));
        QVERIFY(s->isEnabled());
    }

    // A day the month does not have is refused where it was typed, never replaced by today.
    void impossibleCreditingDateIsRefusedNotReplaced() {
        auto s = screen();
        // The window must be shown and active for focus and the Tab key to behave as for a user.
        s->show();
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.get()));
        auto* crDate = s->findChild<QLineEdit*>("txtCrDate");
        crDate->setFocus(Qt::TabFocusReason);
        crDate->selectAll();
        // Digits typed into the field appear with slashes added.
        QTest::keyClicks(crDate, "31042027");
        QCOMPARE(crDate->displayText(), QString("31/04/2027"));
        QTest::keyClick(crDate, Qt::Key_Tab);
        // QTRY waits for the message, which follows the focus change rather than the key click
        // itself.
        QTRY_COMPARE(m_dialogs.texts(), std::vector<std::string>{
                                            "Invalid crediting date! Please note that crediting date must be "
                                            "later than today's date."});
        QCOMPARE(m_dialogs.shown()[0].icon, Icon::Exclamation);
        QCOMPARE(crDate->displayText(), QString("31/04/2027"));
        QTRY_VERIFY(crDate->hasFocus());
    }
};

// QTEST_MAIN creates the application and runs the private slots in order; the moc include is
// needed because the test class is declared in this file.
QTEST_MAIN(EncryptScreenTest)
#include "encrypt_test.moc"
