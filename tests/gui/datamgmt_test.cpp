/*
 * Drives the data management screen through a desktop fixture. Each slot gets a new fixture in
 * init, seeds tbl_Transaction with addRow and opens the screen with open, which fills the session
 * first. The slots then click and type by object name and check titles, which frames show, focus,
 * grid cells, row counts and the texts the scripted dialogs collected. messages() drains those
 * texts, so each check sees only what the steps since the last call produced. The slots cover
 * adding and correcting employees, payments, deletion, paging, printing, field help, navigation,
 * and the upload panel with its folder walk and file check.
 */
#include "entry/CheckDialog.h"
#include "entry/EntryMessages.h"
#include "entry/FieldHelpBox.h"
#include "rules/Date.h"
#include "support/DesktopFixture.h"
#include "support/PdfText.h"
#include "widgets/AmountEdit.h"
#include "widgets/DriveList.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace salvora;
using namespace salvora::gui;

namespace {

// Typed into the account field, it reads back as 123-012-345678-3 with a deposit description.
constexpr const char* kAli = "1230123456783"; // a valid deposit account of the issuing bank

} // namespace

// Each slot works on a fixture of its own, made in init and dropped in cleanup.
class DataMgmtTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newEmployeeWithEpfAndZeroIcIsForcedToCorrectIt();
    void existingEmployeeWithEpfAndZeroIcIsForcedToCorrectIt();
    void deleteRemovesTheEmployeeOrKeepsItOnNo();
    void returnAsksOnlyWhenTheEmployeeWasEdited();
    void paymentGridAfterASave();
    void paymentWriteFailureNamesItsRoutine();
    void currentRecordOnPageTwoIsHighlighted();
    void doubleClickOnSubtotalOrEmptyListDoesNothing();
    void pageTextThatIsNoNumberKeepsTheDisplay();
    void printShowsTheListingsThatHaveLines();
    void fieldHelpDisablesTheScreenUntilClosed();
    void navigationBarLeavesForOtherScreens();
    void uploadPanelRefusesManualDataEntry();
    void uploadThroughThePanel();
    void uploadDriveWithoutMediumIsRefused();
    void uploadFolderRemovedGoesBackToTheSystemDrive();
    void checkFileListsEveryProblemAndStoresNothing();

private:
    // Source "0" is manual entry; the upload slots open with "1".
    void open(const std::string& source = "0");
    // The defaults give a valid identity number and make the payee account the employee's own.
    void addRow(const std::string& type, const std::string& bank, const std::string& acNo,
                const std::string& name, std::int64_t amount1Sen, const std::string& idNo = "810101145515",
                const std::string& txnAcNo = {}, const std::string& recStatus = {}) const;
    // The condition is pasted into the query as it stands, so quotes inside literals must be
    // doubled, as in 'O''BRIEN'.
    long long rowCount(const std::string& where = "1 = 1") const;
    // Walks the upload panel's folder list down to the folder, one click per folder.
    // Walks the folder list down to folder, one click per folder; false when a step is not listed.
    bool chooseFolder(const QString& folder) const;

    // Looks widgets up by object name through the fixture.
    template <typename T = QWidget> T* find(const char* name) const { return m_desk->find<T>(name); }
    void click(const char* name) const { m_desk->click(name); }
    // Replaces the field's text as typed keys.
    void type(const char* name, const QString& text) const;
    // isVisible is true only when the widget and all its ancestors show, so a frame inside a
    // hidden panel counts as not shown.
    bool shown(const char* name) const { return find(name)->isVisible(); }
    QString cell(const char* grid, int row, int column) const;
    QString title() const { return find<QLabel>("lblPgTitle")->text(); }
    QString focused() const { return m_desk->focused(); }
    ScriptedDialogs& dialogs() const { return m_desk->dialogs(); }
    // Draining the collected texts means each check sees only the messages since the previous
    // call.
    std::vector<std::string> messages() const {
        auto texts = dialogs().texts();
        dialogs().clear();
        return texts;
    }

    // doubleClickOnSubtotalOrEmptyListDoesNothing resets and rebuilds it within one slot to start
    // over.
    std::unique_ptr<testing::DesktopFixture> m_desk;
};

void DataMgmtTest::init() {
    m_desk = std::make_unique<testing::DesktopFixture>();
}

void DataMgmtTest::cleanup() {
    m_desk.reset();
}

// The screen as the main menu opens it, over the session values of a logged-in company.
void DataMgmtTest::open(const std::string& source) {
    // The session must be filled before showScreen; the window title is built from code, name and
    // entry type.
    auto& session = m_desk->host().services().session;
    session.strCoCode = "AB12";
    session.strCoName = "ACME TRADING";
    session.strSource = source;
    // The bracketed type ends the window title.
    session.strSVType = source == "0" ? "[Manual]" : "[Auto]";
    session.strCurDate = formatDate(today());
    m_desk->host().showScreen("frmDataMgmt");
    m_desk->host().show();
    m_desk->host().activateWindow();
    // Key clicks and focus checks need the window to be active.
    QVERIFY(QTest::qWaitForWindowActive(&m_desk->host()));
}

void DataMgmtTest::addRow(const std::string& type, const std::string& bank, const std::string& acNo,
                          const std::string& name, std::int64_t amount1Sen, const std::string& idNo,
                          const std::string& txnAcNo, const std::string& recStatus) const {
    // fld_AcNo gets five leading zeros, and the payee account defaults to the employee's account.
    // Salary rows ("0") leave fld_Amount2 null, while every other type gets 1.00 there. A
    // recStatus of "A" marks the current record, which currentRecordOnPageTwoIsHighlighted relies
    // on.
    m_desk->db().runSQL(
        "INSERT INTO tbl_Transaction(fld_AcType, fld_AcBank, fld_OriAcNo, fld_AcNo, fld_TxnAcNo, fld_EmpNo, "
        "fld_EmpName, fld_ICInd, fld_IDNo, fld_CountryCode, fld_MStatus, fld_WifeCode, fld_Amount1, "
        "fld_Amount2, "
        "fld_RecStatus) VALUES (?, ?, ?, ?, ?, '0000000000', ?, '0', ?, 'MY', '0', '0', ?, ?, ?)",
        {type, bank, acNo, "00000" + acNo, txnAcNo.empty() ? acNo : txnAcNo, name, idNo,
         Money::fromSen(amount1Sen), type == "0" ? data::Value(nullptr) : data::Value(Money::fromSen(100)),
         recStatus});
}

long long DataMgmtTest::rowCount(const std::string& where) const {
    return m_desk->db()
        .returnRS("SELECT count(*) AS n FROM tbl_Transaction WHERE " + where)
        .field("n")
        .integer();
}

// Tab focus plus select-all makes the typed keys replace the old text. Real key events let the
// field format its input, for example upper-casing a name or adding dashes to an account.
void DataMgmtTest::type(const char* name, const QString& text) const {
    auto* field = find<QLineEdit>(name);
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClicks(field, text);
}

// A cell without an item reads as empty.
QString DataMgmtTest::cell(const char* grid, int row, int column) const {
    const auto* item = find<QTableWidget>(grid)->item(row, column);
    return item ? item->text() : QString();
}

// A new employee with an EPF row and a zero identity card must be given a number before leaving.
void DataMgmtTest::newEmployeeWithEpfAndZeroIcIsForcedToCorrectIt() {
    open();
    QCOMPARE(m_desk->host().windowTitle(), QString("Salvora - AB12 ACME TRADING [Manual]"));
    QCOMPARE(title(), QString("  Data Management - View Record"));
    // The list is already showing, so View is off.
    QVERIFY(!find<QPushButton>("btnViewRec")->isEnabled());

    click("btnAddRec");
    QCOMPARE(title(), QString("  Data Management - Add Record"));
    QVERIFY(shown("frameDetail2") && !shown("frameDetail1"));
    // Adding turns navigation off until the employee is saved or dropped.
    QVERIFY(!find("frameNav")->isEnabled());
    QVERIFY(shown("btnAddSave") && !shown("btnUpdSave") && !shown("btnDeleteRec"));
    QCOMPARE(focused(), QString("txtEmpName"));

    // The lower-case name, account and amount come back formatted, and the identity number starts
    // as twelve zeros.
    type("txtEmpName", "o'brien");
    type("txtAcNo", kAli);
    type("txtSalaryAmt", "1234.5");
    QCOMPARE(find<QLineEdit>("txtEmpName")->text(), QString("O'BRIEN"));
    QCOMPARE(find<QLineEdit>("txtAcNo")->text(), QString("123-012-345678-3"));
    QCOMPARE(find<QLabel>("lblAcDesc")->text(), QString("Orvane Deposit A/C"));
    QCOMPARE(find<QLineEdit>("txtICNo")->text(), QString("000000000000"));

    // Saving a new employee moves straight to the payment frame, with the name carried over.
    click("btnAddSave");
    QCOMPARE(messages(), std::vector<std::string>{"Record successfully saved!"});
    QVERIFY(shown("frameDetail5") && !shown("frameDetail2"));
    QCOMPARE(focused(), QString("txtPayAcNo"));
    QCOMPARE(find<QLineEdit>("txtPayName")->text(), QString("O'BRIEN"));
    QVERIFY(!shown("btnPayDel"));
    // 1234.5 is stored as 123450 sen.
    QCOMPARE(rowCount("fld_AcType = '0' AND fld_EmpName = 'O''BRIEN' AND fld_Amount1 = 123450"), 1);

    // An EPF payment, the pay type the grid later shows as code "3".
    type("txtPayAcNo", "15165313");
    type("txtAmount1", "100.10");
    type("txtAmount2", "130");
    click("btnPaySave");
    QCOMPARE(messages(), std::vector<std::string>{"Record successfully saved!"});
    QVERIFY(shown("btnPayDel"));

    // Leaving payments with an EPF row and a zero identity number forces the correction. Account
    // and bank are locked, Add Cancel is off, and focus lands on the identity number.
    click("btnPayCancel");
    QVERIFY(shown("frameDetail2") && !shown("frameDetail5"));
    QVERIFY(shown("btnUpdSave") && !shown("btnAddSave") && !shown("btnDeleteRec"));
    QVERIFY(!find<QPushButton>("btnAddCancel")->isEnabled());
    QVERIFY(!find("frameNav")->isEnabled());
    QVERIFY(find<QLineEdit>("txtAcNo")->isReadOnly());
    QVERIFY(!find("dcBank")->isEnabled());
    QCOMPARE(find<QLineEdit>("txtAcNo")->text(), QString("123-012-345678-3"));
    QCOMPARE(focused(), QString("txtICNo"));

    // Saving with the zero number is refused and focus stays put.
    click("btnUpdSave");
    QCOMPARE(messages(), std::vector<std::string>{"Invalid Identification No!"});
    QCOMPARE(focused(), QString("txtICNo"));
    QVERIFY(shown("frameDetail2"));

    type("txtICNo", "810101145515");
    click("btnUpdSave");
    QCOMPARE(messages(), std::vector<std::string>{"Record successfully updated!"});
    QVERIFY(shown("frameDetail1") && !shown("frameDetail2"));
    QVERIFY(find("frameNav")->isEnabled());
    QVERIFY(!find<QPushButton>("btnViewRec")->isEnabled());
    QVERIFY(find<QPushButton>("btnAddRec")->isEnabled());
    QCOMPARE(cell("gridDetails", 0, 1), QString("O'BRIEN"));
    // The typed 100.10 is held as 101.00 (see paymentGridAfterASave), so the column shows 101.00 +
    // 130.00 = 231.00.
    QCOMPARE(cell("gridDetails", 0, 4), QString("231.00"));
    // Both rows of the employee, salary and EPF, got the new number.
    QCOMPARE(rowCount("fld_IDNo = '810101145515'"), 2);
}

// The same for an employee already on the list: the correction returns to the update choice.
void DataMgmtTest::existingEmployeeWithEpfAndZeroIcIsForcedToCorrectIt() {
    // A salary row and an EPF row, both with twelve-zero identity numbers.
    addRow("0", "ORVB", kAli, "ALI", 300000, "000000000000");
    addRow("3", "ORVB", kAli, "ALI", 33000, "000000000000", "15165313");
    open();

    // Emitting the signal runs the screen's handler without a mouse.
    find<QTableWidget>("gridDetails")->cellDoubleClicked(0, 1);
    QCOMPARE(title(), QString("  Data Management - View Record - Edit Record"));
    QVERIFY(shown("frameDetail4") && !shown("frameDetail1"));
    QCOMPARE(find<QLineEdit>("txtLockName")->text(), QString("ALI"));

    click("btnUpdPayment");
    QVERIFY(shown("frameDetail5"));
    QCOMPARE(cell("gridPayments", 0, 1), QString("15165313"));
    QCOMPARE(find<QLineEdit>("txtPayAcNo")->text(), QString("15165313"));

    // The same forced correction as for a new employee.
    click("btnPayCancel");
    QVERIFY(shown("frameDetail2"));
    QVERIFY(shown("btnUpdSave") && !shown("btnAddSave"));
    QVERIFY(!find<QPushButton>("btnAddCancel")->isEnabled());
    QCOMPARE(focused(), QString("txtICNo"));

    type("txtICNo", "810101145515");
    click("btnUpdSave");
    QCOMPARE(messages(), std::vector<std::string>{"Record successfully updated!"});
    // The correction returns to the update choice, frameDetail4, with navigation still off.
    QVERIFY(shown("frameDetail4") && !shown("frameDetail2"));
    QCOMPARE(find<QLineEdit>("txtLockIDNo")->text(), QString("810101145515"));
    QVERIFY(!find("frameNav")->isEnabled());

    // Updating the salary shows the detail over the choice, with Delete and a working Cancel.
    click("btnUpdSalary");
    QVERIFY(shown("frameDetail2") && shown("frameDetail4"));
    QVERIFY(shown("btnUpdSave") && shown("btnDeleteRec") && !shown("btnAddSave"));
    QVERIFY(find<QPushButton>("btnAddCancel")->isEnabled());
    QCOMPARE(focused(), QString("txtEmpName"));
    click("btnAddCancel");
    QVERIFY(shown("frameDetail4") && !shown("frameDetail2"));

    // Cancelling the choice returns to the list and turns navigation back on.
    click("btnUpdCancel");
    QVERIFY(shown("frameDetail1"));
    QVERIFY(find("frameNav")->isEnabled());
    QVERIFY(dialogs().shown().empty());
}

void DataMgmtTest::deleteRemovesTheEmployeeOrKeepsItOnNo() {
    // A salary row and an EPF row for one employee, plus a second employee.
    addRow("0", "ORVB", kAli, "ALI", 300000);
    addRow("3", "ORVB", kAli, "ALI", 33000, "810101145515", "15165313");
    addRow("0", "ORVB", "4562123456787", "BALA", 100000);
    open();

    find<QTableWidget>("gridDetails")->cellDoubleClicked(0, 1);
    click("btnUpdSalary");
    // The answer is scripted before the click that asks the question.
    dialogs().answer(false);
    click("btnDeleteRec");
    QCOMPARE(messages(), (std::vector<std::string>{"Are you sure you want to delete this record?",
                                                   "Record not deleted!"}));
    QVERIFY(shown("frameDetail1"));
    // No returns to the list with all three rows kept.
    QCOMPARE(rowCount(), 3);

    find<QTableWidget>("gridDetails")->cellDoubleClicked(0, 1);
    click("btnUpdSalary");
    dialogs().answer(true);
    click("btnDeleteRec");
    QCOMPARE(messages(), (std::vector<std::string>{"Are you sure you want to delete this record?",
                                                   "Record successfully deleted!"}));
    QVERIFY(shown("frameDetail1") && !shown("frameDetail2") && !shown("frameDetail4"));
    QVERIFY(find("frameNav")->isEnabled());
    // Yes deletes both rows of the employee; the grid keeps the other employee and the subtotal
    // line.
    QCOMPARE(rowCount(), 1);
    QCOMPARE(find<QTableWidget>("gridDetails")->rowCount(), 2);
    QCOMPARE(cell("gridDetails", 0, 1), QString("BALA"));
    QCOMPARE(find<QLineEdit>("txtTotRec")->text(), QString("1"));
}

void DataMgmtTest::returnAsksOnlyWhenTheEmployeeWasEdited() {
    addRow("0", "ORVB", kAli, "ALI", 300000);
    open();
    // Enter on a line of the list opens it, as a double click does.
    auto* list = find<QTableWidget>("gridDetails");
    list->setFocus(Qt::TabFocusReason);
    list->setCurrentCell(0, 1);
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(shown("frameDetail4"));
    click("btnUpdSalary");
    click("btnAddCancel");
    QVERIFY2(messages().empty(), "nothing changed, nothing asked");
    QVERIFY(shown("frameDetail4"));

    click("btnUpdSalary");
    type("txtSalaryAmt", "3500");
    // No to the discard question.
    dialogs().answer(false);
    click("btnAddCancel");
    QCOMPARE(messages(), std::vector<std::string>{entry::msg::kAskDiscardChanges});
    // The question is also recorded as destructive.
    QCOMPARE(dialogs().destructive(), std::vector<std::string>{entry::msg::kAskDiscardChanges});
    QVERIFY2(shown("frameDetail2"), "No keeps the edit on the screen");
    QCOMPARE(find<AmountEdit>("txtSalaryAmt")->value(), Money::fromRinggit(3500));

    dialogs().answer(true);
    click("btnAddCancel");
    QCOMPARE(messages(), std::vector<std::string>{entry::msg::kAskDiscardChanges});
    QVERIFY(shown("frameDetail4"));
    // Yes discards the edit, so the database still holds 300000 sen.
    QCOMPARE(m_desk->value("SELECT fld_Amount1 AS value FROM tbl_Transaction"), std::string("300000"));
}

void DataMgmtTest::paymentGridAfterASave() {
    addRow("0", "ORVB", kAli, "ALI", 300000);
    open();
    find<QTableWidget>("gridDetails")->cellDoubleClicked(0, 1);
    click("btnUpdPayment");
    QCOMPARE(find<QTableWidget>("gridPayments")->rowCount(), 0);
    // An empty payment list shows page 0.
    QCOMPARE(find<QLineEdit>("txtGoPayPage")->text(), QString("0"));

    type("txtPayAcNo", "15165313");
    type("txtAmount1", "100.10");
    type("txtAmount2", "130");
    // The typed 100.10 is held as 10100 sen, that is 101.00.
    QCOMPARE(find<AmountEdit>("txtAmount1")->value(), Money::fromSen(10100));
    click("btnPaySave");

    auto* payType = find<QComboBox>("dcPayType");
    payType->setCurrentIndex(payType->findData("5"));
    // setCurrentIndex does not emit activated, so it is emitted by hand to run the screen's
    // handler, which relabels the fields and moves focus.
    payType->activated(payType->currentIndex());
    QCOMPARE(find<QLabel>("lblPayNo")->text(), QString("Income Tax No : "));
    QCOMPARE(find<QLabel>("lblAmount1")->text(), QString("PCB Amount : "));
    QCOMPARE(focused(), QString("txtPayAcNo"));
    type("txtPayAcNo", "12345678010");
    type("txtAmount1", "200");
    // Leaving the field formats it. The eleven digits 12345678010 become the first ten padded with
    // four zeros, 00001234567801, followed by the last digit in brackets.
    find("txtAmount2")->setFocus(Qt::TabFocusReason);
    QCOMPARE(find<QLineEdit>("txtPayAcNo")->text(), QString("00001234567801(0)"));
    click("btnPaySave");
    QCOMPARE(messages(),
             (std::vector<std::string>{"Record successfully saved!", "Record successfully saved!"}));

    // The hidden sixth column holds the pay type code.
    const QStringList expected[] = {{"1", "15165313", "101.00", "130.00", "EPF", "3"},
                                    {"2", "00001234567801(0)", "200.00", "0.00", "INCOME TAX", "5"}};
    auto* grid = find<QTableWidget>("gridPayments");
    QCOMPARE(grid->rowCount(), 2);
    QVERIFY(grid->isColumnHidden(5));
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 6; ++column)
            QCOMPARE(cell("gridPayments", row, column), expected[row][column]);
    QVERIFY(grid->item(0, 2)->textAlignment() & Qt::AlignRight);
    // After saving, the first row is selected and its values fill the fields.
    QCOMPARE(grid->selectionModel()->selectedRows().value(0).row(), 0);
    QCOMPARE(find<QLineEdit>("txtGoPayPage")->text(), QString("1"));
    QCOMPARE(find<QLabel>("lblTotPayPg")->text(), QString("of 1"));
    QCOMPARE(payType->currentData().toString(), QString("3"));
    QCOMPARE(find<QLineEdit>("txtPayAcNo")->text(), QString("15165313"));

    // Clicking a row loads that payment into the fields.
    grid->cellClicked(1, 1);
    QCOMPARE(payType->currentData().toString(), QString("5"));
    QCOMPARE(find<QLineEdit>("txtPayAcNo")->text(), QString("00001234567801(0)"));
    QCOMPARE(find<AmountEdit>("txtAmount1")->value(), Money::fromSen(20000));
}

// A database failure while a payment is written is shown once, behind the routine that wrote it.
void DataMgmtTest::paymentWriteFailureNamesItsRoutine() {
    addRow("0", "ORVB", kAli, "ALI", 300000);
    open();
    find<QTableWidget>("gridDetails")->cellDoubleClicked(0, 1);
    click("btnUpdPayment");
    // The trigger aborts every insert into tbl_Transaction, so the payment write fails.
    m_desk->db().runSQL("CREATE TRIGGER refuse BEFORE INSERT ON tbl_Transaction "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    type("txtPayAcNo", "15165313");
    type("txtAmount1", "100");
    type("txtAmount2", "130");
    click("btnPaySave");
    const auto texts = messages();
    // Exactly one message, naming SavePayment; nothing is stored or listed.
    QCOMPARE(texts.size(), std::size_t(1));
    QVERIFY2(QString::fromStdString(texts[0]).startsWith("Error frmDataMgmt-function SavePayment: "),
             texts[0].c_str());
    QCOMPARE(rowCount("fld_AcType = '3'"), 0LL);
    QCOMPARE(find<QTableWidget>("gridPayments")->rowCount(), 0);
    QVERIFY(shown("frameDetail5"));
}

// Fifteen employees, the current record is the fifteenth in name order.
void DataMgmtTest::currentRecordOnPageTwoIsHighlighted() {
    // Accounts end in 101 to 115 and names run EMPLOYEE 101 to 115; only the fifteenth has status
    // "A".
    for (int i = 1; i <= 15; ++i)
        addRow("0", "MBBE", "5140000000" + QString::number(100 + i).toStdString(),
               "EMPLOYEE " + QString::number(100 + i).toStdString(), 100000, "810101145515", {},
               i == 15 ? "A" : "");
    open();
    auto* grid = find<QTableWidget>("gridDetails");
    const auto highlighted = [grid] { return grid->selectionModel()->selectedRows().value(0).row(); };
    // The list opens on the page that holds the current record.
    QCOMPARE(find<QLineEdit>("txtGoPage")->text(), QString("2"));
    QCOMPARE(find<QLabel>("lblTotPage")->text(), QString("of 2"));
    // Ten employees fit on a page, plus a subtotal line. Page two holds five employees and their
    // subtotal, 5 × 1,000.00 = 5,000.00.
    QCOMPARE(grid->rowCount(), 6);
    QCOMPARE(cell("gridDetails", 4, 1), QString("EMPLOYEE 115"));
    QCOMPARE(highlighted(), 4);
    QCOMPARE(cell("gridDetails", 5, 2), QString("Subtotal "));
    QCOMPARE(cell("gridDetails", 5, 3), QString("5,000.00"));
    // First is on and Next is off on the last page.
    QVERIFY(find<QPushButton>("btnFstPage")->isEnabled() && !find<QPushButton>("btnNxtPage")->isEnabled());

    click("btnFstPage");
    QCOMPARE(grid->rowCount(), 11);
    QCOMPARE(highlighted(), 0);
    QCOMPARE(find<QLineEdit>("txtTotRec")->text(), QString("15"));
    // The totals cover all rows: 15 × 1,000.00 = 15,000.00.
    QCOMPARE(find<QLineEdit>("txtTotSalary")->text(), QString("RM 15,000.00"));
    click("btnNxtPage");
    // Coming back to page two highlights the current record again.
    QCOMPARE(highlighted(), 4);
    QVERIFY(dialogs().shown().empty());
}

void DataMgmtTest::doubleClickOnSubtotalOrEmptyListDoesNothing() {
    open();
    auto* grid = find<QTableWidget>("gridDetails");
    // An empty list shows page 0 of 0 and RM 0.00; Print is off while Search stays on.
    QCOMPARE(grid->rowCount(), 0);
    QCOMPARE(find<QLineEdit>("txtGoPage")->text(), QString("0"));
    QCOMPARE(find<QLabel>("lblTotPage")->text(), QString("of 0"));
    QCOMPARE(find<QLineEdit>("txtTotSalary")->text(), QString("RM 0.00"));
    QVERIFY(!find<QPushButton>("btnVPrint")->isEnabled());
    QVERIFY(find<QPushButton>("btnVSearch")->isEnabled());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton);
    grid->horizontalHeader()->sectionClicked(2);
    // A double click on the empty viewport and a header click both leave the list showing.
    QVERIFY(shown("frameDetail1"));

    // Drops the fixture and builds a new one, so the second half starts afresh.
    cleanup();
    init();
    addRow("0", "ORVB", kAli, "ALI", 300000);
    addRow("0", "ORVB", "4562123456787", "BALA", 100000);
    open();
    grid = find<QTableWidget>("gridDetails");
    // Two employees plus the subtotal line at row 2.
    QCOMPARE(grid->rowCount(), 3);
    // Double-clicks the subtotal row's name cell.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                       grid->visualRect(grid->model()->index(2, 1)).center());
    QVERIFY(shown("frameDetail1") && !shown("frameDetail4"));
    QVERIFY(find("frameNav")->isEnabled());
    QVERIFY(dialogs().shown().empty());
}

// "Print" on the list opens the salary listing; the loan listing only when there are loans.
void DataMgmtTest::printShowsTheListingsThatHaveLines() {
    addRow("0", "ORVB", kAli, "ALI", 300000);
    open();
    QVERIFY(find<QPushButton>("btnVPrint")->isEnabled());
    // Counts visible report previews among the top-level widgets.
    const auto previewTitles = [] {
        QStringList titles;
        for (auto* widget : QApplication::topLevelWidgets())
            if (widget->inherits("salvora::gui::ReportPreview") && widget->isVisible())
                titles << widget->windowTitle();
        return titles;
    };
    click("btnVPrint");
    QCOMPARE(previewTitles().size(), 1);
    QVERIFY(dialogs().shown().empty());

    // A loan row (type "7") brings in the loan listing.
    addRow("7", "ORVB", kAli, "ALI", 10050, "810101145515", "8881123456781");
    click("btnVPrint");
    QCOMPARE(previewTitles().size(), 2);
    QVERIFY(find<QPushButton>("btnVPrint")->isEnabled());

    // A failed print leaves "Print" off until the list is shown again.
    m_desk->db().runSQL("DROP TABLE tbl_RptLoan");
    // With the loan report table dropped, printing fails.
    click("btnVPrint");
    const auto failure = messages();
    QCOMPARE(failure.size(), std::size_t{1});
    // The message names the click handler and keeps the double space it carries.
    QVERIFY2(failure[0].starts_with("Error in  frmDataMgmt-Click btnVPrint: "), failure[0].c_str());
    QVERIFY(!find<QPushButton>("btnVPrint")->isEnabled());
    click("btnVDispAll");
    // Showing the list again turns Print back on.
    QVERIFY(find<QPushButton>("btnVPrint")->isEnabled());
}

void DataMgmtTest::pageTextThatIsNoNumberKeepsTheDisplay() {
    // Twelve employees make two pages.
    for (int i = 1; i <= 12; ++i)
        addRow("0", "MBBE", "51400000" + QString::number(1000 + i).toStdString(),
               "EMPLOYEE " + QString::number(100 + i).toStdString(), 100000);
    open();
    QCOMPARE(cell("gridDetails", 0, 1), QString("EMPLOYEE 101"));
    // "2x" is no number: it brings a type mismatch message and page one stays.
    type("txtGoPage", "2x");
    QTest::keyClick(find("txtGoPage"), Qt::Key_Return);
    QCOMPARE(messages(),
             std::vector<std::string>{"Error in  frmDataMgmt-KeyPress txtGoPage: 13 Type mismatch Salvora"});
    QCOMPARE(cell("gridDetails", 0, 1), QString("EMPLOYEE 101"));
    QCOMPARE(find<QTableWidget>("gridDetails")->rowCount(), 11);

    // A page past the end shows the last page and sets the page field to 2.
    type("txtGoPage", "99");
    QTest::keyClick(find("txtGoPage"), Qt::Key_Return);
    QCOMPARE(cell("gridDetails", 0, 1), QString("EMPLOYEE 111"));
    QCOMPARE(find<QLineEdit>("txtGoPage")->text(), QString("2"));
}

void DataMgmtTest::fieldHelpDisablesTheScreenUntilClosed() {
    addRow("0", "ORVB", kAli, "ALI", 300000);
    open();
    find<QTableWidget>("gridDetails")->cellDoubleClicked(0, 1);
    click("btnUpdPayment");
    auto* payType = find<QComboBox>("dcPayType");
    payType->setCurrentIndex(payType->findData("999"));
    // Selecting pay type "999" makes the help box show the loans heading checked below.
    payType->activated(payType->currentIndex());
    click("btnHelp");
    auto* box = m_desk->host().findChild<FieldHelpBox*>();
    QVERIFY(box && box->isVisible());
    // The help box disables the screen under it until OK is clicked.
    QVERIFY(!m_desk->screen()->isEnabled());
    QCOMPARE(box->findChild<QLabel*>("lblHeading")->text(),
             QString("Orvane LOANS No. (Max 14-digit Numbers)"));
    QCOMPARE(box->findChildren<QLabel*>("lblExample").size(), 2);
    QVERIFY(box->findChild<QLabel*>("lblNote")->text().endsWith("please confirm with Orvane."));
    QTest::mouseClick(box->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    QVERIFY(m_desk->screen()->isEnabled());
}

void DataMgmtTest::navigationBarLeavesForOtherScreens() {
    open();
    click("btnOtherMgmt");
    QCOMPARE(m_desk->current(), std::string("frmOtherMgmt"));
    // Leaving replaces the screen, so it is opened again before the second exit.
    open();
    click("btnMain");
    QCOMPARE(m_desk->current(), std::string("frmMainMenu"));
    QVERIFY(dialogs().shown().empty());
}

void DataMgmtTest::uploadPanelRefusesManualDataEntry() {
    open("0");
    click("btnUpData");
    QCOMPARE(messages(), std::vector<std::string>{
                             "This option is only available for System Type 2: Payroll System Data."});
    // With manual entry the panel is refused and the list stays, with navigation on.
    QVERIFY(shown("frameDetail1") && !shown("frameDetail3"));
    QVERIFY(find("frameNav")->isEnabled());
}

void DataMgmtTest::uploadThroughThePanel() {
    QTemporaryDir source;
    // Upload is offered only for source "1".
    open("1");
    click("btnUpData");
    QCOMPARE(title(), QString("  Data Management - Upload Payroll Data"));
    QVERIFY(shown("frameDetail3") && !shown("frameDetail1"));
    QVERIFY(!find("frameNav")->isEnabled());
    // Upload stays off until a payroll file is listed.
    QVERIFY(!find<QPushButton>("btnUpload")->isEnabled());

    QVERIFY(chooseFolder(source.path()));
    // An empty folder lists no file.
    QCOMPARE(find<QListWidget>("filFind")->count(), 0);
    QVERIFY(!find<QPushButton>("btnUpload")->isEnabled());

    QVERIFY(
        QFile::copy(SALVORA_TEST_DATA "/payfile/bare_lf_lines/SVASCII.DAT", source.filePath("svascii.dat")));
    // QTRY_VERIFY polls, because the list picks up the copied file only once the folder change is
    // seen.
    QTRY_VERIFY(find<QPushButton>("btnUpload")->isEnabled());
    // The file is listed under its own lower-case name.
    QCOMPARE(find<QListWidget>("filFind")->item(0)->text(), QString("svascii.dat"));

    dialogs().answer(false);
    click("btnUpload");
    QCOMPARE(messages(), std::vector<std::string>{"Are you sure you want to upload payroll data?"});
    // No returns to the list with nothing stored.
    QVERIFY(shown("frameDetail1"));
    QCOMPARE(rowCount(), 0);

    // The panel is opened again and the folder chosen afresh.
    click("btnUpData");
    QVERIFY(chooseFolder(source.path()));
    dialogs().answer(true);
    click("btnUpload");
    const auto shownAfter = messages();
    // The question, the success message, and a load summary.
    QCOMPARE(shownAfter.size(), std::size_t{3});
    QCOMPARE(shownAfter[1], std::string("Payroll data successfully uploaded!"));
    QVERIFY(shownAfter[2].starts_with("Employees loaded: 1\nSalary: 1 records, total "));
    // The busy cursor is gone once the upload ends.
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(shown("frameDetail1") && !shown("frameDetail3"));
    QCOMPARE(title(), QString("  Data Management - View Record"));
    QVERIFY(find("frameNav")->isEnabled() && find<QPushButton>("btnUpData")->isEnabled());
    QCOMPARE(cell("gridDetails", 0, 1), QString("AHMAD BIN ALI"));
    QCOMPARE(rowCount(), 1);
}

void DataMgmtTest::uploadDriveWithoutMediumIsRefused() {
    QTemporaryDir source;
    open("1");
    click("btnUpData");
    QVERIFY(chooseFolder(source.path()));
    const QString shownPath = find<QLabel>("lblFolderPath")->text();
    // A drive path that does not exist is refused; the label and the selected folder stay as they
    // were.
    emit find<DriveList>("drvChange")->driveChosen(QDir(source.path()).filePath("no-medium").toStdString());
    QCOMPARE(messages(), std::vector<std::string>{"Selected drive is not available! Please try again."});
    QCOMPARE(find<QLabel>("lblFolderPath")->text(), shownPath);
    QCOMPARE(find<QListWidget>("dirLook")->currentItem()->text(), QDir(source.path()).dirName());
}

void DataMgmtTest::uploadFolderRemovedGoesBackToTheSystemDrive() {
    // Held by pointer so that the folder can be deleted during the slot.
    auto source = std::make_unique<QTemporaryDir>();
    QVERIFY(
        QFile::copy(SALVORA_TEST_DATA "/payfile/bare_lf_lines/SVASCII.DAT", source->filePath("SVASCII.DAT")));
    open("1");
    click("btnUpData");
    QVERIFY(chooseFolder(source->path()));
    QVERIFY(find<QPushButton>("btnUpload")->isEnabled());

    // The stick pulled out, or the folder deleted, while the panel shows.
    source.reset();
    // The panel falls back to the root path in native separators; QTRY_COMPARE waits until it
    // notices.
    const QString systemDrive = QDir::toNativeSeparators(QDir::rootPath());
    QTRY_COMPARE(find<QLabel>("lblFolderPath")->text(), systemDrive);
    QVERIFY(!find<QPushButton>("btnUpload")->isEnabled());
    QCOMPARE(find<QListWidget>("filFind")->count(), 0);
    QVERIFY(messages().empty());
}

// The list shows the open path above the subfolders, so a name can stand twice (".../tmp/build/tmp"):
// the next step is always a subfolder, the last entry of that name.
bool DataMgmtTest::chooseFolder(const QString& folder) const {
    auto* folders = find<QListWidget>("dirLook");
    // cleanPath gives '/' separators, so splitting on '/' walks the path one level at a time.
    for (const QString& name : QDir::cleanPath(folder).split('/', Qt::SkipEmptyParts)) {
        const auto items = folders->findItems(name, Qt::MatchExactly);
        if (items.isEmpty()) {
            qWarning("No folder %s in the folder list", qPrintable(name));
            return false;
        }
        // Emitting itemClicked opens the folder as a click would.
        folders->itemClicked(items.back());
    }
    return true;
}

namespace {

// A record of 144 characters of the employee MBBE 5140123456789.
QByteArray payrollRecord(char indicator, const QByteArray& payee = {}) {
    // Positions are 1-based. put overwrites value.size() bytes starting at position − 1, so the
    // 20-character amount field at 125 ends exactly at 144.
    QByteArray text(144, ' ');
    const auto put = [&](int position, const QByteArray& value) {
        text.replace(position - 1, value.size(), value);
    };
    put(1, QByteArray(1, indicator));
    put(2, "MBBE5140123456789");
    put(32, payee);
    // Only salary records carry name, identity and country; the others get "0" at 101.
    if (indicator == 'S') {
        put(61, "AHMAD BIN ALI");
        put(101, "0810101145515");
        put(122, "MY1");
    } else {
        put(101, "0");
    }
    put(125, "00001000000000000000");
    // Each record ends with CRLF, which fileLines also splits on.
    return text + "\r\n";
}

QStringList fileLines(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    // Reads the whole file as UTF-8 and drops empty pieces, such as the one after the last CRLF.
    return QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
}

} // namespace

void DataMgmtTest::checkFileListsEveryProblemAndStoresNothing() {
    QTemporaryDir source;
    QFile file(source.filePath("SVASCII.DAT"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The first record is a valid salary, the second an 'I' record with payee 12345, and the third
    // repeats the first one's account.
    file.write(payrollRecord('S') + payrollRecord('I', "12345") + payrollRecord('S'));
    file.close();
    open("1");
    click("btnUpData");
    QVERIFY(!find<QPushButton>("btnCheckFile")->isEnabled());
    QVERIFY(chooseFolder(source.path()));
    QTRY_VERIFY(find<QPushButton>("btnCheckFile")->isEnabled());

    click("btnCheckFile");
    auto* box = m_desk->host().window()->findChild<CheckDialog*>("dlgCheckFile");
    QVERIFY(box);
    // Checking shows no message, stores nothing, and keeps the panel.
    QVERIFY(messages().empty());
    QCOMPARE(rowCount(), 0);
    QVERIFY(shown("frameDetail3"));

    auto* grid = box->findChild<QTableWidget*>("grdProblems");
    QCOMPARE(grid->rowCount(), 2);
    // The payee 12345 is refused as an EIS number, and the third record duplicates the first one's
    // salary account.
    QCOMPARE(grid->item(0, 6)->text(),
             QString("Error in SVASCII.DAT! Invalid EIS No/Column cannot be left blank : 12345"));
    QCOMPARE(grid->item(1, 6)->text(), QString("Duplicate Salary Account No.: MBBE5140123456789"));
    QVERIFY(box->findChild<QLabel*>("lblCheckCounts")->text().endsWith("2 problems in 3 records"));

    // Copying follows the displayed sort, so the third record comes first.
    grid->sortByColumn(0, Qt::DescendingOrder);
    QCOMPARE(box->copiedText(),
             QString("Line\tRecord\tIndicator\tBank\tAccount\tEmployee Name\tMessage\n"
                     "3\t\tS\tMBBE\t5140123456789\tAHMAD BIN ALI\tDuplicate Salary Account "
                     "No.: MBBE5140123456789\n"
                     "2\t\tI\tMBBE\t5140123456789\t\tError in SVASCII.DAT! Invalid EIS "
                     "No/Column cannot be left blank : 12345\n"));
    // The record behind the row, sorted or not, with the EIS number marked.
    QVERIFY(box->recordText(1).contains(">12345              </u>"));
    // Row 0, the duplicate after sorting, shows no preformatted record.
    QVERIFY(!box->recordText(0).contains("<pre>"));

    QTemporaryDir out;
    box->exportCsv(out.filePath("problems.csv"));
    const QStringList csv = fileLines(out.filePath("problems.csv"));
    // Six lines, from the header to the closing counts. The first problem is the second record
    // even though the grid is sorted descending, so the export keeps file order.
    QCOMPARE(csv.size(), 6);
    QCOMPARE(csv[0], QString("Line,Record,Indicator,Bank,Account,Employee Name,Message"));
    QCOMPARE(csv[1], QString("2,,I,MBBE,5140123456789,,Error in SVASCII.DAT! Invalid EIS No/Column cannot be "
                             "left blank : 12345"));
    QCOMPARE(csv.back(), QString("2 problems in 3 records"));

    box->exportPdf(out.filePath("problems.pdf"));
    const QStringList pages = testing::pdfPages(out.filePath("problems.pdf"));
    // The problem report fits on one page, with its heading, a problem and the counts.
    QCOMPARE(pages.size(), 1);
    QVERIFY(!testing::lineWith(pages[0], "PAYROLL FILE CHECK").isEmpty());
    QVERIFY(!testing::lineWith(pages[0], "Duplicate Salary Account No.: MBBE5140123456789").isEmpty());
    QVERIFY(!testing::lineWith(pages[0], "2 problems in 3 records").isEmpty());
    box->close();
}

// QTEST_MAIN supplies main and the application object; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(DataMgmtTest)
#include "datamgmt_test.moc"
