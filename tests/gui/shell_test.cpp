#include "common/Error.h"
#include "common/ScriptedDialogs.h"
#include "shell/Banner.h"
#include "shell/QtDialogs.h"
#include "shell/RunTimeError.h"
#include "shell/Screen.h"
#include "shell/ScreenHost.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <map>

using namespace salvora;
using namespace salvora::gui;

namespace {

// A screen that counts how often it was built and can move on from inside its own button handler.
class ProbeScreen : public Screen {
public:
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
    void closeEvent(QCloseEvent* event) override { event->setAccepted(m_mayClose); }

private:
    bool m_mayClose;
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

private:
    ScreenHost& host() { return *m_host; }
    void registerProbe(const std::string& name, const QString& caption, const std::string& next,
                       bool mayClose = true);

    ScriptedDialogs m_dialogs;
    std::unique_ptr<ScreenHost> m_host;
    std::map<std::string, int> m_built;
};

void ShellTest::init() {
    m_dialogs = ScriptedDialogs();
    m_built.clear();
    m_host = std::make_unique<ScreenHost>(std::filesystem::temp_directory_path(), Settings(), m_dialogs);
    registerProbe("frmMainMenu", "Salvora - AB12 ACME TRADING [Manual]", "frmUtilMenu");
    registerProbe("frmUtilMenu", "Salvora - AB12 ACME TRADING [Manual]", "frmMainMenu");
    registerProbe("frmBroken", "", "frmNowhere");
}

void ShellTest::cleanup() {
    m_host.reset();
    processDeletes();
}

void ShellTest::registerProbe(const std::string& name, const QString& caption, const std::string& next,
                              bool mayClose) {
    host().registerScreen(name, [this, name, caption, next, mayClose](ScreenServices& services) {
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
    QVERIFY(menu.isNull() || !menu->isVisible());
    processDeletes();
    QVERIFY(menu.isNull());
    QCOMPARE(host().findChildren<Screen*>().size(), 1);
}

void ShellTest::screenShownAgainIsBuiltAfresh() {
    host().showScreen("frmMainMenu");
    QPointer<QWidget> first = host().currentScreen();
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
    QCOMPARE(m_dialogs.texts(), std::vector<std::string>{"Error frmProbe-Click btnNext: 0 No screen named "
                                                         "frmNowhere Salvora"});

    host().showScreen("frmMainMenu");
    QVERIFY_THROWS_EXCEPTION(Error, host().showScreen("frmBroken"));
    QCOMPARE(host().currentName(), std::string("frmMainMenu"));
    QVERIFY(host().currentScreen());
}

void ShellTest::captionFollowsTheCurrentScreen() {
    host().showScreen("frmMainMenu");
    QCOMPARE(host().windowTitle(), QString("Salvora - AB12 ACME TRADING [Manual]"));
    host().currentScreen()->setWindowTitle("Salvora - AB12 ACME TRADING [Auto]");
    QCOMPARE(host().windowTitle(), QString("Salvora - AB12 ACME TRADING [Auto]"));
}

void ShellTest::closingTheWindowAsksTheScreen() {
    registerProbe("frmLogin", "Salvora", "frmMainMenu", false);
    host().showScreen("frmLogin");
    host().show();
    QVERIFY(!host().close());
    QCOMPARE(host().currentName(), std::string("frmLogin"));

    host().showScreen("frmMainMenu");
    QPointer<QWidget> menu = host().currentScreen();
    QVERIFY(host().close());
    QVERIFY(!host().currentScreen());
    QVERIFY(!host().isVisible());
    processDeletes();
    QVERIFY(menu.isNull());

    host().showScreen("frmMainMenu");
    host().show();
    host().closeScreen();
    QVERIFY(!host().currentScreen());
    QVERIFY(!host().isVisible());
}

namespace {

// Presses the default button of the message box that opens next and reports its caption.
void pressDefaultButton(QString& caption) {
    QTimer::singleShot(50, [&caption] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->defaultButton())
            return;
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
    QVERIFY(!dialogs.review(review, true));
    QCOMPARE(caption, QString("Cancel"));
    pressDefaultButton(caption);
    QVERIFY(dialogs.review(review, false));
    QCOMPARE(caption, QString("Continue"));
}

void ShellTest::runTimeErrorForm() {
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

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
