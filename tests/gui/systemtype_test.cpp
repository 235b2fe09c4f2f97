/*
 * Tests the screen that switches the system type between manual entry and payroll data. Qt Test
 * calls init before each test and cleanup after it, so each one gets a new DesktopFixture with a
 * company code and name set. openChangeType stores a source, logs in and walks from the utilities
 * menu to the change screen. After Proceed, the tests check the scripted messages in order, the
 * screen reached, row counts in both transaction tables and the stored source. Source "0" is
 * manual and "1" payroll.
 */
#include "support/DesktopFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace salvora;
using salvora::testing::DesktopFixture;

namespace {

// Compared word for word against the dialog texts, so any change in the screen's wording fails
// these tests.
const char* const kToPayrollQuestion =
    "Are you sure you want to proceed to change Salvora type to Payroll System Data?";
const char* const kToManualQuestion =
    "Are you sure you want to proceed to change Salvora type to Manual Entry Data?";

} // namespace

class SystemTypeTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void screenShowsTheSwitchOnOffer_data();
    void screenShowsTheSwitchOnOffer();
    void manualToPayrollDeletesTheRecords();
    void payrollToManualKeepsTheRecordsWithoutAmounts();
    void answeringNoChangesNothing();
    void fieldNamingTheTypeInForceChangesNothing();
    void returnLeadsToTheUtilitiesMenu();

private:
    DesktopFixture& f() { return *m_fixture; }
    // Five employees with a salary and an EPF line each, and one other EPF payment.
    void addRecords();
    void openChangeType(const char* source);
    long long count(const char* table);
    std::unique_ptr<DesktopFixture> m_fixture;
};

void SystemTypeTest::init() {
    m_fixture = std::make_unique<DesktopFixture>();
    // These values appear in the window caption, as in "Salvora - AB12 ACME TRADING [Manual]".
    f().db().runSQL("UPDATE tbl_Identity SET fld_CoCode = 'AB12', fld_CoName = 'ACME TRADING'");
}

void SystemTypeTest::cleanup() {
    m_fixture.reset();
}

void SystemTypeTest::addRecords() {
    for (int employee = 1; employee <= 5; ++employee) {
        // Accounts run "114000000001" to "114000000005"; two account types for each of five
        // employees give the ten rows the tests count.
        const auto account = "11400000000" + std::to_string(employee);
        const auto name = "EMPLOYEE " + std::to_string(employee);
        for (const char* acType : {"0", "3"})
            f().db().runSQL("INSERT INTO tbl_Transaction (fld_AcType, fld_AcBank, fld_OriAcNo, fld_EmpName, "
                            "fld_Amount1, fld_Amount2, fld_CrDate) VALUES (?, 'ORVB', ?, ?, 250000, 1100, "
                            "'28/02/2020')",
                            {std::string(acType), account, name});
    }
    // One row in the other-payment table, which a switch to payroll leaves in place (the count
    // stays 1).
    f().db().runSQL(
        "INSERT INTO tbl_TransactionOth (fld_AcType, fld_TxnAcNo, fld_Amount1, fld_PayDesc) VALUES "
        "('B', '12345678', 5000, 'FORM F')");
}

void SystemTypeTest::openChangeType(const char* source) {
    // Stored before logging in, so the session built at login carries this type.
    f().db().runSQL("UPDATE tbl_Identity SET fld_Source = ?", {std::string(source)});
    f().loginToMainMenu();
    f().click("btnMnuUtil");
    f().click("btnMnuType");
    QCOMPARE(f().current(), std::string("frmChangeType"));
}

long long SystemTypeTest::count(const char* table) {
    // The alias n is the column read back as an integer.
    return f().db().returnRS(std::string("SELECT count(*) AS n FROM ") + table).field("n").integer();
}

void SystemTypeTest::screenShowsTheSwitchOnOffer_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("caption");
    // Each row gives a source and the field, label, warning and caption expected for it; the
    // offered type is always the one not in force.
    QTest::newRow("manual")
        << "0"
        << "Manual Data Entry"
        << "Payroll System Data"
        << "[Please note that all records in System Type : Manual Data Entry will be deleted "
           "after changing to Payroll System Data.]"
        << "Salvora - AB12 ACME TRADING [Manual]";
    QTest::newRow("payroll") << "1"
                             << "Payroll System Data"
                             << "Manual Data Entry"
                             << "[Please note that amount and crediting date information in System Type : "
                                "Payroll System Data will be deleted.]"
                             << "Salvora - AB12 ACME TRADING [Auto]";
}

void SystemTypeTest::screenShowsTheSwitchOnOffer() {
    QFETCH(QString, source);
    QFETCH(QString, current);
    QFETCH(QString, offered);
    QFETCH(QString, warning);
    QFETCH(QString, caption);
    // The temporary byte array lives until the call returns, and openChangeType copies it into a
    // std::string first.
    openChangeType(source.toUtf8().constData());
    QCOMPARE(f().find<QLineEdit>("txtCurAPType")->text(), current);
    QCOMPARE(f().find<QLabel>("lblAPType")->text(), offered);
    QCOMPARE(f().find<QLabel>("lblProcNote")->text(), warning);
    QCOMPARE(f().host().windowTitle(), caption);
}

void SystemTypeTest::manualToPayrollDeletesTheRecords() {
    addRecords();
    openChangeType("0");
    // No answer is set, so the confirmation is accepted, as the success message that follows
    // shows.
    f().click("btnProceed");
    QCOMPARE(f().dialogs().texts(),
             (std::vector<std::string>{kToPayrollQuestion,
                                       "Salvora type successfully changed to 'Payroll System Data'"}));
    QCOMPARE(f().dialogs().shown().back().icon, Icon::Information);
    QCOMPARE(f().current(), std::string("frmLogin"));
    // A switch to payroll clears every employee row but keeps the other-payment row.
    QCOMPARE(count("tbl_Transaction"), 0LL);
    QCOMPARE(count("tbl_TransactionOth"), 1LL);
    QCOMPARE(f().value("SELECT fld_Source AS value FROM tbl_Identity"), std::string("1"));

    // The login screen reloaded the session: the new type is in force at the next login.
    QCOMPARE(f().host().services().session.strSVType, std::string("[Auto]"));
    // The fixture's login password still works after the switch, and the caption now ends in
    // "[Auto]".
    f().login("Pass12");
    QCOMPARE(f().host().windowTitle(), QString("Salvora - AB12 ACME TRADING [Auto]"));
}

void SystemTypeTest::payrollToManualKeepsTheRecordsWithoutAmounts() {
    addRecords();
    openChangeType("1");
    f().click("btnProceed");
    QCOMPARE(f().dialogs().texts(),
             (std::vector<std::string>{kToManualQuestion,
                                       "Salvora type successfully changed to 'Manual Entry Data'"}));
    QCOMPARE(f().current(), std::string("frmLogin"));
    // A switch to manual keeps all ten rows.
    QCOMPARE(count("tbl_Transaction"), 10LL);
    // Each `_` matches one character, so the patterns cover "EMPLOYEE 1" to "EMPLOYEE 5" with
    // their accounts; only the amounts and the crediting date are cleared.
    QCOMPARE(
        f().value("SELECT count(*) AS value FROM tbl_Transaction WHERE fld_Amount1 = 0 AND fld_Amount2 = 0 "
                  "AND fld_CrDate = '' AND fld_AcBank = 'ORVB' AND fld_EmpName LIKE 'EMPLOYEE _' AND "
                  "fld_OriAcNo LIKE '11400000000_'"),
        std::string("10"));
    QCOMPARE(f().value("SELECT fld_Amount1 AS value FROM tbl_TransactionOth"), std::string("5000"));
    QCOMPARE(f().value("SELECT fld_Source AS value FROM tbl_Identity"), std::string("0"));
}

void SystemTypeTest::answeringNoChangesNothing() {
    addRecords();
    openChangeType("0");
    // A declined confirmation shows only the question and stays on the screen with nothing
    // changed.
    f().dialogs().answer(false);
    f().click("btnProceed");
    QCOMPARE(f().dialogs().texts(), std::vector<std::string>{kToPayrollQuestion});
    QCOMPARE(f().current(), std::string("frmChangeType"));
    QCOMPARE(count("tbl_Transaction"), 10LL);
    QCOMPARE(f().value("SELECT fld_Source AS value FROM tbl_Identity"), std::string("0"));
}

void SystemTypeTest::fieldNamingTheTypeInForceChangesNothing() {
    addRecords();
    openChangeType("1");
    auto* current = f().find<QLineEdit>("txtCurAPType");
    current->clear();
    // The source stored is payroll, but the screen reads the typed field: it offers payroll, and
    // because payroll is already in force it reports no change.
    f().type("txtCurAPType", "manual");
    f().click("btnProceed");
    QCOMPARE(f().dialogs().texts(),
             (std::vector<std::string>{kToPayrollQuestion, "No Changes on the Salvora Type!"}));
    QCOMPARE(f().dialogs().shown().back().icon, Icon::Information);
    QCOMPARE(f().current(), std::string("frmChangeType"));
    QCOMPARE(count("tbl_Transaction"), 10LL);
    QCOMPARE(f().value("SELECT fld_Source AS value FROM tbl_Identity"), std::string("1"));
}

void SystemTypeTest::returnLeadsToTheUtilitiesMenu() {
    openChangeType("0");
    // Cancel returns to the utilities menu without showing any message.
    f().click("btnCancel");
    QCOMPARE(f().current(), std::string("frmUtilMenu"));
    QVERIFY(f().dialogs().shown().empty());
}

QTEST_MAIN(SystemTypeTest)
#include "systemtype_test.moc"
