/*
 * Exercises the other-payments screen from a logged-in main menu. Rows are written straight into
 * tbl_TransactionOth, the screen is opened, and its grid, paging controls, totals, amount field
 * and buttons are checked against those rows. Helpers pick a payment type and type an amount the
 * way a user would, because the combo box reacts to activation and the amount field to losing
 * focus. Saving, deleting, printing and the help note are judged by the messages the fixture
 * records and by the rows left in the database.
 */
#include "othpay/OtherHelp.h"
#include "report/ReportPreview.h"
#include "support/DesktopFixture.h"
#include "widgets/AmountEdit.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace salvora;

namespace {

// The four paging buttons, all disabled while there is nothing to page through.
const std::vector<std::string> kPageButtons = {"btnPayFstPgOth", "btnPayPvsPgOth", "btnPayNxtPgOth",
                                               "btnPayLstPgOth"};

} // namespace

class OtherMgmtTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void withoutPaymentsPrintAndPagesAreDisabled();
    void leavingTheAmountRoundsItUp_data();
    void leavingTheAmountRoundsItUp();
    void halfARinggitBecomesOneAndIsAccepted();
    void formFWithReferenceZeroIsRefused();
    void thirteenthFormFIsRefused();
    void ninePaymentsMakeTwoPages();
    void chosenLineFillsTheFieldsAndDeletes();
    void deleteAnsweredNoKeepsThePayment();
    void printOpensThePreview();
    void helpNoteDisablesTheScreenUntilOk();
    void returnShowsDataManagement();

private:
    testing::DesktopFixture& f() { return *m_f; }
    void open();
    void addPayments(const std::string& type, int count);
    void chooseType(const QString& description);
    void typeAmount(const QString& keys);
    // The amount as it reads, without the blank positions of its mask.
    QString amountShown() {
        return f().find<gui::AmountEdit>("txtAmount1Oth")->displayText().remove(QRegularExpression("^[ ,]+"));
    }
    bool enabled(const char* name) { return f().find<QWidget>(name)->isEnabled(); }
    std::vector<std::string> texts() { return f().dialogs().texts(); }

    std::unique_ptr<testing::DesktopFixture> m_f;
};

void OtherMgmtTest::init() {
    m_f = std::make_unique<testing::DesktopFixture>();
    f().db().runSQL(
        "UPDATE tbl_Identity SET fld_CoCode = 'AB12', fld_CoName = 'ACME TRADING', fld_Source = '0'");
    // Every test starts from the main menu of a company whose code and name make up the caption
    // checked below.
    f().loginToMainMenu();
}

void OtherMgmtTest::cleanup() {
    m_f.reset();
}

void OtherMgmtTest::open() {
    // Goes straight to the screen instead of clicking through the data management menu.
    f().host().showScreen("frmOtherMgmt");
    QCOMPARE(f().current(), std::string("frmOtherMgmt"));
    // Clears messages raised before the screen was shown, so each test sees only those its own
    // steps raise.
    f().dialogs().clear();
}

// Row i gets account 500 + i and an amount of 10 + i ringgit. Nine rows therefore hold accounts
// 500 to 508 and total 10 + 11 + ... + 18 = 126 ringgit.
void OtherMgmtTest::addPayments(const std::string& type, int count) {
    for (int i = 0; i < count; ++i)
        f().db().runSQL("INSERT INTO tbl_TransactionOth (fld_AcType, fld_TxnAcNo, fld_Amount1, fld_PayDesc) "
                        "VALUES (?, ?, ?, 'EPF - LATE PAYMENT')",
                        {type, std::to_string(500 + i), Money::fromRinggit(10 + i)});
}

void OtherMgmtTest::chooseType(const QString& description) {
    auto* types = f().find<QComboBox>("dcPayTypeOth");
    const int index = types->findText(description);
    QVERIFY(index >= 0);
    types->setCurrentIndex(index);
    // QComboBox::setCurrentIndex does not emit activated, which only follows user interaction, so
    // the signal is raised by hand to run the screen's handler.
    emit types->activated(index);
}

void OtherMgmtTest::typeAmount(const QString& keys) {
    auto* amount = f().find<gui::AmountEdit>("txtAmount1Oth");
    amount->setFocus();
    // Selecting all first makes the typed keys replace any earlier amount.
    amount->selectAll();
    QTest::keyClicks(amount, keys);
    // Moving focus to the reference field leaves the amount field, which is when the rounding
    // takes place.
    f().find<QLineEdit>("txtPayAcNoOth")->setFocus();
}

void OtherMgmtTest::withoutPaymentsPrintAndPagesAreDisabled() {
    open();
    QCOMPARE(f().host().windowTitle(), QString("Salvora - AB12 ACME TRADING [Manual]"));
    for (const auto& name : kPageButtons)
        QVERIFY2(!enabled(name.c_str()), name.c_str());
    QVERIFY(!enabled("btnPayCancelOth"));
    QVERIFY(!enabled("btnPayDelOth"));
    QVERIFY(!enabled("btnOthPay"));
    // With no payments the page box shows 0 and the count reads "of 0", not page 1.
    QCOMPARE(f().find<QLineEdit>("txtGoPayPageOth")->text(), QString("0"));
    QCOMPARE(f().find<QLabel>("lblPayTotPgOth")->text(), QString("of 0"));
    QCOMPARE(f().find<QLineEdit>("txtTotRecOth")->text(), QString("0"));
    QCOMPARE(f().find<QLineEdit>("txtTotAmtOth")->text(), QString("RM "));
    auto* types = f().find<QComboBox>("dcPayTypeOth");
    // The type list holds four entries, with none chosen at first.
    QCOMPARE(types->count(), 4);
    QCOMPARE(types->itemText(0), QString("EPF - DIVIDEND LOSS"));
    QCOMPARE(types->currentIndex(), -1);
    QVERIFY(texts().empty());
}

void OtherMgmtTest::leavingTheAmountRoundsItUp_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("sen round up") << "150.20"
                                  << "151.00";
    QTest::newRow("whole ringgit stay") << "150.00"
                                        << "150.00";
    QTest::newRow("half a ringgit") << "0.50"
                                    << "1.00";
    QTest::newRow("into eight ringgit digits") << "9999999.50"
                                               << "10,000,000.00";
}

void OtherMgmtTest::leavingTheAmountRoundsItUp() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    open();
    chooseType("EPF - LATE PAYMENT");
    typeAmount(typed);
    QCOMPARE(amountShown(), shown);
}

void OtherMgmtTest::halfARinggitBecomesOneAndIsAccepted() {
    open();
    chooseType("EPF - LATE PAYMENT");
    f().type("txtPayAcNoOth", "77");
    typeAmount("0.50");
    f().click("btnPaySaveOth");
    QCOMPARE(texts(), std::vector<std::string>{"Record successfully saved!"});
    // The stored amount is in sen, so the rounded 1.00 ringgit is kept as 100, and the chosen type
    // is stored as its code C.
    QCOMPARE(f().value("SELECT fld_Amount1 AS value FROM tbl_TransactionOth"), std::string("100"));
    QCOMPARE(f().value("SELECT fld_AcType AS value FROM tbl_TransactionOth"), std::string("C"));
    QCOMPARE(f().find<QLineEdit>("txtTotAmtOth")->text(), QString("RM 1.00"));
    // A successful save empties the reference field for the next entry.
    QCOMPARE(f().find<QLineEdit>("txtPayAcNoOth")->text(), QString());
}

void OtherMgmtTest::formFWithReferenceZeroIsRefused() {
    open();
    chooseType("EPF - FORM F");
    // Reference 0 is refused for Form F: a critical message is shown, focus returns to the type
    // list, and nothing is stored.
    f().type("txtPayAcNoOth", "0");
    typeAmount("25");
    f().click("btnPaySaveOth");
    QCOMPARE(texts(), std::vector<std::string>{"Incomplete details. Please refer to ? for assistance."});
    QCOMPARE(f().dialogs().shown()[0].icon, Icon::Critical);
    QCOMPARE(f().focused(), QString("dcPayTypeOth"));
    QCOMPARE(f().value("SELECT count(*) AS value FROM tbl_TransactionOth"), std::string("0"));

    f().dialogs().clear();
    // The same reference 0 saves for dividend loss, so the refusal belongs to Form F alone.
    chooseType("EPF - DIVIDEND LOSS");
    f().type("txtPayAcNoOth", "0");
    typeAmount("25");
    f().click("btnPaySaveOth");
    QCOMPARE(texts(), std::vector<std::string>{"Record successfully saved!"});
}

void OtherMgmtTest::thirteenthFormFIsRefused() {
    // Twelve rows of type B already fill the Form F limit, so a thirteenth save is refused and the
    // count stays at twelve.
    addPayments("B", 12);
    open();
    chooseType("EPF - FORM F");
    f().type("txtPayAcNoOth", "13");
    typeAmount("25");
    f().click("btnPaySaveOth");
    QCOMPARE(texts(), std::vector<std::string>{"Number of payments exceed the maximum limit"});
    QCOMPARE(f().value("SELECT count(*) AS value FROM tbl_TransactionOth"), std::string("12"));
}

void OtherMgmtTest::ninePaymentsMakeTwoPages() {
    addPayments("C", 9);
    open();
    auto* grid = f().find<QTableWidget>("gridPaymentsOth");
    // Eight rows fit on a page, so nine payments make two pages. Column 0 numbers the rows, and
    // column 2 shows 10.00 for account 500.
    QCOMPARE(grid->rowCount(), 8);
    QVERIFY(grid->isColumnHidden(4));
    QCOMPARE(grid->item(0, 0)->text(), QString("1"));
    QCOMPARE(grid->item(0, 2)->text(), QString("10.00"));
    QCOMPARE(grid->item(0, 3)->text(), QString("EPF - LATE PAYMENT"));
    QCOMPARE(f().find<QLineEdit>("txtGoPayPageOth")->text(), QString("1"));
    QCOMPARE(f().find<QLabel>("lblPayTotPgOth")->text(), QString("of 2"));
    QVERIFY(!enabled("btnPayFstPgOth"));
    QVERIFY(!enabled("btnPayPvsPgOth"));
    QVERIFY(enabled("btnPayNxtPgOth"));
    QVERIFY(enabled("btnPayLstPgOth"));
    QVERIFY(enabled("btnPayCancelOth"));
    QCOMPARE(f().find<QLineEdit>("txtTotRecOth")->text(), QString("9"));
    // The total is the sum of 10 to 18 ringgit, RM 126.00.
    QCOMPARE(f().find<QLineEdit>("txtTotAmtOth")->text(), QString("RM 126.00"));

    f().click("btnPayNxtPgOth");
    // The second page holds the ninth row alone; there the last-page button goes off and the
    // first-page button comes on.
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->item(0, 0)->text(), QString("9"));
    QVERIFY(!enabled("btnPayLstPgOth"));
    QVERIFY(enabled("btnPayFstPgOth"));

    auto* page = f().find<QLineEdit>("txtGoPayPageOth");
    page->setFocus();
    page->selectAll();
    // Page 0 is out of range, so Return puts the screen back on page 1 with its eight rows.
    QTest::keyClicks(page, "0");
    QTest::keyClick(page, Qt::Key_Return);
    QCOMPARE(grid->rowCount(), 8);
    QCOMPARE(page->text(), QString("1"));
}

void OtherMgmtTest::chosenLineFillsTheFieldsAndDeletes() {
    addPayments("C", 3);
    open();
    auto* grid = f().find<QTableWidget>("gridPaymentsOth");
    // Calling the signal directly runs the grid's click handler without a mouse event; row 1 is
    // account 501 with 11 ringgit.
    grid->cellClicked(1, 0);
    QCOMPARE(f().find<QComboBox>("dcPayTypeOth")->currentText(), QString("EPF - LATE PAYMENT"));
    QCOMPARE(f().find<QLineEdit>("txtPayAcNoOth")->text(), QString("501"));
    QCOMPARE(amountShown(), QString("11.00"));
    // While a chosen payment is shown, save is off and delete is on. After the delete they swap
    // back and the type list is cleared.
    QVERIFY(!enabled("btnPaySaveOth"));
    QVERIFY(enabled("btnPayDelOth"));

    f().click("btnPayDelOth");
    // The confirmation question comes first, then the result message.
    QCOMPARE(texts(), (std::vector<std::string>{"Are you sure you want to delete this payment record?",
                                                "Record successfully deleted!"}));
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(f().value("SELECT count(*) AS value FROM tbl_TransactionOth WHERE fld_TxnAcNo = '501'"),
             std::string("0"));
    QVERIFY(enabled("btnPaySaveOth"));
    QVERIFY(!enabled("btnPayDelOth"));
    QCOMPARE(f().find<QComboBox>("dcPayTypeOth")->currentIndex(), -1);
}

void OtherMgmtTest::deleteAnsweredNoKeepsThePayment() {
    addPayments("D", 1);
    open();
    f().find<QTableWidget>("gridPaymentsOth")->cellClicked(0, 1);
    // The delete question will be answered No, so the row must stay.
    f().dialogs().answer(false);
    f().click("btnPayDelOth");
    QCOMPARE(texts(), (std::vector<std::string>{"Are you sure you want to delete this payment record?",
                                                "Record not deleted!"}));
    QCOMPARE(f().value("SELECT count(*) AS value FROM tbl_TransactionOth"), std::string("1"));
}

void OtherMgmtTest::printOpensThePreview() {
    addPayments("E", 2);
    open();
    // Clicking btnPayCancelOth must open exactly one visible one-page preview and raise no
    // message.
    f().click("btnPayCancelOth");
    const auto previews = f().screen()->findChildren<gui::ReportPreview*>();
    QCOMPARE(previews.size(), 1);
    QVERIFY(previews[0]->isVisible());
    QCOMPARE(previews[0]->pageCount(), 1);
    QVERIFY(texts().empty());
    // Printing writes one row to tbl_RptOth per payment.
    QCOMPARE(f().value("SELECT count(*) AS value FROM tbl_RptOth"), std::string("2"));
}

void OtherMgmtTest::helpNoteDisablesTheScreenUntilOk() {
    open();
    f().click("btnPayHelpOth");
    // The screen stays disabled while the note is open.
    QVERIFY(!f().screen()->isEnabled());
    auto* note = f().host().findChild<QDialog*>("frmMsgOth");
    QVERIFY(note);
    QVERIFY(note->isVisible());
    QCOMPARE(note->windowTitle(), QString("Salvora System"));
    QStringList lines;
    for (auto* label : note->findChildren<QLabel*>())
        lines << label->text();
    // The note shows three labels, in this order, carrying the texts from OtherHelp.
    QCOMPARE(lines, (QStringList{othpay::kHelpHeading, othpay::kHelpFormF, othpay::kHelpNoReference}));
    QTest::mouseClick(note->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    // Flushes pending deferred deletions, so a note removed with deleteLater is destroyed before
    // findChild looks for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(f().screen()->isEnabled());
    QVERIFY(!f().host().findChild<QDialog*>("frmMsgOth"));
}

void OtherMgmtTest::returnShowsDataManagement() {
    open();
    f().click("btnPayReturnOth");
    QCOMPARE(f().current(), std::string("frmDataMgmt"));
}

QTEST_MAIN(OtherMgmtTest)
#include "othermgmt_test.moc"
