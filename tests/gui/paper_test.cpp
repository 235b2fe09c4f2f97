/*
 * Builds one month of payroll data in a temporary home, runs the batch crediting and listing
 * commands once in initTestCase, and then checks the PDFs they wrote as geometry and as text. Word
 * boxes come from pdftotext in points and are matched against each report's own layout, whose twip
 * rectangles onPage converts. The checks therefore follow the layout rather than fixed
 * coordinates. kReports ties each PDF to its layout, and kTotals names the column totals the
 * seeded rows should produce. The QR check renders a page with pdftoppm and decodes it with
 * zbarimg.
 */
#include "ListingPdfs.h"
#include "crediting/CreditReportLayouts.h"
#include "data/ClsSalvora.h"
#include "report/layouts/InquiryLayouts.h"
#include "support/BatchHome.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <memory>

// The reports of a small month as they reach paper: `salvora credit --reports` and `salvora list --pdf`
// write them, and each PDF is read back as the bank's officer and the approver would read it.

using namespace salvora;

namespace {

// A point is 1/72 inch and a twip 1/1440 inch, so twips divide by 20: a 1440 twip margin is 72
// points.
constexpr double kTwipsPerPoint = 20.0;

// A word of a PDF page with its box in points from the page's top-left corner.
struct Word {
    QString text;
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;

    // Heights are compared with kEightPointWordHeight; centres decide which layout rectangle a
    // word falls in.
    double height() const { return yMax - yMin; }
    QPointF centre() const { return {(xMin + xMax) / 2, (yMin + yMax) / 2}; }
};

using testing::programOutput;

QString unescaped(QString text) {
    // &amp; is replaced last so that an escaped "&amp;lt;" comes out as the text "&lt;" and is not
    // turned into "<".
    return text.replace("&lt;", "<")
        .replace("&gt;", ">")
        .replace("&quot;", "\"")
        .replace("&apos;", "'")
        .replace("&amp;", "&");
}

// The words of the first page, by `pdftotext -bbox`.
std::vector<Word> firstPageWords(const QString& pdf) {
    // -f 1 -l 1 limits the output to the first page, and "-" writes it to standard output.
    const QString xhtml = programOutput("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    // Only word elements with the four coordinates in this order match; captures 1 to 4 are the
    // box and capture 5 the escaped text.
    static const QRegularExpression wordPattern(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    std::vector<Word> words;
    for (auto it = wordPattern.globalMatch(xhtml); it.hasNext();) {
        const auto match = it.next();
        words.push_back({unescaped(match.captured(5)), match.captured(1).toDouble(),
                         match.captured(2).toDouble(), match.captured(3).toDouble(),
                         match.captured(4).toDouble()});
    }
    return words;
}

// The text of the whole file in drawing order, every run of blanks and line ends given back as one blank.
QString plainText(const QString& pdf) {
    return programOutput("pdftotext", {"-raw", pdf, "-"}).simplified();
}

// A rectangle of a layout in points on the first page (every header band starts at the top margin).
QRectF onPage(const report::ReportLayout& layout, const report::Rect& r) {
    const auto& margins = layout.page().margins;
    // Layout rectangles are relative to the margins, so the margin is added before converting:
    // with a top margin of 720 twips, a rectangle at top 0 starts 36 points down.
    return {(margins.left + r.left) / kTwipsPerPoint, (margins.top + r.top) / kTwipsPerPoint,
            r.width / kTwipsPerPoint, r.height / kTwipsPerPoint};
}

struct PaperReport {
    const char* file;
    // A factory, called afresh wherever a layout is needed.
    report::ReportLayout (*layout)();
};

// Every PDF the batch run must write, paired with the layout that drew it; the four deduction
// reports share one layout.
const std::vector<PaperReport> kReports = {
    {"EncryptionReport-Salary.pdf", crediting::salaryReportLayout},
    {"EncryptionReport-EPF.pdf", crediting::deductionReportLayout},
    {"EncryptionReport-SOCSO.pdf", crediting::deductionReportLayout},
    {"EncryptionReport-IncomeTax.pdf", crediting::deductionReportLayout},
    {"EncryptionReport-EIS.pdf", crediting::deductionReportLayout},
    {"EncryptionReport-Loans.pdf", crediting::loanReportLayout},
    {"EncryptionReport-OtherPayment.pdf", crediting::otherPaymentReportLayout},
    {"SummaryOfEncryptedRecords.pdf", crediting::summaryReportLayout},
    {"LetterOfPayrollInstruction.pdf", crediting::letterLayout},
    {"DataReportSalary.pdf", report::dataReportSalary},
    {"DataReportLoan.pdf", report::dataReportLoan},
    {"DataReportOth.pdf", report::dataReportOth},
};

// A total under its column: the column's heading label and the total's text, which stands lowest of the
// words that show it.
struct ColumnTotal {
    const char* file;
    const char* heading;
    const char* total;
};

// Each total is the sum of the seeded rows. Salary is 300000 + 250050 sen = 5,500.50. EPF is 33000
// + 27500 and 36000 + 30000 sen, giving 605.00 and 660.00, together 1,265.00.
const std::vector<ColumnTotal> kTotals = {
    {"EncryptionReport-Salary.pdf", "lblAmountHead", "5,500.50"},
    {"EncryptionReport-EPF.pdf", "Label3", "605.00"},
    {"EncryptionReport-EPF.pdf", "Label4", "660.00"},
    {"EncryptionReport-EPF.pdf", "lblTotAmtHead", "1,265.00"},
    {"EncryptionReport-IncomeTax.pdf", "Label3", "120.00"},
    {"EncryptionReport-IncomeTax.pdf", "Label4", "50.00"},
    {"EncryptionReport-Loans.pdf", "lblAmountHead", "450.00"},
    {"EncryptionReport-OtherPayment.pdf", "lblAmountHead", "1,500.00"},
    {"DataReportSalary.pdf", "lblHdSalary", "5,500.50"},
    {"DataReportSalary.pdf", "lblHdEPF1", "605.00"},
    {"DataReportSalary.pdf", "lblHdEPF2", "660.00"},
    {"DataReportSalary.pdf", "lblHdSocso1", "29.50"},
    {"DataReportSalary.pdf", "lblHdEIS2", "5.90"},
    {"DataReportSalary.pdf", "lblHdTax1", "120.00"},
    {"DataReportSalary.pdf", "lblHdTax2", "50.00"},
    {"DataReportLoan.pdf", "lblHdAmount", "450.00"},
    {"DataReportOth.pdf", "lblHdAmount", "1,500.00"},
};

report::ReportLayout layoutOf(const char* file) {
    for (const auto& report : kReports)
        if (QString(report.file) == file)
            return report.layout();
    // An unlisted file name throws, with the name as the message.
    throw std::runtime_error(file);
}

// Text of 8 pt in the reports' font: pdftotext gives a word the height of the font's ascent and descent,
// 1.164 em; 7 pt comes to 8.1 points.
constexpr double kEightPointWordHeight = 8 * 1.15;
// Headings closer than this read as one: it is twice a word space of the largest heading type.
constexpr double kLeastGap = 6.0;

} // namespace

class PaperTest : public QObject {
    Q_OBJECT

private:
    // Lives for the whole test case, since every slot reads the files written once in
    // initTestCase.
    QTemporaryDir m_dir;
    std::filesystem::path m_home;
    std::unique_ptr<testing::BatchHome> m_batch;
    std::filesystem::path m_reports;
    // What the verify command prints for the credited file; it is compared with the QR codes and
    // the printed text.
    QString m_verifyLine;

    QString pdf(const char* file) const { return QString::fromStdString((m_reports / file).string()); }

    void addMonth() {
        // Opens the database inside the prepared home, the one the batch commands later read.
        const data::ClsSalvora db(m_home / "SecureDB5.exe");
        db.runSQL(
            "UPDATE tbl_Identity SET fld_CoCode = 'AB12', fld_CoName = 'ACME TRADING SDN BHD', "
            "fld_OriCoAcNo = '8881123456781', fld_CoAcNo = '000008881123456781', fld_CoEPF = '12345678', "
            "fld_CoSocso = '123456789012', fld_CoTaxHQ = '1234567890', fld_CoTax = '987654321', "
            "fld_CoPIC = 'SITI AMINAH', fld_CoTel = '03-21234567', fld_ActEPF = 'Y', "
            "fld_ActSocso = 'Y', fld_ActTax = 'Y', fld_EPFMode = 'N', fld_SocsoMode = 'N'");
        struct Row {
            const char* type;
            const char* account;
            const char* txnAcNo;
            const char* staff;
            const char* name;
            // Amounts are in sen and go through Money::fromSen.
            long long amount1;
            long long amount2;
        };
        // The first staff member has rows of six types and the second only three, so some totals
        // add two rows and others come from one row alone.
        const Row rows[] = {
            {"1", "1111111111111", "1111111111111", "S001", "AHMAD BIN ALI", 300000, 0},
            {"3", "1111111111111", "12345678", "S001", "AHMAD BIN ALI", 33000, 36000},
            {"4", "1111111111111", "850615105123", "S001", "AHMAD BIN ALI", 1475, 5165},
            {"5", "1111111111111", "00001234567890", "S001", "AHMAD BIN ALI", 12000, 5000},
            {"A", "1111111111111", "850615105123", "S001", "AHMAD BIN ALI", 590, 590},
            {"8", "1111111111111", "12345678901", "S001", "AHMAD BIN ALI", 45000, 0},
            {"1", "2222222222222", "2222222222222", "S002", "BALA A/L MUTHU", 250050, 0},
            {"3", "2222222222222", "87654321", "S002", "BALA A/L MUTHU", 27500, 30000},
            {"4", "2222222222222", "860716105124", "S002", "BALA A/L MUTHU", 1475, 5165},
        };
        // fld_AcNo gets the account behind five zeros, turning 13 digits into 18.
        for (const Row& r : rows)
            db.runSQL(
                "INSERT INTO tbl_Transaction (fld_AcType, fld_AcBank, fld_OriAcNo, fld_AcNo, fld_TxnAcNo, "
                "fld_EmpNo, fld_EmpName, fld_ICInd, fld_IDNo, fld_CountryCode, fld_MStatus, fld_WifeCode, "
                "fld_Amount1, fld_Amount2) VALUES (?, 'MBBB', ?, ?, ?, ?, ?, '0', '800101145678', 'MY', "
                "'1', '2', ?, ?)",
                {r.type, r.account, std::string("00000") + r.account, r.txnAcNo, r.staff, r.name,
                 Money::fromSen(r.amount1), Money::fromSen(r.amount2)});
        // A single other payment of 150000 sen gives the 1,500.00 total of both other-payment
        // reports.
        db.runSQL("INSERT INTO tbl_TransactionOth (fld_AcType, fld_TxnAcNo, fld_Amount1, fld_PayDesc) "
                  "VALUES ('B', 'F123', 150000, 'FORM F')");
    }

private slots:
    void initTestCase() {
        // All output is made here once, so a failure here stops every slot that reads these files.
        QVERIFY(m_dir.isValid());
        const std::filesystem::path root = m_dir.path().toStdString();
        m_home = root / "app";
        m_reports = root / "reports";
        std::filesystem::create_directories(m_reports);
        std::filesystem::create_directories(root / "usb");
        m_batch = std::make_unique<testing::BatchHome>(m_home);
        QVERIFY(m_batch->prepare());
        addMonth();
        // Credits every kind into the usb directory and writes the encryption reports, summary and
        // letter into the reports directory; exit code 0 is required.
        QCOMPARE(m_batch->run({"credit", "--to", (root / "usb").string(), "--include",
                               "salary,epf,socso,tax,loans,eis,other", "--reports", m_reports.string()}),
                 0);
        // The data reports come from the list command, and the other-payment listing from its own
        // call.
        QCOMPARE(m_batch->run({"list", "--pdf", m_reports.string()}), 0);
        QVERIFY(m_batch->writeOtherPaymentListing(m_reports / "DataReportOth.pdf"));

        std::filesystem::path file;
        // Keeps the last entry seen, so the usb directory is expected to hold only the one
        // credited file.
        for (const auto& entry : std::filesystem::directory_iterator(root / "usb"))
            file = entry.path();
        m_verifyLine = m_batch->verifyLine(file);
        QVERIFY(!m_verifyLine.isEmpty());
        // Every PDF named in kReports must exist before any slot reads it.
        for (const auto& report : kReports)
            QVERIFY2(std::filesystem::exists(m_reports / report.file), report.file);
    }

    void noTextSmallerThanEightPoints() {
        for (const auto& report : kReports) {
            const auto words = firstPageWords(pdf(report.file));
            QVERIFY(!words.empty());
            // Only the smallest word matters: if it reaches the limit, every word on the page
            // does.
            const auto smallest =
                std::min_element(words.begin(), words.end(),
                                 [](const Word& a, const Word& b) { return a.height() < b.height(); });
            QVERIFY2(smallest->height() >= kEightPointWordHeight,
                     qPrintable(QString("%1: \"%2\" is %3 pt high")
                                    .arg(report.file, smallest->text)
                                    .arg(smallest->height())));
        }
    }

    // Each label of the header band shows its text inside its own place, and no two of them on one line
    // come closer than twice a word space.
    void headingsOfTheHeaderBandStandApart() {
        for (const auto& report : kReports) {
            const auto layout = report.layout();
            const auto words = firstPageWords(pdf(report.file));
            // The header band spans the full report width, from the top margin down by the page
            // header's height.
            const QRectF band = onPage(layout, {0, 0, layout.page().reportWidth,
                                                layout.section(report::SectionKind::PageHeader).height});
            std::vector<std::pair<QString, QRectF>> boxes;
            for (const auto& item : layout.section(report::SectionKind::PageHeader).items) {
                if (item.kind != report::ItemKind::Label)
                    continue;
                // A label's box is the union of the words whose centres fall in its rectangle; a
                // label with no such words adds no box.
                QRectF box;
                for (const Word& word : words)
                    if (onPage(layout, item.rect).contains(word.centre()))
                        box |= QRectF(QPointF(word.xMin, word.yMin), QPointF(word.xMax, word.yMax));
                if (!box.isNull())
                    boxes.emplace_back(QString::fromStdString(item.name), box);
            }
            for (const Word& word : words) {
                if (!band.contains(word.centre()))
                    continue;
                const bool placed = std::any_of(boxes.begin(), boxes.end(), [&](const auto& b) {
                    // The 0.1 point margin absorbs rounding in the coordinates pdftotext prints.
                    return b.second.adjusted(-0.1, -0.1, 0.1, 0.1).contains(word.centre());
                });
                QVERIFY2(placed,
                         qPrintable(QString("%1: \"%2\" outside its label").arg(report.file, word.text)));
            }
            for (std::size_t i = 0; i < boxes.size(); ++i)
                for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                    const QRectF& a = boxes[i].second;
                    const QRectF& b = boxes[j].second;
                    // Two boxes share a line when their vertical ranges overlap.
                    const bool sameLine = a.top() < b.bottom() && b.top() < a.bottom();
                    if (!sameLine)
                        continue;
                    // The larger of the two differences is the horizontal distance, negative when
                    // the boxes overlap: a ending at 100 and b starting at 104 gives 4, under
                    // kLeastGap.
                    const double gap = std::max(b.left() - a.right(), a.left() - b.right());
                    QVERIFY2(gap >= kLeastGap,
                             qPrintable(QString("%1: %2 and %3 are %4 pt apart")
                                            .arg(report.file, boxes[i].first, boxes[j].first)
                                            .arg(gap)));
                }
        }
    }

    void totalsStandUnderTheirColumns() {
        for (const auto& c : kTotals) {
            const auto layout = layoutOf(c.file);
            const auto words = firstPageWords(pdf(c.file));
            QRectF heading;
            // The heading box is built the same way as in the header band check, from the words
            // inside the label's rectangle.
            for (const auto& item : layout.section(report::SectionKind::PageHeader).items)
                if (item.name == c.heading)
                    for (const Word& w : words)
                        if (onPage(layout, item.rect).contains(w.centre()))
                            heading |= QRectF(QPointF(w.xMin, w.yMin), QPointF(w.xMax, w.yMax));
            QVERIFY2(!heading.isNull(), qPrintable(QString("%1: no heading %2").arg(c.file, c.heading)));
            const Word* total = nullptr;
            // y grows downwards, so the wanted word is the lowest match below the heading, passing
            // over any earlier copy of the same figure.
            for (const Word& w : words)
                if (w.text == c.total && w.yMin > heading.bottom() && (!total || w.yMin > total->yMin))
                    total = &w;
            QVERIFY2(total, qPrintable(QString("%1: no total %2").arg(c.file, c.total)));
            // Totals are right aligned with their column: the word must end within half a point of
            // the heading's right edge.
            QVERIFY2(std::abs(total->xMax - heading.right()) < 0.5,
                     qPrintable(QString("%1: total %2 ends at %3, its column %4 at %5")
                                    .arg(c.file, c.total)
                                    .arg(total->xMax)
                                    .arg(c.heading)
                                    .arg(heading.right())));
        }
    }

    void textIsSearchableAsWritten() {
        const QString letter = plainText(pdf("LetterOfPayrollInstruction.pdf"));
        // These phrases must come out of the letter as plain text.
        for (const char* text : {"Verified by:", "further confirmation and clarification",
                                 "offered by Orvane Group", "HR Department @ SITI AMINAH"})
            QVERIFY2(letter.contains(text), text);
        for (const auto& report : kReports)
            for (const QChar ligature :
                 {QChar(0xFB00), QChar(0xFB01), QChar(0xFB02), QChar(0xFB03), QChar(0xFB04)})
                QVERIFY2(!plainText(pdf(report.file)).contains(ligature), report.file);
    }

    // The QR code of the letter and of the summary holds what `salvora verify` prints of the file, and
    // the same line is printed beneath it.
    void qrCodeHoldsTheVerifyLine() {
        for (const char* file : {"LetterOfPayrollInstruction.pdf", "SummaryOfEncryptedRecords.pdf"}) {
            const QString image = m_dir.filePath(QString(file) + "-page");
            QVERIFY(
                programOutput("pdftoppm", {"-r", "200", "-png", "-singlefile", "-f", "1", pdf(file), image})
                    .isEmpty());
            // --raw prints only the decoded data, and trimming drops the line end after it.
            const QString decoded = programOutput("zbarimg", {"--quiet", "--raw", image + ".png"}).trimmed();
            QCOMPARE(decoded, m_verifyLine);
            // The same line must also be printed as text on the page.
            QVERIFY2(plainText(pdf(file)).contains(m_verifyLine), file);
        }
    }
};

QTEST_MAIN(PaperTest)
#include "paper_test.moc"
