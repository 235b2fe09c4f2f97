/*
 * Keys one employee and five payments through the desktop screens, then credits the month twice:
 * once from the encryption screen into one folder, and once through the batch command line into
 * another folder, dated a day later. Both files are checked by the crediting verifier under the
 * same cipher key. Each must hold six detail records, and their per-category totals must match.
 * The fixture is built in init with the company identity filled in, and cleanup closes report
 * windows before releasing it.
 */
#include "Cli.h"
#include "crediting/CreditingVerifier.h"
#include "crediting/EncryptScreen.h"
#include "data/FileProtection.h"
#include "report/ReportBook.h"
#include "rules/Date.h"
#include "rules/Text.h"
#include "support/DesktopFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <filesystem>
#include <sstream>

using namespace salvora;
using namespace salvora::gui;

namespace {

// Both the desktop file and the batch file are verified with this one key, so both fronts must
// encrypt alike.
constexpr const char* kCipherKey = "739146";

// One payment row as a person keys it: the type chosen, the number and the amounts typed.
struct KeyedPayment {
    // Matched with findData against the combo's item data, not against its visible text.
    const char* payType;
    const char* number;
    const char* amount1;
    const char* amount2; // nullptr for a loan, which has one amount
};

// Every kind of payment of one employee, each within its limits.
const KeyedPayment kPayments[] = {
    {"3", "15165313", "308", "400"},   {"4", "810101145515", "12", "3"},
    {"5", "12345678010", "99.5", "0"}, {"999", "80340100006988", "1500", nullptr},
    {"A", "810101145515", "5", "5"},
};

// Closes every top-level ReportBook window, then flushes pending deferred deletions so queued
// widgets are destroyed now rather than on a later event-loop pass.
void closePreviews() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<ReportBook*>(window))
            window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// A month keyed through the screens, as a company without a payroll system keys it, is credited from
// the desktop and from the batch front end alike.
class KeyedMonthTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keyedMonthIsCreditedFromTheDesktopAndTheBatch();

private:
    void keyEmployee();
    void keyPayment(const KeyedPayment& payment);
    void creditFromTheDesktop(const std::filesystem::path& target);
    void type(const char* name, const QString& text);
    // Returns the dialog texts recorded so far and clears them, so each comparison sees only what
    // the step just taken showed.
    std::vector<std::string> messages() {
        auto texts = m_desk->dialogs().texts();
        m_desk->dialogs().clear();
        return texts;
    }
    // Both crediting folders, and the home handed to cli::run, sit under this folder.
    std::filesystem::path home() const { return m_desk->files().folder(); }

    std::unique_ptr<testing::DesktopFixture> m_desk;
};

void KeyedMonthTest::init() {
    m_desk = std::make_unique<testing::DesktopFixture>();
    // The company code set here, AB12, is the prefix of both expected file names. The three
    // fld_Act flags are set to 'Y', and the test expects all five category boxes enabled.
    m_desk->db().runSQL(
        "UPDATE tbl_Identity SET fld_CoCode = 'AB12', fld_CoName = 'ACME TRADING', fld_Source = '0', "
        "fld_OriCoAcNo = '8881123456781', fld_CoAcNo = '000008881123456781', fld_ActEPF = 'Y', "
        "fld_ActSocso = 'Y', fld_ActTax = 'Y', fld_EPFMode = 'N', fld_SocsoMode = 'N', "
        "fld_CoEPF = '12345678', fld_CoSocso = '123456789012', fld_CoTaxHQ = '1234567890'");
}

// Report windows are closed before the fixture that owns the screens is released.
void KeyedMonthTest::cleanup() {
    closePreviews();
    m_desk.reset();
}

// Focusing and selecting all first makes the typed keys replace what the field held instead of
// appending. keyClicks sends real key events, so the field's own validation and length limits
// apply.
void KeyedMonthTest::type(const char* name, const QString& text) {
    auto* field = m_desk->find<QLineEdit>(name);
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClicks(field, text);
}

// Leaves focus on the payment account field, which is the first field keyPayment types into.
void KeyedMonthTest::keyEmployee() {
    m_desk->click("btnMnuDM");
    QCOMPARE(m_desk->current(), std::string("frmDataMgmt"));
    m_desk->click("btnAddRec");
    type("txtEmpName", "ali bin abu");
    type("txtICNo", "810101145515");
    type("txtAcNo", "1230123456783");
    type("txtSalaryAmt", "2500");
    m_desk->click("btnAddSave");
    // A save must produce exactly one message, and it must be the success text.
    QCOMPARE(messages(), std::vector<std::string>{"Record successfully saved!"});
    QCOMPARE(m_desk->focused(), QString("txtPayAcNo"));
}

// Adds one payment row on the payment part of the data management screen opened by keyEmployee.
void KeyedMonthTest::keyPayment(const KeyedPayment& payment) {
    auto* payType = m_desk->find<QComboBox>("dcPayType");
    payType->setCurrentIndex(payType->findData(payment.payType));
    // setCurrentIndex alone does not emit activated, which Qt emits only on user choice. It is
    // emitted here so the screen's handler for the chosen type runs.
    emit payType->activated(payType->currentIndex());
    type("txtPayAcNo", payment.number);
    type("txtAmount1", payment.amount1);
    // A loan row has a null second amount, so txtAmount2 is left untouched.
    if (payment.amount2)
        type("txtAmount2", payment.amount2);
    m_desk->click("btnPaySave");
    QCOMPARE(messages(), std::vector<std::string>{"Record successfully saved!"});
}

// Create Crediting File with every category of the month ticked, on the date the screen offers.
void KeyedMonthTest::creditFromTheDesktop(const std::filesystem::path& target) {
    m_desk->click("btnMnuUtil");
    m_desk->click("btnMnuDat");
    QCOMPARE(m_desk->current(), std::string("frmEncrypt"));
    // The cast relies on the check above that the current screen is frmEncrypt.
    auto* screen = static_cast<EncryptScreen*>(m_desk->screen());
    auto* crDate = m_desk->find<QLineEdit>("txtCrDate");
    QVERIFY2(crDate->isEnabled(), "a keyed month takes its crediting date from the screen");
    // The crediting date is prefilled with today in the same format the expected file name uses.
    QCOMPARE(crDate->displayText().toStdString(), formatDate(today()));
    for (const char* name : {"cbEncrypt1", "cbEncrypt2", "cbEncrypt3", "cbEncrypt4", "cbEncrypt5"}) {
        auto* box = m_desk->find<QCheckBox>(name);
        QVERIFY2(box->isEnabled(), name);
        box->setChecked(true);
        // EPF and SOCSO show their note on registration first.
        if (auto* note = screen->findChild<QDialog*>("frmMsgEPF")) {
            note->findChild<QPushButton*>("btnOK")->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Points the screen at the test's folder before Proceed, so the file lands where
    // verifyCreditingFile looks.
    screen->setFolder(target);
    m_desk->click("btnProceed");
}

void KeyedMonthTest::keyedMonthIsCreditedFromTheDesktopAndTheBatch() {
    m_desk->loginToMainMenu();
    keyEmployee();
    for (const auto& payment : kPayments)
        keyPayment(payment);
    // Cancel leaves payment entry and must show the detail frame again before returning to the
    // main menu.
    m_desk->click("btnPayCancel");
    QVERIFY(m_desk->find("frameDetail1")->isVisible());
    m_desk->click("btnMain");
    QCOMPARE(m_desk->current(), std::string("frmMainMenu"));

    const auto desktopTarget = home() / "usb";
    std::filesystem::create_directories(desktopTarget);
    creditFromTheDesktop(desktopTarget);
    // The expected name is the company code, a fixed segment, and Fmt_Date of today's date, ending
    // in .DAT.
    const std::string todays = "AB12_V42_" + Fmt_Date(formatDate(today())) + ".DAT";
    const auto shown = messages();
    // rfind with position 0 is a prefix test, so text after "successfully created!" is allowed.
    // Only the last message is checked, so earlier messages do not fail it.
    QVERIFY2(!shown.empty() &&
                 shown.back().rfind("Crediting file " + todays + " successfully created!", 0) == 0,
             shown.empty() ? "no message" : shown.back().c_str());
    const auto desktopFile = crediting::verifyCreditingFile(desktopTarget / todays, kCipherKey);
    QVERIFY(desktopFile.ok());
    // The salary and the five payments.
    QCOMPARE(desktopFile.computed.detailCount, std::int64_t{6});
    closePreviews();

    // The same folder through the batch front end, on a date of its own.
    m_desk->host().showScreen("frmLogin");
    data::secureFile(m_desk->files());
    const auto batchTarget = home() / "batch";
    std::filesystem::create_directories(batchTarget);
    const std::string tomorrow = formatDate(addDays(today(), 1));
    // The batch run reads its password from this variable, which is removed right after so later
    // tests do not inherit it. The input stream is left empty.
    qputenv("SALVORA_PASSWORD", "Pass12");
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    // The same payments a day later repeat the desktop's file: the batch is told to write it all the same.
    const int status = cli::run({"credit", "--to", batchTarget.string(), "--date", tomorrow, "--include",
                                 "salary,epf,socso,tax,loans,eis", "--allow-duplicate"},
                                home(), in, out, err);
    qunsetenv("SALVORA_PASSWORD");
    // On failure, both output streams are printed as the reason.
    QVERIFY2(status == cli::Success, (out.str() + err.str()).c_str());
    const auto batchFile =
        crediting::verifyCreditingFile(batchTarget / ("AB12_V42_" + Fmt_Date(tomorrow) + ".DAT"), kCipherKey);
    QVERIFY(batchFile.ok());
    QCOMPARE(batchFile.computed.detailCount, std::int64_t{6});
    // Same payments on a different date, so each category's totals must equal the desktop's.
    QVERIFY(batchFile.computed.byCategory == desktopFile.computed.byCategory);
}

QTEST_MAIN(KeyedMonthTest)
#include "keyedmonth_test.moc"
