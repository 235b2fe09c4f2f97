/*
 * Tests the ScreenHost shell and the dialogs around it. Screens are registered by name with a
 * factory, are shown one at a time inside the host window, are built again on every show, and are
 * deleted after deferred deletes run once replaced or closed. Other tests cover the error trap
 * that turns exceptions into critical message boxes, the Enter and Esc roles and accelerator
 * letters on a screen's buttons, and the default buttons and modality of QtDialogs questions. init
 * builds a fresh host, dialogs and build counts before each test, and cleanup destroys the host
 * and flushes deferred deletes, so screens do not carry over between tests.
 */
#include "common/Error.h"
#include "common/ScriptedDialogs.h"
#include "shell/Banner.h"
#include "shell/Keys.h"
#include "shell/QtDialogs.h"
#include "shell/Screen.h"
#include "shell/ScreenHost.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <map>

using namespace salvora;
using namespace salvora::gui;

namespace {

// A screen that counts how often it was built and can move on from inside its own button handler.
class ProbeScreen : public Screen {
public:
    // The button's handler calls navigator().showScreen on the name it was given, wrapped in
    // trapped, so a failed move is reported as an error box with this prefix instead of leaving
    // the handler as an exception.
    ProbeScreen(ScreenServices& services, const QString& caption, const std::string& next, bool mayClose)
        : Screen(services), m_mayClose(mayClose) {
        setWindowTitle(caption);
        auto* button = new QPushButton("Next", this);
        button->setObjectName("btnNext");
        connect(button, &QPushButton::clicked, this, [this, next] {
            trapped("Error frmProbe-Click btnNext: ", [&] { navigator().showScreen(next); });
        });
    }

protected:
    // Accepts the close only when m_mayClose is true; frmLogin is registered with false to test a
    // refused close.
    void closeEvent(QCloseEvent* event) override { event->setAccepted(m_mayClose); }

private:
    bool m_mayClose;
};

// A screen with the usual command buttons, a field, a check box and a field that acts on Enter itself;
// it counts the presses of each button.
class KeysScreen : public Screen {
public:
    // Object names equal the captions, so tests find each button by its caption text.
    explicit KeysScreen(ScreenServices& services) : Screen(services) {
        auto* field = new QLineEdit(this);
        field->setObjectName("txtField");
        auto* box = new QCheckBox("Include", this);
        box->setObjectName("cbBox");
        auto* pageBox = new QLineEdit(this);
        pageBox->setObjectName("txtPage");
        // txtPage handles Enter itself, so Return there must not press the default button.
        setOwnsEnter(*pageBox);
        for (const char* name : {"Proceed", "Print", "Return", "Delete Record", "Display All", "?"}) {
            auto* button = new QPushButton(name, this);
            button->setObjectName(name);
            // Records each press in order, so a test can check exactly which buttons a key
            // reached.
            connect(button, &QPushButton::clicked, this, [this, name] { pressed.push_back(name); });
        }
        // The Return of a panel shown in turn with the first.
        auto* again = new QPushButton("Return", this);
        again->setObjectName("ReturnOfAnotherPanel");
        again->hide();
        auto* entry = new QToolButton(this);
        entry->setObjectName("btnEntry");
        auto* heading = new QLabel("Data Management", this);
        // The label is the tool button's buddy; it is expected to get the accelerator "Data
        // &Management", because D is already taken by "&Delete Record".
        heading->setBuddy(entry);
        // Proceed becomes the button pressed by Enter and Return the button pressed by Esc.
        setKeyRoles(*this, {{"Proceed", KeyRole::Default}, {"Return", KeyRole::Cancel}});
    }
    std::vector<std::string> pressed;
};

void processDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class ShellTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showingTheNextScreenClosesTheCurrent();
    void screenShownAgainIsBuiltAfresh();
    void screenMovesOnFromItsOwnHandler();
    void failedMoveKeepsTheCurrentScreen();
    void captionFollowsTheCurrentScreen();
    void closingTheWindowAsksTheScreen();
    void runTimeErrorForm();
    void riskyQuestionsAndReviewsAnswerNoByDefault();
    void enterAndEscPressTheScreensButtons();
    void acceleratorsDoNotClash();
    void closingTheWindowEndsTheRun();
    void destructiveQuestionsDefaultToNo();

private:
    ScreenHost& host() { return *m_host; }
    void registerProbe(const std::string& name, const QString& caption, const std::string& next,
                       bool mayClose = true);

    // Records every message box instead of showing it; init resets it for each test.
    ScriptedDialogs m_dialogs;
    std::unique_ptr<ScreenHost> m_host;
    // Counts builds per screen name. The factory both reads and increments it, and frmBroken uses
    // it to fail on its second build.
    std::map<std::string, int> m_built;
};

void ShellTest::init() {
    m_dialogs = ScriptedDialogs();
    m_built.clear();
    // The host is built on the system temp directory with default Settings.
    m_host = std::make_unique<ScreenHost>(std::filesystem::temp_directory_path(), Settings(), m_dialogs);
    registerProbe("frmMainMenu", "Salvora - AB12 ACME TRADING [Manual]", "frmUtilMenu");
    registerProbe("frmUtilMenu", "Salvora - AB12 ACME TRADING [Manual]", "frmMainMenu");
    // frmBroken's button moves to a name that is never registered, and its factory throws if it is
    // built a second time.
    registerProbe("frmBroken", "", "frmNowhere");
}

void ShellTest::cleanup() {
    m_host.reset();
    processDeletes();
}

void ShellTest::registerProbe(const std::string& name, const QString& caption, const std::string& next,
                              bool mayClose) {
    host().registerScreen(name, [this, name, caption, next, mayClose](ScreenServices& services) {
        // Throws before the count is raised, so every build after the first one fails.
        if (name == "frmBroken" && m_built[name] > 0)
            throw Error(3021, "Either BOF or EOF is True", "SQLite");
        ++m_built[name];
        return std::make_unique<ProbeScreen>(services, caption, next, mayClose);
    });
}

void ShellTest::showingTheNextScreenClosesTheCurrent() {
    host().showScreen("frmMainMenu");
    QPointer<QWidget> menu = host().currentScreen();
    QVERIFY(menu);
    host().showScreen("frmUtilMenu");
    QCOMPARE(host().currentName(), std::string("frmUtilMenu"));
    // The old screen is either already deleted or hidden while its deletion waits for
    // processDeletes.
    QVERIFY(menu.isNull() || !menu->isVisible());
    processDeletes();
    QVERIFY(menu.isNull());
    // After the deferred deletes only the new screen is left as a Screen child of the host.
    QCOMPARE(host().findChildren<Screen*>().size(), 1);
}

void ShellTest::screenShownAgainIsBuiltAfresh() {
    host().showScreen("frmMainMenu");
    QPointer<QWidget> first = host().currentScreen();
    // Showing the current name again builds a new instance instead of reusing the old one, so
    // m_built reaches 2.
    host().showScreen("frmMainMenu");
    processDeletes();
    QVERIFY(first.isNull());
    QVERIFY(host().currentScreen());
    QCOMPARE(m_built["frmMainMenu"], 2);
    QCOMPARE(host().findChildren<Screen*>().size(), 1);
}

void ShellTest::screenMovesOnFromItsOwnHandler() {
    host().showScreen("frmMainMenu");
    QPointer<QWidget> menu = host().currentScreen();
    // showScreen runs from inside the click handler of the screen it replaces; no error box may
    // result.
    QTest::mouseClick(menu->findChild<QPushButton*>("btnNext"), Qt::LeftButton);
    QCOMPARE(host().currentName(), std::string("frmUtilMenu"));
    processDeletes();
    QVERIFY(menu.isNull());
    QVERIFY(m_dialogs.shown().empty());
}

void ShellTest::failedMoveKeepsTheCurrentScreen() {
    host().showScreen("frmBroken");
    QPointer<QWidget> broken = host().currentScreen();
    QTest::mouseClick(broken->findChild<QPushButton*>("btnNext"), Qt::LeftButton);
    QCOMPARE(host().currentName(), std::string("frmBroken"));
    QVERIFY(!broken.isNull());
    // The box text is the prefix, the error number (0 when none is given), the message and its
    // source. The failed move keeps frmBroken as the current screen.
    QCOMPARE(m_dialogs.texts(), std::vector<std::string>{"Error frmProbe-Click btnNext: 0 No screen named "
                                                         "frmNowhere Salvora"});

    host().showScreen("frmMainMenu");
    // The second build of frmBroken throws out of showScreen, and the host keeps frmMainMenu as
    // the current screen.
    QVERIFY_THROWS_EXCEPTION(Error, host().showScreen("frmBroken"));
    QCOMPARE(host().currentName(), std::string("frmMainMenu"));
    QVERIFY(host().currentScreen());
}

void ShellTest::captionFollowsTheCurrentScreen() {
    host().showScreen("frmMainMenu");
    QCOMPARE(host().windowTitle(), QString("Salvora - AB12 ACME TRADING [Manual]"));
    // The host caption tracks title changes made to the current screen after it was shown.
    host().currentScreen()->setWindowTitle("Salvora - AB12 ACME TRADING [Auto]");
    QCOMPARE(host().windowTitle(), QString("Salvora - AB12 ACME TRADING [Auto]"));
}

void ShellTest::closingTheWindowAsksTheScreen() {
    registerProbe("frmLogin", "Salvora", "frmMainMenu", false);
    host().showScreen("frmLogin");
    host().show();
    // The screen refuses the close event, so close() returns false and the screen stays.
    QVERIFY(!host().close());
    QCOMPARE(host().currentName(), std::string("frmLogin"));

    host().showScreen("frmMainMenu");
    QPointer<QWidget> menu = host().currentScreen();
    // An accepted close removes the current screen and hides the host.
    QVERIFY(host().close());
    QVERIFY(!host().currentScreen());
    QVERIFY(!host().isVisible());
    processDeletes();
    QVERIFY(menu.isNull());

    host().showScreen("frmMainMenu");
    host().show();
    // closeScreen gives the same end state as an accepted window close.
    host().closeScreen();
    QVERIFY(!host().currentScreen());
    QVERIFY(!host().isVisible());
}

namespace {

// Presses the default button of the message box that opens next and reports its caption.
void pressDefaultButton(QString& caption) {
    // The timer fires inside the modal box's own event loop, 50 ms after the question opens.
    QTimer::singleShot(50, [&caption] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Leaves caption unchanged when no message box or no default button is open, so the
        // QCOMPARE that follows fails.
        if (!box || !box->defaultButton())
            return;
        // Removes the accelerator mark, so the caption compares as plain text.
        caption = box->defaultButton()->text().remove('&');
        box->defaultButton()->click();
    });
}

} // namespace

void ShellTest::riskyQuestionsAndReviewsAnswerNoByDefault() {
    QtDialogs dialogs;
    QString caption;
    pressDefaultButton(caption);
    QVERIFY(!dialogs.askDefaultNo(
        "This crediting file repeats the file A.DAT written on 01/12/2026. Write it again?"));
    QCOMPARE(caption, QString("No"));

    const std::vector<std::string> review{
        "Changes since the last crediting file A.DAT (crediting date 01/12/2026):",
        "BANK ACCOUNT CHANGED: AHMAD (E1): MBBB 1 -> MBBB 2"};
    pressDefaultButton(caption);
    // The second argument selects the default: with true it is Cancel and the review returns
    // false, with false it is Continue and the review returns true.
    QVERIFY(!dialogs.review(review, true));
    QCOMPARE(caption, QString("Cancel"));
    pressDefaultButton(caption);
    QVERIFY(dialogs.review(review, false));
    QCOMPARE(caption, QString("Continue"));
}

void ShellTest::runTimeErrorForm() {
    // trapErrors returns false after showing an error and true when the action does not throw. A
    // std::runtime_error shows as number 0 with the source "Salvora", and every box has the title
    // "Salvora System" and the critical icon.
    QVERIFY(!trapErrors(
        m_dialogs, "Error frmMainMenu-Click btnExit: ", [] { throw Error(13, "Type mismatch", "Salvora"); }));
    QVERIFY(!trapErrors(m_dialogs, "Error in  frmDataMgmt-Click btnAddSave: ", [] {
        throw std::runtime_error("disk full");
    }));
    QVERIFY(trapErrors(m_dialogs, "Error Modules-lpad: ", [] {}));
    QCOMPARE(m_dialogs.shown().size(), std::size_t(2));
    for (const auto& shown : m_dialogs.shown()) {
        QCOMPARE(shown.icon, Icon::Critical);
        QCOMPARE(shown.title, std::string("Salvora System"));
    }
    QCOMPARE(m_dialogs.texts(),
             (std::vector<std::string>{"Error frmMainMenu-Click btnExit: 13 Type mismatch Salvora",
                                       "Error in  frmDataMgmt-Click btnAddSave: 0 disk full "
                                       "Salvora"}));
}

void ShellTest::enterAndEscPressTheScreensButtons() {
    host().registerScreen("frmKeys",
                          [](ScreenServices& services) { return std::make_unique<KeysScreen>(services); });
    host().showScreen("frmKeys");
    host().show();
    host().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host()));
    // The cast holds because the factory registered just above builds a KeysScreen.
    auto& screen = *static_cast<KeysScreen*>(host().currentScreen());
    // Gives the widget tab focus before the key, so the key reaches it as it would when a user
    // tabs to it.
    const auto keyOn = [&](const char* name, Qt::Key key) {
        auto* widget = screen.findChild<QWidget*>(name);
        widget->setFocus(Qt::TabFocusReason);
        QTest::keyClick(widget, key);
    };
    keyOn("txtField", Qt::Key_Return);
    keyOn("cbBox", Qt::Key_Enter);
    keyOn("Delete Record", Qt::Key_Return);
    keyOn("txtPage", Qt::Key_Return);
    keyOn("txtField", Qt::Key_Escape);
    // Return in the text field and Enter on the check box press Proceed; Return on a focused
    // button presses that button; Return in txtPage presses nothing; Esc presses Return.
    QCOMPARE(screen.pressed, (std::vector<std::string>{"Proceed", "Proceed", "Delete Record", "Return"}));
    QVERIFY2(!screen.findChild<QCheckBox*>("cbBox")->isChecked(), "Enter does not tick a box");

    screen.pressed.clear();
    // With the default button disabled and the cancel button hidden, Enter and Esc press nothing;
    // the hidden second Return is not pressed either.
    screen.findChild<QPushButton*>("Proceed")->setEnabled(false);
    screen.findChild<QPushButton*>("Return")->hide();
    keyOn("txtField", Qt::Key_Return);
    keyOn("txtField", Qt::Key_Escape);
    QVERIFY2(screen.pressed.empty(), "a disabled or hidden button is not pressed");
}

void ShellTest::acceleratorsDoNotClash() {
    host().registerScreen("frmKeys",
                          [](ScreenServices& services) { return std::make_unique<KeysScreen>(services); });
    host().showScreen("frmKeys");
    // Maps each accelerator letter to the caption that uses it; two captions may share a letter
    // only when their texts are equal.
    QHash<QChar, QString> letters; // the caption of each letter: one caption, one letter
    QStringList captions;
    for (QWidget* widget : host().currentScreen()->findChildren<QWidget*>()) {
        // Only push buttons and labels are checked; their caption is read through the generic
        // "text" property.
        if (!qobject_cast<QPushButton*>(widget) && !qobject_cast<QLabel*>(widget))
            continue;
        const QString text = widget->property("text").toString();
        captions << text;
        const qsizetype mark = text.indexOf('&');
        if (mark < 0)
            continue;
        // The accelerator letter is the one after '&', compared without case.
        const QChar letter = text[mark + 1].toUpper();
        QVERIFY2(letters.value(letter, text) == text, qPrintable(text));
        letters.insert(letter, text);
        // Removing every '&' equals removing the one at mark, so each caption carries at most one
        // mark.
        QCOMPARE(QString(text).remove('&'), QString(text).remove(mark, 1));
    }
    // The first letter of a word when it is free, else the next letter of the caption.
    for (const char* expected :
         {"&Proceed", "P&rint", "R&eturn", "&Delete Record", "Display &All", "Data &Management"})
        QVERIFY2(captions.contains(expected), qPrintable(captions.join(", ")));
    // "?" has no letter to mark, so it is left as it is.
    QVERIFY(captions.contains("?"));
    // Both Return buttons carry "R&eturn", the letter shared under the same caption.
    QCOMPARE(captions.count("R&eturn"), 2);
}

void ShellTest::closingTheWindowEndsTheRun() {
    QSignalSpy ended(&host(), &ScreenHost::ended);
    registerProbe("frmLogin", "Salvora", "frmMainMenu", false);
    host().showScreen("frmLogin");
    host().show();
    // A refused close does not end the run.
    QVERIFY(!host().close());
    QCOMPARE(ended.count(), 0);
    host().showScreen("frmMainMenu");
    // Closing the current screen ends the run, with exactly one ended signal.
    host().closeScreen();
    QCOMPARE(ended.count(), 1);
}

void ShellTest::destructiveQuestionsDefaultToNo() {
    QWidget window;
    window.show();
    // With a parent window, questions open as window-modal boxes over it.
    QtDialogs dialogs(&window);
    QMessageBox::StandardButton byDefault = QMessageBox::NoButton;
    Qt::WindowModality modality = Qt::NonModal;
    // Reads the box that is open, then answers it with Esc.
    const auto readAndEscape = [&] {
        // Runs once the box's own event loop has started and the box is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            byDefault = box->standardButton(box->defaultButton());
            modality = box->windowModality();
            // Esc answers the box, and both questions must then return false.
            QTest::keyClick(box, Qt::Key_Escape);
        });
    };
    readAndEscape();
    QVERIFY(!dialogs.askDestructive("Are you sure you want to delete this record?"));
    // A destructive question defaults to No and is window-modal.
    QCOMPARE(byDefault, QMessageBox::No);
    QCOMPARE(modality, Qt::WindowModal);
    readAndEscape();
    QVERIFY(!dialogs.ask("Do you want to copy the crediting file?"));
    // An ordinary question defaults to Yes, yet Esc still returns false.
    QCOMPARE(byDefault, QMessageBox::Yes);
}

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
