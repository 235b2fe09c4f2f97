/*
 * Checks the PDF listings built from transaction rows that are inserted straight into the
 * database: the salary listing, the loan repayment listing and the other-payment listing. It also
 * checks their on-screen previews and the batch "list --pdf" command. Salary rows are type '0',
 * and payment rows copy an existing salary row's bank, account, staff number and name, so each
 * payment belongs to an employee already present. PDFs are read back as page text with pdfPages,
 * and single lines are picked with lineWith and linesWith, so the expected strings are the
 * extracted text, where empty cells leave nothing behind. Each test gets a new fixture and a
 * temporary output folder in init.
 */
#include "Cli.h"
#include "ListingPdfs.h"
#include "entry/ListingPreviews.h"
#include "entry/Listings.h"
#include "othpay/OtherMgmt.h"
#include "report/ReportPreview.h"
#include "report/ReportRenderer.h"
#include "support/DesktopFixture.h"
#include "support/PdfText.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sstream>

using namespace salvora;
using salvora::testing::linesWith;
using salvora::testing::lineWith;
using salvora::testing::pdfPages;

class ListingsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void salaryListingInNameOrderWithItsTotals();
    void loanListingCountsLoanLinesInItsOrder();
    void withoutLoansOnlyTheSalaryListing();
    void twoPageListing();
    void printShowsAllEmployeesAndReplacesEarlierPreviews();
    void batchListWritesBothPdfs();
    void otherPaymentListing();

private:
    testing::DesktopFixture& f() { return *m_f; }
    // The fixed company details and date printed in every listing header.
    session::Session session() const;
    void employee(const std::string& name, const std::string& acNo, std::int64_t salarySen);
    void payment(const std::string& acType, const std::string& acNo, std::int64_t amount1,
                 std::int64_t amount2, const std::string& txnAcNo = "");
    // Writes the listings into a fresh folder and reads them back.
    std::vector<std::filesystem::path> writeListings();
    QStringList salaryPages() { return pdfPages(m_out->filePath("DataReportSalary.pdf").toStdString()); }
    QStringList loanPages() { return pdfPages(m_out->filePath("DataReportLoan.pdf").toStdString()); }

    std::unique_ptr<testing::DesktopFixture> m_f;
    // QTemporaryDir removes the folder and the PDFs in it when it is reset.
    std::unique_ptr<QTemporaryDir> m_out;
};

void ListingsTest::init() {
    m_f = std::make_unique<testing::DesktopFixture>();
    m_out = std::make_unique<QTemporaryDir>();
}

void ListingsTest::cleanup() {
    m_f.reset();
    m_out.reset();
}

session::Session ListingsTest::session() const {
    session::Session values;
    values.strCoCode = "AB12";
    values.strCoName = "ACME TRADING";
    values.strCoPIC = "MEI LING";
    values.strCoTel = "0321234567";
    values.strCurDate = "05/11/2019";
    return values;
}

// The staff number is "S" plus the last three characters of the account, so "5544332211" gives
// "S211", and acNo needs at least three characters. Amounts are in sen, so 250000 prints as
// 2,500.00.
void ListingsTest::employee(const std::string& name, const std::string& acNo, std::int64_t salarySen) {
    f().db().runSQL(
        "INSERT INTO tbl_Transaction (fld_AcType, fld_AcBank, fld_OriAcNo, fld_EmpNo, fld_EmpName, "
        "fld_Amount1, fld_RecStatus) VALUES ('0', 'ORVB', ?, ?, ?, ?, '')",
        {acNo, "S" + acNo.substr(acNo.size() - 3), name, Money::fromSen(salarySen)});
}

// INSERT ... SELECT copies from the salary row with this account. With no such row nothing is
// inserted, and the test then shows fewer lines. txnAcNo is the account number the loan listing
// prints.
void ListingsTest::payment(const std::string& acType, const std::string& acNo, std::int64_t amount1,
                           std::int64_t amount2, const std::string& txnAcNo) {
    f().db().runSQL(
        "INSERT INTO tbl_Transaction (fld_AcType, fld_AcBank, fld_OriAcNo, fld_EmpNo, fld_EmpName, "
        "fld_Amount1, fld_Amount2, fld_TxnAcNo) SELECT ?, fld_AcBank, fld_OriAcNo, fld_EmpNo, "
        "fld_EmpName, ?, ?, ? FROM tbl_Transaction WHERE fld_OriAcNo = ? AND fld_AcType = '0'",
        {acType, Money::fromSen(amount1), Money::fromSen(amount2), txnAcNo, acNo});
}

std::vector<std::filesystem::path> ListingsTest::writeListings() {
    // Returns only the paths of listings actually written, one per listing that has lines.
    return cli::writeListingPdfs(f().files(), session(), m_out->path().toStdString());
}

void ListingsTest::salaryListingInNameOrderWithItsTotals() {
    // ZAINAL is inserted first but listed second, since the listing is in name order.
    employee("ZAINAL BIN ABU", "1122334455", 123456789);
    employee("ALI BIN AHMAD", "5544332211", 250000);
    // Traced through the page: type 3 fills the employee and employer EPF cells (275.00 and
    // 325.00), type 4 fills SOCSO, type A fills EIS and type 5 fills PCB. The type 7 loan row
    // appears in no salary column.
    payment("3", "5544332211", 27500, 32500);
    payment("4", "5544332211", 1234567, 4465);
    payment("4", "1122334455", 0, 4465);
    payment("A", "5544332211", 790, 790);
    payment("5", "1122334455", 35000, 0);
    payment("7", "5544332211", 15000, 0, "778899");
    QCOMPARE(writeListings().size(), std::size_t{2});

    const QStringList pages = salaryPages();
    QCOMPARE(pages.size(), 1);
    const QString& page = pages[0];
    QVERIFY(page.contains("ORVANE SALVORA PAYROLL SERVICES 4.2"));
    QVERIFY(page.contains("INQUIRY REPORT - SALARY"));
    // The time is matched by pattern because it is the time of writing. The date comes from
    // session().
    QVERIFY2(lineWith(page, "COMPANY CODE")
                 .contains(QRegularExpression(
                     "^COMPANY CODE : AB12 ACME TRADING Date : 05/11/2019 \\d\\d:\\d\\d [AP]M$")),
             qPrintable(lineWith(page, "COMPANY CODE")));
    QCOMPARE(lineWith(page, "Contact Person"),
             QString("Contact Person : MEI LING Contact Number : 0321234567"));
    QVERIFY(page.contains("Page : 1 of 1"));
    QCOMPARE(lineWith(page, "Employee"), QString("Employee Employer"));
    QCOMPARE(
        lineWith(page, "EMPLOYEE NAME"),
        QString("NO. EMPLOYEE NAME STAFF ID ACCOUNT NO. BANK SALARY EPF SOCSO EIS EPF SOCSO EIS PCB CP38"));

    const QStringList lines = linesWith(page, "ORVB");
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith("1 ALI BIN AHMAD S211 5544332211 ORVB 2,500.00 275.00"),
             qPrintable(lines[0]));
    // ALI has no type 5 row, so the PCB and CP38 cells are empty and the line ends with the
    // employer EIS cell.
    QVERIFY2(lines[0].endsWith(" 7.90 325.00 44.65 7.90"), qPrintable(lines[0]));
    // no EPF row: empty EPF cells
    QCOMPARE(lines[1], QString("2 ZAINAL BIN ABU S455 1122334455 ORVB 1,234,567.89 0.00 44.65 350.00 0.00"));

    QCOMPARE(lineWith(page, "TOTAL NO. OF ACCOUNT"), QString("TOTAL NO. OF ACCOUNT : 2"));
    // 1,234,567.89 plus 2,500.00 gives 1,237,067.89.
    QCOMPARE(lineWith(page, "TOTAL SALARY AMOUNT"), QString("TOTAL SALARY AMOUNT : 1,237,067.89"));
    QCOMPARE(lineWith(page, "TOTAL EPF (EMPLOYEE)"), QString("TOTAL EPF (EMPLOYEE) : 275.00"));
    QCOMPARE(lineWith(page, "TOTAL EPF (EMPLOYER)"), QString("TOTAL EPF (EMPLOYER) : 325.00"));
    // ALI's 12,345.67 plus ZAINAL's 0.00. The employer side is 44.65 twice, giving 89.30.
    QCOMPARE(lineWith(page, "TOTAL SOCSO (EMPLOYEE)"), QString("TOTAL SOCSO (EMPLOYEE): 12,345.67"));
    QCOMPARE(lineWith(page, "TOTAL SOCSO (EMPLOYER)"), QString("TOTAL SOCSO (EMPLOYER): 89.30"));
    QCOMPARE(lineWith(page, "TOTAL PCB"), QString("TOTAL PCB : 350.00"));
    QCOMPARE(lineWith(page, "TOTAL CP38"), QString("TOTAL CP38 : 0.00"));
    QCOMPARE(lineWith(page, "TOTAL EIS (EMPLOYEE)"), QString("TOTAL EIS (EMPLOYEE) : 7.90"));
    QCOMPARE(lineWith(page, "TOTAL EIS (EMPLOYER)"), QString("TOTAL EIS (EMPLOYER) : 7.90"));
    QVERIFY(page.contains("* End of Report"));
}

void ListingsTest::loanListingCountsLoanLinesInItsOrder() {
    employee("MEI LING", "1000000001", 300000);
    employee("ALI BIN AHMAD", "1000000002", 250000);
    // Inserted out of the printed order. The listing numbers one line per loan row, not per
    // employee.
    payment("9", "1000000001", 50000, 0, "900002");
    payment("8", "1000000001", 123456789, 0, "800005");
    payment("8", "1000000001", 10000, 0, "800001");
    payment("7", "1000000002", 1234567, 0, "700001");
    writeListings();

    const QStringList pages = loanPages();
    QCOMPARE(pages.size(), 1);
    const QString& page = pages[0];
    QVERIFY(page.contains("INQUIRY REPORT - LOANS REPAYMENT"));
    QCOMPARE(lineWith(page, "EMPLOYEE NAME"),
             QString("NO. EMPLOYEE NAME STAFF ID ACCOUNT NO. TYPE OF FINANCING AMOUNT"));
    QCOMPARE(linesWith(page, "Loans Repayment"),
             (QStringList{"1 ALI BIN AHMAD S002 700001 Loans Repayment 12,345.67",
                          "2 MEI LING S001 800001 Loans Repayment 100.00",
                          "3 MEI LING S001 800005 Loans Repayment 1,234,567.89",
                          "4 MEI LING S001 900002 Loans Repayment 500.00"}));
    QCOMPARE(lineWith(page, "TOTAL NO. OF ACCOUNT"), QString("TOTAL NO. OF ACCOUNT : 4"));
    // 12,345.67 + 100.00 + 1,234,567.89 + 500.00 = 1,247,513.56.
    QCOMPARE(lineWith(page, "TOTAL LOANS AMOUNT"), QString("TOTAL LOANS AMOUNT : 1,247,513.56"));
    QVERIFY(page.contains("* End of Report"));
    // Writing the listing also fills tbl_RptLoan. Its descriptions, read back in fld_RowNo order
    // and joined with '|', carry a suffix that the printed lines leave out.
    QCOMPARE(f().value("SELECT group_concat(fld_LoanDesc, '|') AS value FROM (SELECT fld_LoanDesc FROM "
                       "tbl_RptLoan ORDER BY fld_RowNo)"),
             std::string("Loans Repayment-KTR|Loans Repayment-QV|Loans Repayment-QV|Loans Repayment-ZEM"));
}

void ListingsTest::withoutLoansOnlyTheSalaryListing() {
    employee("ALI BIN AHMAD", "1000000002", 250000);
    const auto written = writeListings();
    // With no loan rows only the salary PDF is written, and no stale loan PDF is left in the
    // folder.
    QCOMPARE(written.size(), std::size_t{1});
    QCOMPARE(written[0].filename().string(), std::string("DataReportSalary.pdf"));
    QVERIFY(!QFile::exists(m_out->filePath("DataReportLoan.pdf")));

    f().db().runSQL("DELETE FROM tbl_Transaction");
    // With no transactions at all, nothing is written and the list is empty.
    QVERIFY(writeListings().empty());
}

void ListingsTest::twoPageListing() {
    // 45 employees at 1,000.00 each, named EMPLOYEE 101 to EMPLOYEE 145, so the salary total is
    // 45,000.00.
    for (int i = 1; i <= 45; ++i)
        employee("EMPLOYEE " + std::to_string(100 + i), std::to_string(2000000000 + i), 100000);
    writeListings();
    const QStringList pages = salaryPages();
    QCOMPARE(pages.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QVERIFY(pages[i].contains(QString("Page : %1 of 2").arg(i + 1)));
        QVERIFY2(pages[i].contains("INQUIRY REPORT - SALARY"), "the page header on every page");
        QVERIFY(pages[i].contains("ACME TRADING"));
    }
    // The trailing space makes each check match a whole name cell.
    QVERIFY(pages[0].contains("EMPLOYEE 101 "));
    QVERIFY(!pages[0].contains("EMPLOYEE 145 "));
    QVERIFY(pages[1].contains("EMPLOYEE 145 "));
    // Totals appear only after the last line, on the last page.
    QVERIFY(!pages[0].contains("TOTAL NO. OF ACCOUNT"));
    QCOMPARE(lineWith(pages[1], "TOTAL NO. OF ACCOUNT"), QString("TOTAL NO. OF ACCOUNT : 45"));
    QCOMPARE(lineWith(pages[1], "TOTAL SALARY AMOUNT"), QString("TOTAL SALARY AMOUNT : 45,000.00"));
}

void ListingsTest::printShowsAllEmployeesAndReplacesEarlierPreviews() {
    employee("MEI LING", "1000000001", 300000);
    employee("ALI BIN AHMAD", "1000000002", 250000);
    payment("7", "1000000002", 10000, 0, "700001");
    entry::RecordBrowser list(f().db());
    list.showAll();
    // The browser is narrowed to one line, yet printing must list both employees and leave the
    // browser in All mode.
    list.search("MEI");
    QCOMPARE(list.page().lines.size(), std::size_t{1});

    QWidget screen;
    gui::ListingPreviews previews(&screen);
    QVERIFY(previews.print(list, f().db(), session(), f().dialogs()));
    QVERIFY(f().dialogs().shown().empty());
    QVERIFY(previews.salary() && previews.salary()->isVisible());
    QVERIFY(previews.loans() && previews.loans()->isVisible());
    QVERIFY(previews.salary()->savePdf(m_out->filePath("shown.pdf")));
    const QStringList shown = pdfPages(m_out->filePath("shown.pdf").toStdString());
    QCOMPARE(lineWith(shown.value(0), "TOTAL NO. OF ACCOUNT"), QString("TOTAL NO. OF ACCOUNT : 2"));
    QCOMPARE(list.mode(), entry::DisplayMode::All);

    f().db().runSQL("DELETE FROM tbl_Transaction WHERE fld_AcType = '7'");
    QPointer<gui::ReportPreview> earlierLoans = previews.loans();
    QPointer<gui::ReportPreview> earlierSalary = previews.salary();
    QVERIFY(previews.print(list, f().db(), session(), f().dialogs()));
    // Flushing deferred deletions lets the QPointers to the replaced previews become null once
    // their windows are destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(earlierLoans.isNull(), "a listing without lines is no longer shown");
    QVERIFY(earlierSalary.isNull());
    QVERIFY(!previews.loans());
    // Only the new salary preview remains a child of the screen.
    QCOMPARE(screen.findChildren<gui::ReportPreview*>().size(), 1);
}

void ListingsTest::batchListWritesBothPdfs() {
    employee("ALI BIN AHMAD", "1000000002", 250000);
    payment("7", "1000000002", 10000, 0, "700001");
    f().setLoginPassword("Pass12", "01/01/2020");
    // The batch command reads the login password from this variable, and it is removed right after
    // the run.
    qputenv("SALVORA_PASSWORD", "Pass12");
    std::ostringstream out;
    std::ostringstream err;
    const std::string folder = m_out->path().toStdString();
    const int code = cli::run({"list", "--pdf", folder}, f().files().folder(), out, err);
    qunsetenv("SALVORA_PASSWORD");
    QVERIFY2(code == cli::Success, err.str().c_str());
    // Besides the PDFs, the command prints the record list with its count. The one salary row
    // counts, and the loan row does not.
    QVERIFY2(out.str().find("Total Records : 1\n") != std::string::npos,
             "the record list is printed as well");
    QVERIFY(out.str().find("info: Written: " + folder + "/DataReportSalary.pdf") != std::string::npos);
    QVERIFY(out.str().find("info: Written: " + folder + "/DataReportLoan.pdf") != std::string::npos);
    QVERIFY(salaryPages().value(0).contains("ALI BIN AHMAD"));
    QVERIFY(loanPages().value(0).contains("700001"));

    // --pdf without a folder is refused with the usage error code.
    QCOMPARE(cli::run({"list", "--pdf"}, f().files().folder(), out, err), int(cli::UsageError));
}

void ListingsTest::otherPaymentListing() {
    const std::vector<std::tuple<const char*, const char*, std::int64_t, const char*>> payments = {
        {"E", "0", 1234567, "EPF - OTHER CHARGES"},
        {"B", "1234567890123456789", 123456789, "EPF - FORM F"},
    };
    // Other payments live in their own table, with no employee rows behind them.
    for (const auto& [type, reference, sen, desc] : payments)
        f().db().runSQL("INSERT INTO tbl_TransactionOth (fld_AcType, fld_TxnAcNo, fld_Amount1, fld_PayDesc) "
                        "VALUES (?, ?, ?, ?)",
                        {type, reference, Money::fromSen(sen), desc});
    session::Session values = session();
    values.strCoEPF = "12345678";
    auto listing = othpay::OtherMgmt(f().db()).printListing(values, {"05/11/2019", 0, 5});
    QVERIFY(listing);
    const QString file = m_out->filePath("DataReportOth.pdf");
    gui::ReportRenderer(std::move(*listing)).writePdf(file);
    const QStringList pages = pdfPages(file.toStdString());
    QCOMPARE(pages.size(), 1);
    const QString& page = pages[0];
    QVERIFY(page.contains("ORVANE SALVORA PAYROLL SERVICES 4.2"));
    QVERIFY(page.contains("INQUIRY REPORT - OTHER PAYMENT"));
    QCOMPARE(lineWith(page, "COMPANY CODE"),
             QString("COMPANY CODE : AB12 ACME TRADING Date : 05/11/2019 12:05 AM"));
    // The employer number is left-padded with zeros to 19 digits.
    QCOMPARE(lineWith(page, "EMPLOYER EPF NO."), QString("EMPLOYER EPF NO. : 0000000000012345678"));
    QCOMPARE(lineWith(page, "REFERENCE NO."), QString("REFERENCE NO. PAYMENT TYPE AMOUNT"));
    // Printed in the reverse of insertion order. 1,234,567.89 plus 12,345.67 gives the
    // 1,246,913.56 total.
    QCOMPARE(linesWith(page, "EPF - "), (QStringList{"1 1234567890123456789 EPF - FORM F 1,234,567.89",
                                                     "2 0 EPF - OTHER CHARGES 12,345.67"}));
    QCOMPARE(lineWith(page, "TOTAL NO. OF ACCOUNT"), QString("TOTAL NO. OF ACCOUNT : 2"));
    QCOMPARE(lineWith(page, "TOTAL PAYMENT AMOUNT"), QString("TOTAL PAYMENT AMOUNT : 1,246,913.56"));
    QVERIFY(page.contains("Page : 1 of 1"));
    QVERIFY(page.contains("* End of Report"));
}

QTEST_MAIN(ListingsTest)
#include "listings_test.moc"
