/*
 * Builds a payroll-style listing, renders it to PDF and checks the page text that pdfPages
 * extracts, then exercises the ReportPreview and ReportBook windows. listingLayout gives the shape
 * shared by every test, and listing(n) binds n generated rows to it and sets two captions, one of
 * them the salary total. The PDF tests check page breaks, the header and footer parts on each
 * page, number formatting and a long name wrapping inside its field. The window tests cover
 * non-modal previews that delete themselves on close, zoom limits, fitting the page to the view
 * width, page navigation, and a save error shown as a critical box through ScriptedDialogs.
 */
#include "common/Error.h"
#include "common/ScriptedDialogs.h"
#include "report/ReportBook.h"
#include "report/ReportPreview.h"
#include "report/ReportRenderer.h"
#include "rules/Format.h"
#include "support/PdfText.h"

#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace salvora;
using namespace salvora::report;
using salvora::testing::lineWith;
using salvora::testing::pdfPages;

namespace {

// Wider than the 2000-unit name field, so it must wrap over several lines of its row.
const QString kLongName = "MUHAMMAD HAFIZUDDIN BIN ABDUL RAHMAN AL-HAJ SYED ZAINAL ABIDIN";

// A small listing: 60 employees on landscape A4, 35 lines on the first page and 25 on the second
// when every name fits its field.
ReportLayout listingLayout() {
    // Only the orientation is changed; every other page setting keeps its default.
    PageSetup page;
    page.orientation = Orientation::Landscape;
    const Style heading{8, true};
    const Style amount{8, false, Align::Right};
    // Each section has a name, a height and its controls. The tests show that Section2 and
    // Section3 print on every page, Section1 once per row, and Section5 only after the last row.
    // In lblPage, "%p of %P" becomes the page number and the page count, e.g. "Page : 1 of 2".
    return ReportLayout(
        page,
        {
            {"Section2",
             1500,
             {
                 label("lblTitle", {0, 0, 8000, 300}, "ORVANE  SALVORA PAYROLL SERVICES 4.2", {10, true}),
                 label("lblRptTitle", {0, 300, 8000, 300}, "INQUIRY REPORT"),
                 label("lblPage", {8520, 300, 3000, 300}, "Page : %p of %P", {8, false, Align::Right}),
                 label("Label1", {0, 1100, 600, 300}, "NO.", heading),
                 label("Label2", {700, 1100, 2000, 300}, "EMPLOYEE NAME", heading),
                 label("Label3", {2800, 1100, 1200, 300}, "STAFF ID", heading),
                 label("Label4", {4100, 1100, 1600, 300}, "SALARY", {8, true, Align::Right}),
                 line({0, 1450, 11520, 0}),
             }},
            {"Section1",
             240,
             {
                 field("txtRecNo", {0, 0, 600, 240}, "fld_RowNo"),
                 field("txtRecEmpName", {700, 0, 2000, 240}, "fld_EmpName"),
                 field("txtRecEmpNo", {2800, 0, 1200, 240}, "fld_EmpNo"),
                 field("txtRecSalary", {4100, 0, 1600, 240}, "fld_TotSal", "#,##0.00", amount),
             }},
            {"Section3",
             400,
             {label("lblFooter", {0, 100, 6000, 300}, "Printed by Salvora"), box({0, 0, 11520, 400})}},
            {"Section5",
             600,
             {
                 label("Label9", {0, 100, 3000, 300}, "TOTAL SALARY AMOUNT   : "),
                 label("lblSalaryTot", {3100, 100, 2600, 300}, "", amount),
                 label("Label10", {0, 400, 3000, 200}, "* End of Report"),
             }},
        });
}

// Rows 2 and 3 get amounts large enough to need thousands separators; every other row gets
// 1,000.00 plus the row number in sen, e.g. row 1 gives 100001 sen, shown as 1,000.01.
Money salaryOf(int row) {
    switch (row) {
    case 2:
        return Money::fromSen(1234567);
    case 3:
        return Money::fromSen(123456789);
    default:
        return Money::fromSen(100000 + row);
    }
}

// Row 1 carries the long name and the others carry "EMPLOYEE n"; staff IDs run S1001, S1002 and so
// on. For 60 rows, the 58 ordinary rows give 5,800,000 + (1830 - 5) = 5,801,825 sen, and rows 2
// and 3 add 1,234,567 + 123,456,789, for 130,493,181 sen in all.
Report listing(int rowCount) {
    Report report(listingLayout());
    RowSet rows({"fld_RowNo", "fld_EmpName", "fld_EmpNo", "fld_TotSal"});
    Money total;
    for (int row = 1; row <= rowCount; ++row) {
        const std::string name = row == 1 ? kLongName.toStdString() : "EMPLOYEE " + std::to_string(row);
        rows.addRow({std::int64_t{row}, name, "S" + std::to_string(1000 + row), salaryOf(row)});
        total += salaryOf(row);
    }
    report.bind(rows);
    report.setCaption("Section2", "lblRptTitle", "INQUIRY REPORT - SALARY");
    // lblSalaryTot has empty text in the layout, so the total appears only through this caption.
    report.setCaption("Section5", "lblSalaryTot", formatAmount(total, "#,###,###,##0.00"));
    return report;
}

} // namespace

class ReportTest : public QObject {
    Q_OBJECT

private slots:
    void listingToPdf() {
        QTemporaryDir dir;
        const QString path = dir.filePath("listing.pdf");
        gui::ReportRenderer renderer(listing(60));
        // Page 1 fits 35 lines, but the long name takes two extra lines, so it ends after row 33
        // and rows 34 to 60 go to page 2.
        QCOMPARE(renderer.pageCount(), 2);
        renderer.writePdf(path);

        const QStringList pages = pdfPages(path);
        QCOMPARE(pages.size(), 2);
        for (int i = 0; i < 2; ++i) {
            // pdftotext gives runs of blanks back as one
            QVERIFY(pages[i].contains("ORVANE SALVORA PAYROLL SERVICES 4.2"));
            QVERIFY2(pages[i].contains("INQUIRY REPORT - SALARY"), "a caption set once shows on every page");
            QVERIFY(pages[i].contains("EMPLOYEE NAME"));
            QVERIFY(pages[i].contains("Printed by Salvora"));
            QVERIFY(pages[i].contains(QString("Page : %1 of 2").arg(i + 1)));
        }
        // lineWith returns the page line that holds the given text; 1234567 sen comes out as
        // 12,345.67 under the "#,##0.00" format.
        QCOMPARE(lineWith(pages[0], "S1002"), QString("2 EMPLOYEE 2 S1002 12,345.67"));
        QCOMPARE(lineWith(pages[0], "S1003"), QString("3 EMPLOYEE 3 S1003 1,234,567.89"));
        // The long name of the first row takes lines of its own: two rows fewer on the first page.
        QVERIFY(pages[0].contains("EMPLOYEE 33 "));
        QVERIFY(!pages[0].contains("EMPLOYEE 34 "));
        QVERIFY(pages[1].contains("EMPLOYEE 34 "));
        QVERIFY(pages[1].contains("EMPLOYEE 60 "));

        QVERIFY2(!pages[0].contains("TOTAL SALARY AMOUNT"), "the report footer belongs to the last page");
        // 130,493,181 sen formatted as 1,304,931.81.
        QCOMPARE(lineWith(pages[1], "TOTAL SALARY AMOUNT"), QString("TOTAL SALARY AMOUNT : 1,304,931.81"));
        QVERIFY(pages[1].contains("* End of Report"));
    }

    // A text wider than its field goes on in more lines under its first, and its row grows to hold them.
    void longTextGoesOnBelowInItsField() {
        QTemporaryDir dir;
        const QString path = dir.filePath("long.pdf");
        gui::ReportRenderer(listing(3)).writePdf(path);
        const QStringList pages = pdfPages(path);
        QCOMPARE(pages.size(), 1);
        const QStringList lines = pages[0].split('\n');
        qsizetype first = 0;
        // Finds the first line of row 1, the one holding the start of the long name.
        while (first < lines.size() && !lines[first].contains("MUHAMMAD"))
            ++first;
        QVERIFY(first < lines.size());
        // simplified() collapses the runs of blanks between columns, so the check does not depend
        // on spacing.
        const QString line = lines[first].simplified();
        QVERIFY2(line.startsWith("1 MUHAMMAD"), qPrintable(line));
        QVERIFY2(line.endsWith(" S1001 1,000.01"), "the next columns stay clear");
        QString name;
        qsizetype next = first;
        // Joins every line from the first one up to row 2's line, removing the other columns and
        // the leading row number, so only the pieces of the name remain.
        for (; next < lines.size() && !lines[next].contains("S1002"); ++next)
            name +=
                " " + lines[next].simplified().remove(" S1001 1,000.01").remove(QRegularExpression("^1 "));
        QCOMPARE(name.simplified(), kLongName);
        // Three or more text lines before row 2 show that the row grew in height to hold the
        // wrapped name.
        QVERIFY2(next - first >= 3, "the row grew by the lines of the name");
    }

    void reportWithoutRowsIsNotShown() {
        Report report(listingLayout());
        report.bind(RowSet({"fld_RowNo", "fld_EmpName", "fld_EmpNo", "fld_TotSal"}));
        ScriptedDialogs dialogs;
        // A report bound to a row set with columns but no rows makes the ReportPreview constructor
        // throw Error.
        QVERIFY_THROWS_EXCEPTION(Error, gui::ReportPreview(report, "Empty", dialogs));
    }

    void previewsAreNonModalAndCloseThemselves() {
        ScriptedDialogs dialogs;
        // open returns the shown window; the QPointer becomes null once the preview is deleted.
        QPointer<gui::ReportPreview> first = gui::ReportPreview::open(listing(60), "Salary", dialogs);
        QPointer<gui::ReportPreview> second = gui::ReportPreview::open(listing(3), "Loans", dialogs);
        QVERIFY(first->isVisible());
        QVERIFY(second->isVisible());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(first->pageCount(), 2);
        QCOMPARE(second->pageCount(), 1);
        QVERIFY(!first->grab().isNull());

        first->close();
        // Closing only schedules the deletion; this runs the pending DeferredDelete events now, so
        // the QPointer check that follows is meaningful.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        QVERIFY(second->isVisible());
        second->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(second.isNull());
    }

    void previewZoomsWithinItsSteps() {
        ScriptedDialogs dialogs;
        gui::ReportPreview preview(listing(3), "Salary", dialogs);
        // The preview lives on the stack, so delete-on-close is turned off to keep a close from
        // deleting it.
        preview.setAttribute(Qt::WA_DeleteOnClose, false);
        const double start = preview.zoom();
        preview.zoomIn();
        QVERIFY(preview.zoom() > start);
        // Twenty steps are more than enough to reach the lowest zoom, 0.25; one more step must
        // leave it there.
        for (int i = 0; i < 20; ++i)
            preview.zoomOut();
        QCOMPARE(preview.zoom(), 0.25);
        preview.zoomOut();
        QCOMPARE(preview.zoom(), 0.25);
    }

    void reportsOfARunShareOneWindow() {
        ScriptedDialogs dialogs;
        // The book is created with new and is expected to delete itself when closed, which the
        // last check tests.
        QPointer<gui::ReportBook> book = new gui::ReportBook("Crediting Reports", dialogs);
        book->add(listing(60), "Salary");
        book->add(listing(3), "Loans");
        book->show();
        QVERIFY(QTest::qWaitForWindowExposed(book));
        QCOMPARE(book->titles(), (QStringList{"Salary", "Loans"}));
        QCOMPARE(book->current(), book->preview(0));
        const QRect screen = book->screen()->availableGeometry();
        // The book must be wider than half the available screen but no wider than it.
        QVERIFY2(book->width() > screen.width() / 2 && book->width() <= screen.width(),
                 "sized to the screen");

        // Fitted to the width of its view: a page is neither cut off on the right nor lost in grey.
        gui::ReportPreview* salary = book->preview(0);
        QVERIFY(salary->fitsWidth());
        const auto* view = salary->findChild<QScrollArea*>()->viewport();
        // QTRY_VERIFY waits for the fitting, which may happen only after layout. Together with the
        // next check, the page width must lie between three quarters of the viewport width and the
        // full viewport width.
        QTRY_VERIFY(salary->findChild<QScrollArea*>()->widget()->width() <= view->width());
        QVERIFY(salary->findChild<QScrollArea*>()->widget()->width() > view->width() * 3 / 4);

        auto* pageBox = salary->findChild<QSpinBox*>("pageBox");
        // The spin box range ends at the report's page count, 2 for 60 rows.
        QCOMPARE(pageBox->maximum(), 2);
        salary->goToPage(2);
        QCOMPARE(salary->currentPage(), 2);
        QCOMPARE(pageBox->value(), 2);
        // A zoom step leaves fit-to-width mode but keeps the current page.
        salary->zoomIn();
        QVERIFY(!salary->fitsWidth());
        QCOMPARE(salary->currentPage(), 2);

        book->showReport(1);
        QCOMPARE(book->current(), book->preview(1));
        book->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(book.isNull());
    }

    void previewSavesPdfOrReportsWhyNot() {
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        gui::ReportPreview preview(listing(60), "Salary", dialogs);
        preview.setAttribute(Qt::WA_DeleteOnClose, false);

        QVERIFY(preview.savePdf(dir.filePath("saved.pdf")));
        // value(1) gives an empty string when there is no second page, so the check fails instead
        // of indexing past the list.
        QVERIFY(pdfPages(dir.filePath("saved.pdf")).value(1).contains("Page : 2 of 2"));
        QVERIFY(dialogs.shown().empty());

        // The folder does not exist, so saving fails, returns false and shows exactly one critical
        // box whose text starts with the error prefix.
        QVERIFY(!preview.savePdf(dir.filePath("no such folder/saved.pdf")));
        QCOMPARE(dialogs.shown().size(), std::size_t{1});
        QCOMPARE(dialogs.shown()[0].icon, Icon::Critical);
        QVERIFY(
            QString::fromStdString(dialogs.shown()[0].text).startsWith("Error ReportPreview-Save as PDF: "));
    }
};

QTEST_MAIN(ReportTest)
#include "report_test.moc"
