/*
 * Runs the crediting report sequence from start to finish. Each test gets a fresh database,
 * inserts transaction rows with add, stages them, builds the encryption reports and the payroll
 * instruction letter, renders each to PDF and compares whole lines of the text read back. The
 * helper run keeps the needed order: staging, then reports, then the letter built from the
 * reports' totals, then rendering. Text is read through pdfText, which collapses blanks, so
 * expected strings carry single spaces. One test measures every fixed label of each layout against
 * its rectangle. cleanup fails any test whose rendered text carried an ellipsis, the mark of a cut
 * text.
 */
#include "common/ScriptedDialogs.h"
#include "crediting/CreditReportLayouts.h"
#include "crediting/CreditReports.h"
#include "crediting/Staging.h"
#include "data/AppFiles.h"
#include "data/ClsSalvora.h"
#include "data/DeliveredDatabase.h"
#include "history/ChangeReview.h"
#include "platform/Settings.h"
#include "report/ReportRenderer.h"
#include "support/PdfText.h"

#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <filesystem>

using namespace salvora;
using namespace salvora::crediting;
using salvora::testing::lineWith;

namespace {

// The text of a PDF file, runs of blanks given back as one.
QString pdfText(const QString& path) {
    // Joining the pages with a form feed before splitting puts the last line of one page and the
    // first line of the next on one line, and simplified turns the form feed into a space: a page
    // ending in "B" and a page starting with "C" give the line "B C".
    QStringList lines;
    for (const QString& line : salvora::testing::pdfPages(path).join('\f').split('\n'))
        lines << line.simplified();
    return lines.join('\n');
}

// A logged-in company with EPF, SOCSO and income tax activated and neither EPF nor SOCSO in
// registration mode; tests copy it and flip single fields. Its values come back reformatted in the
// reports: EPF number 12345678 prints as 0000000000012345678, the tax numbers as E1234567890(HQ)
// and E0987654321, and the current date heads each report beside the time from inputs().
session::Session companySession() {
    session::Session s;
    s.strCoCode = "AB12";
    s.strCoName = "ACME TRADING SDN BHD";
    s.strCurDate = "11/12/2026";
    s.strCoPIC = "SITI AMINAH";
    s.strCoTel = "03-21234567";
    s.strCoEPF = "12345678";
    s.strCoSocso = "123456789012";
    s.strCoTaxHQ = "1234567890";
    s.strCoTax = "987654321";
    s.strOriCoAcNo = "8881123456781";
    s.strEPFMode = "N";
    s.strSocsoMode = "N";
    s.strActEPF = "Y";
    s.strActSocso = "Y";
    s.strActTax = "Y";
    return s;
}

// The fixed stamp text handed to every report sequence through inputs().
const char* const kStampLine =
    "AB12_V42_20261225.DAT | 3 DETAIL RECORDS | 7 RECORDS WITH HEADERS AND TRAILERS | CREDIT DATE 25/12/2026 "
    "| RM 6,700.50 | HASH TOTAL 123456 | SHA-256 "
    "0123456789abcdef";

// Positional inputs. The tests read them back as the EPF and SOCSO month 11/2026, the income tax
// deduction month 12/2026, the EIS contribution month 10/2026, the crediting date 25/12/2026 in
// the letter, 123456 as the control total, and 09:30 AM beside the date in each header.
CreditReportInputs inputs() {
    return {"11/2026",  "11/2026",    "12/2026",
            "10/2026",  "25/12/2026", 123456,
            "09:30 AM", kStampLine,   "3 DETAIL RECORDS, 7 RECORDS WITH HEADERS AND TRAILERS"};
}

} // namespace

// Each slot gets a fresh database in a folder named after the slot, under one temporary directory
// kept for the whole run.
class CreditReportsTest : public QObject {
    Q_OBJECT

private:
    // Lives for the whole run; holds every slot's database folder and all rendered PDFs, which
    // share its top level.
    QTemporaryDir m_dir;
    std::filesystem::path m_folder;
    // Replaced in init once the working copy is in place; add and run both write through it.
    std::unique_ptr<data::ClsSalvora> m_db;
    // Collects the messages the crediting code would show, so failures can be checked without a
    // window; cleared in init.
    ScriptedDialogs m_dialogs;
    // Filled by run, checked by cleanup after each slot.
    QStringList m_cut; // reports with a text cut short

    // Inserts one row of tbl_Transaction, with amounts in sen, so 300000 prints as 3,000.00.
    // fld_AcNo is the account behind five zeros. fld_EmpNo is "S" plus the first letter of the
    // name, so the name must not be empty. mStatus "0" prints SINGLE, while "1" and "2" print
    // MARRIED. A wife code of "2" shows as "(2)" after the income tax number.
    void add(const char* type, const char* bank, const char* oriAcNo, const char* txnAcNo, const char* name,
             long long amount1, long long amount2, const char* mStatus = "0", const char* wifeCode = "0") {
        m_db->runSQL(
            "INSERT INTO tbl_Transaction (fld_AcType, fld_AcBank, fld_OriAcNo, fld_AcNo, fld_TxnAcNo, "
            "fld_EmpNo, fld_EmpName, fld_ICInd, fld_IDNo, fld_CountryCode, fld_MStatus, fld_WifeCode, "
            "fld_Amount1, fld_Amount2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {type, bank, oriAcNo, std::string("00000") + oriAcNo, txnAcNo, std::string("S") + name[0], name,
             "0", "800101145678", "MY", mStatus, wifeCode, Money::fromSen(amount1), Money::fromSen(amount2)});
    }

    // Stages every category and writes each report of the sequence, then the letter, to PDF text.
    QStringList run(const session::Session& session, CreditReportSet* set = nullptr) {
        // Staging runs for all seven categories before any report is built.
        getEncrypt(*m_db, CategorySelection{true, true, true, true, true, true, true});
        // Errors go to m_dialogs rather than a window; the totals returned here feed the letter.
        auto reports = encryptionReports(*m_db, session, inputs(), m_dialogs);
        // The letter is optional; when none comes back, only the reports are rendered.
        auto letter = payrollInstructionLetter(*m_db, session, inputs(), reports.totals, m_dialogs);
        if (letter)
            reports.reports.push_back(std::move(*letter));
        QStringList texts;
        for (const auto& report : reports.reports) {
            // Each PDF is named after the report's file stem in the shared directory.
            const QString path = m_dir.filePath(QString::fromStdString(report.fileStem) + ".pdf");
            gui::ReportRenderer(report.report).writePdf(path);
            // The title becomes the first line of each text, which is what find matches.
            texts << QString::fromStdString(report.title) + "\n" + pdfText(path);
            // An ellipsis means the renderer shortened a text; cleanup fails the slot on it.
            if (texts.last().contains(QChar(0x2026)))
                m_cut << texts.last();
        }
        // Moved only after the loop, which still reads the reports; callers pass a set to check
        // totals.
        if (set)
            *set = std::move(reports);
        return texts;
    }

    // Matches the whole first line, case included: "Encryption Report - Salary" and "ENCRYPTION
    // REPORT - EPF (FIRST TIME REGISTRATION)" are both titles as the reports set them. An empty
    // string means no such report, which callers test with isEmpty.
    static QString find(const QStringList& texts, const QString& title) {
        for (const QString& text : texts)
            if (text.startsWith(title + "\n"))
                return text;
        return {};
    }

private slots:
    // Static captions are drawn in full: the renderer cuts a text that does not fit its item.
    void everyCaptionFitsItsItem() {
        // Seven layouts, each checked in four section kinds.
        const std::pair<const char*, report::ReportLayout> layouts[] = {
            {"salary", salaryReportLayout()},   {"deduction", deductionReportLayout()},
            {"loan", loanReportLayout()},       {"other", otherPaymentReportLayout()},
            {"summary", summaryReportLayout()}, {"letter", letterLayout()},
            {"changes", changesReportLayout()},
        };
        QStringList cut;
        for (const auto& [name, layout] : layouts)
            for (const auto kind : {report::SectionKind::PageHeader, report::SectionKind::Detail,
                                    report::SectionKind::PageFooter, report::SectionKind::ReportFooter})
                for (const auto& item : layout.section(kind).items) {
                    // Wrapping labels break onto more lines instead of being cut, so only
                    // single-line labels must fit.
                    if (item.kind != report::ItemKind::Label || item.style.wrap)
                        continue;
                    QFont font("DejaVu Sans");
                    font.setPixelSize(item.style.fontSize * 20);
                    font.setBold(item.style.bold);
                    // Unhinted outlines and no shaping keep the measured advance independent of
                    // hinting and shaping.
                    font.setHintingPreference(QFont::PreferNoHinting);
                    font.setStyleStrategy(QFont::PreferNoShaping);
                    // A caption with its colon at the right edge needs room for its words and the colon.
                    QString text = QString::fromStdString(item.text);
                    // For example "TOTAL NO. OF ACCOUNT :" is measured as "TOTAL NO. OF ACCOUNT:".
                    if (item.style.colonAtRight && text.trimmed().endsWith(':'))
                        text = text.trimmed().chopped(1).trimmed() + ":";
                    const auto width = QFontMetricsF(font).horizontalAdvance(text);
                    // All offenders are gathered before failing, so one run names every label that
                    // is too wide, with the width it needs.
                    if (width > item.rect.width)
                        cut << QString("%1.%2 needs %3")
                                   .arg(name, QString::fromStdString(item.name))
                                   .arg(width);
                }
        for (const QString& item : cut)
            qWarning() << item;
        QVERIFY(cut.isEmpty());
    }

    // Runs once before any init, so every database created in this run sees the setting.
    void initTestCase() {
        qputenv("SALVORA_PASSWORDHASHCOST", "min");
        QVERIFY(m_dir.isValid());
    }

    // The folder is wiped first, so nothing left by an earlier run of the same slot survives into
    // this one.
    void init() {
        m_folder = std::filesystem::path(m_dir.path().toStdString()) / QTest::currentTestFunction();
        std::filesystem::remove_all(m_folder);
        QVERIFY(data::createDeliveredDatabase(m_folder, Settings()).ok);
        const data::AppFiles files(m_folder);
        // The rename must happen before m_db is built from files.
        std::filesystem::rename(files.protectedFile(), files.working());
        m_db = std::make_unique<data::ClsSalvora>(files);
        m_dialogs.clear();
        m_cut.clear();
    }

    // Runs after each slot, so a cut text fails the slot even when all its own checks passed; the
    // message lists the affected texts.
    void cleanup() { QVERIFY2(m_cut.isEmpty(), qPrintable(m_cut.join("\n"))); }

    // One employee changes account and another gets a raise from 2,000.00 to 2,600.00, which is
    // +30.0%. The salary totals are 5,000.00 before and 5,600.00 after.
    void changesSinceTheLastFile() {
        // A salary log line (type "0") with the same account in both account fields and the amount
        // in sen.
        const auto salary = [](const char* empNo, const char* name, const char* account, long long sen) {
            return history::LogLine{"0",     "MBBB",      account,        account,
                                    empNo,   name,        "000000000000", Money::fromSen(sen),
                                    Money(), "25/12/2026"};
        };
        // The first list stands for the last file and the second for the current one: the report
        // prints the old account before the new one.
        auto review = history::reviewChanges({salary("E1", "AHMAD BIN ALI", "1111111111111", 300000),
                                              salary("E2", "BALA", "2222222222222", 200000)},
                                             {salary("E1", "AHMAD BIN ALI", "9999999999999", 300000),
                                              salary("E2", "BALA", "2222222222222", 260000)},
                                             20);
        // These two fields fill the header line checked below.
        review.lastFileName = "AB12_V42_20261125.DAT";
        review.lastCrDate = "25/11/2026";
        const auto report = changesReport(review, companySession(), "09:30 AM");
        QCOMPARE(report.title, std::string("Changes since the last crediting file"));
        const QString path = m_dir.filePath(QString::fromStdString(report.fileStem) + ".pdf");
        gui::ReportRenderer(report.report).writePdf(path);
        const QString text = pdfText(path);
        QVERIFY2(!text.contains(QChar(0x2026)), qPrintable(text));
        QVERIFY(text.contains("CHANGES SINCE THE LAST CREDITING FILE"));
        QCOMPARE(lineWith(text, "LAST CREDITING FILE :"),
                 QString("LAST CREDITING FILE : AB12_V42_20261125.DAT CREDITING DATE : 25/11/2026"));
        QCOMPARE(lineWith(text, "BANK ACCOUNT CHANGED"),
                 QString("1 BANK ACCOUNT CHANGED E1 AHMAD BIN ALI MBBB 1111111111111 MBBB 9999999999999"));
        QCOMPARE(lineWith(text, "Salary changed"),
                 QString("2 Salary changed E2 BALA +30.0% 2,000.00 2,600.00"));
        // Account changes are listed before salary changes, matching their numbers 1 and 2.
        QVERIFY(text.indexOf("BANK ACCOUNT CHANGED") < text.indexOf("Salary changed"));
        QCOMPARE(lineWith(text, "NUMBER OF CHANGES"), QString("NUMBER OF CHANGES : 2"));
        QCOMPARE(lineWith(text, "SALARY "), QString("SALARY 5,000.00 5,600.00"));
    }

    // Three salary rows at two banks; no other category has rows.
    void salariesOnly() {
        add("0", "ORVB", "1111111111111", "1111111111111", "AHMAD BIN ALI", 300000, 0, "0");
        add("1", "MBBB", "222222222222", "222222222222", "BALA A/L MUTHU", 250050, 0, "1");
        add("2", "ORVB", "9900111234567890", "9900111234567890", "CHONG WEI", 120000, 0, "2");
        const auto texts = run(companySession());
        // Categories without rows produce no report, so the sequence is salary, summary, letter.
        QCOMPARE(texts.size(), 3);
        QVERIFY(texts[0].startsWith("Encryption Report - Salary\n"));
        QVERIFY(texts[1].startsWith("Summary of Encrypted Records\n"));
        QVERIFY(texts[2].startsWith("Letter of Payroll Instruction\n"));
        QVERIFY(m_dialogs.shown().empty());

        const QString& salary = texts[0];
        QVERIFY(salary.contains("ORVANE SALVORA PAYROLL SERVICES 4.2"));
        QVERIFY(salary.contains("ENCRYPTION REPORT - SALARY"));
        QVERIFY(salary.contains("11/12/2026 09:30 AM"));
        QCOMPARE(lineWith(salary, "AHMAD"),
                 QString("1 1111111111111 3,000.00 SA AHMAD BIN ALI ORVB 800101145678 SINGLE MY"));
        QVERIFY(lineWith(salary, "BALA").contains("2,500.50"));
        QVERIFY(lineWith(salary, "BALA").contains("MARRIED"));
        QVERIFY(lineWith(salary, "CHONG").contains("MARRIED"));
        QCOMPARE(lineWith(salary, "TOTAL NO. OF ACCOUNT"), QString("TOTAL NO. OF ACCOUNT : 3"));
        QCOMPARE(lineWith(salary, "TOTAL SALARY AMOUNT"), QString("TOTAL SALARY AMOUNT : 6,700.50"));
        QCOMPARE(lineWith(salary, "CONTROL TOTAL"), QString("ORVANE CONTROL TOTAL : 123456"));

        const QString& summary = texts[1];
        QVERIFY(summary.contains("SUMMARY OF ENCRYPTED RECORDS"));
        // The two ORVB rows, 3,000.00 and 1,200.00, count as 2 for 4,200.00; the MBBB row goes
        // alone to interbank GIRO.
        QCOMPARE(lineWith(summary, "SALARY - Orvane"), QString("SALARY - Orvane 2 4,200.00"));
        QCOMPARE(lineWith(summary, "SALARY - Interbank GIRO"), QString("SALARY - Interbank GIRO 1 2,500.50"));
        // Bodies with no rows are still listed, with 0 and 0.00; the EPF number is padded to 19
        // digits.
        QCOMPARE(lineWith(summary, "EPF ("), QString("EPF (11/2026) 0000000000012345678 0 0.00"));
        QCOMPARE(lineWith(summary, "SOCSO ("), QString("SOCSO (11/2026) 123456789012 0 0.00"));
        QCOMPARE(lineWith(summary, "INCOME TAX ("),
                 QString("INCOME TAX (12/2026) E1234567890(HQ)/ E0987654321 0 0.00"));
        QCOMPARE(lineWith(summary, "GROSS TOTAL"), QString("GROSS TOTAL AMOUNT 6,700.50"));
        // Gross and nett agree because no body is in registration.
        QCOMPARE(lineWith(summary, "NETT TOTAL"), QString("NETT TOTAL AMOUNT 6,700.50"));
        QCOMPARE(lineWith(summary, "CONTROL TOTAL"), QString("ORVANE CONTROL TOTAL : 123456"));

        const QString& letter = texts[2];
        QCOMPARE(lineWith(letter, "Payroll Instruction for"), QString("Payroll Instruction for 25/12/2026"));
        // An X marks a category with rows; EPF has none, so its line has no X.
        QCOMPARE(lineWith(letter, "Salary (IFT/IBG *)"), QString("X Salary (IFT/IBG *)"));
        QCOMPARE(lineWith(letter, "EPF*"), QString("EPF*"));
        QCOMPARE(lineWith(letter, "LOANS REPAYMENT"), QString("LOANS REPAYMENT"));
        // The account printed is strOriCoAcNo from the session.
        QCOMPARE(lineWith(letter, "Direct Debit"), QString("Direct Debit Orvane Account No. 8881123456781"));
        QCOMPARE(lineWith(letter, "for the total amount of RM"),
                 QString("for the total amount of RM 6,700.50"));
        QCOMPARE(lineWith(letter, "Orvane Control Total"), QString("Orvane Control Total : 123456"));
        QVERIFY(letter.contains("SITI AMINAH"));
    }

    // Salary is 3,000.00. EPF is 330.00 + 360.00 = 690.00, with EPF in first-time registration.
    // SOCSO is 14.75 + 51.65 = 66.40.
    void epfFirstTimeRegistration() {
        add("0", "ORVB", "1111111111111", "1111111111111", "AHMAD BIN ALI", 300000, 0);
        add("3", "ORVB", "1111111111111", "12345678", "AHMAD BIN ALI", 33000, 36000);
        add("4", "ORVB", "1111111111111", "850615105123", "AHMAD BIN ALI", 1475, 5165);
        auto session = companySession();
        session.strEPFMode = "Y";
        const auto texts = run(session);
        // Salary, EPF, SOCSO, summary and letter.
        QCOMPARE(texts.size(), 5);
        const QString epf = find(texts, "ENCRYPTION REPORT - EPF (FIRST TIME REGISTRATION)");
        QVERIFY(!epf.isEmpty());
        QCOMPARE(lineWith(epf, "CONTRIBUTION MTH"),
                 QString("CONTRIBUTION MTH : 11/2026 EMPLOYER EPF NO. : 0000000000012345678"));
        QCOMPARE(lineWith(epf, "12345678 ORVB"),
                 QString("1 1111111111111 SA AHMAD BIN ALI 12345678 ORVB 330.00 360.00 690.00"));
        QCOMPARE(lineWith(epf, "TOTAL NO. OF ACCOUNT"),
                 QString("TOTAL NO. OF ACCOUNT : 1 330.00 360.00 690.00"));
        const QString socso = find(texts, "ENCRYPTION REPORT - SOCSO");
        QVERIFY2(!socso.isEmpty(), "only the body in registration gets the suffix");

        const QString summary = find(texts, "Summary of Encrypted Records");
        QCOMPARE(lineWith(summary, "EPF ("),
                 QString("EPF (11/2026) - FIRST TIME REGISTRATION 0000000000012345678 1 690.00"));
        QCOMPARE(lineWith(summary, "SOCSO ("), QString("SOCSO (11/2026) 123456789012 1 66.40"));
        // Gross is 3,000.00 + 690.00 + 66.40 = 3,756.40. Nett leaves out the EPF in registration:
        // 3,756.40 − 690.00 = 3,066.40. The letter asks for that nett sum and leaves EPF unmarked.
        QCOMPARE(lineWith(summary, "GROSS TOTAL"), QString("GROSS TOTAL AMOUNT 3,756.40"));
        QCOMPARE(lineWith(summary, "NETT TOTAL"), QString("NETT TOTAL AMOUNT 3,066.40"));

        const QString letter = find(texts, "Letter of Payroll Instruction");
        QCOMPARE(lineWith(letter, "EPF*"), QString("EPF*"));
        QCOMPARE(lineWith(letter, "SOCSO*"), QString("X SOCSO*"));
        QCOMPARE(lineWith(letter, "for the total amount of RM"),
                 QString("for the total amount of RM 3,066.40"));
    }

    // EPF is both in registration mode and not activated; the not-activated caption wins.
    void notActivatedBodies() {
        add("0", "ORVB", "1111111111111", "1111111111111", "AHMAD BIN ALI", 100000, 0);
        auto session = companySession();
        session.strEPFMode = "Y";
        session.strActEPF = "N";
        session.strActTax = "N";
        const auto texts = run(session);
        const QString summary = find(texts, "Summary of Encrypted Records");
        QVERIFY(lineWith(summary, "EPF (").startsWith("EPF (11/2026) - NOT ACTIVATED "));
        QVERIFY(lineWith(summary, "INCOME TAX (").startsWith("INCOME TAX (12/2026) - NOT ACTIVATED "));
    }

    // Type "5" is income tax and "A" is EIS; married status "1" with wife code "2".
    void incomeTaxWithSpouseCodeAndEisHeadings() {
        add("0", "ORVB", "1111111111111", "1111111111111", "AHMAD BIN ALI", 300000, 0, "1", "2");
        add("5", "ORVB", "1111111111111", "00001234567890", "AHMAD BIN ALI", 12000, 5000, "1", "2");
        add("A", "ORVB", "1111111111111", "850615105123", "AHMAD BIN ALI", 790, 790);
        const auto texts = run(companySession());
        const QString tax = find(texts, "ENCRYPTION REPORT - INCOME TAX");
        QVERIFY(tax.contains("00001234567890(2)"));
        // The detail header spaces the slash between the tax numbers, unlike the summary's "(HQ)/
        // ".
        QVERIFY(lineWith(tax, "DEDUCTION MTH")
                    .startsWith("DEDUCTION MTH : 12/2026 EMPLOYER TAX NO. : "
                                "E1234567890(HQ) / E0987654321"));
        QVERIFY(lineWith(tax, "PCB").contains("PCB CP38"));
        // EIS uses the month 10/2026 and the company's SOCSO number as its employer number.
        const QString eis = find(texts, "ENCRYPTION REPORT - EIS");
        QCOMPARE(lineWith(eis, "CONTRIBUTION MTH"),
                 QString("CONTRIBUTION MTH : 10/2026 EMPLOYER EIS NO. : 123456789012"));
        QVERIFY(lineWith(eis, "EMP'YEE").contains("EMP'YEE EMP'YER TOTAL AMT"));
        QVERIFY(!eis.contains("EMP'YER CONST"));
        const QString letter = find(texts, "Letter of Payroll Instruction");
        QCOMPARE(lineWith(letter, "INCOME TAX*"), QString("X INCOME TAX*"));
        QCOMPARE(lineWith(letter, "EIS*"), QString("X EIS*"));
    }

    // Two salary rows share a name, inserted with the higher account first; there is one loan row
    // and one other payment row.
    void sameNamesInAccountOrderAndLoansAndOtherPayments() {
        add("0", "ORVB", "3333333333333", "3333333333333", "LIM AH KOW", 100000, 0);
        add("0", "ORVB", "1111111111111", "1111111111111", "LIM AH KOW", 200000, 0);
        add("7", "ORVB", "1111111111111", "8882000000017", "LIM AH KOW", 45000, 0);
        // Written straight into tbl_TransactionOth with the amount in sen: 150000 is 1,500.00.
        m_db->runSQL("INSERT INTO tbl_TransactionOth (fld_AcType, fld_TxnAcNo, fld_Amount1, fld_PayDesc) "
                     "VALUES ('B', 'F123', 150000, 'FORM F')");
        CreditReportSet set;
        const auto texts = run(companySession(), &set);
        const QString salary = find(texts, "Encryption Report - Salary");
        // Rows sort by account within the same name, so the account inserted later is listed and
        // numbered first.
        QVERIFY(salary.indexOf("1111111111111 2,000.00") < salary.indexOf("3333333333333 1,000.00"));
        QCOMPARE(lineWith(salary, "2,000.00").left(2), QString("1 "));
        const QString loans = find(texts, "Encryption Report - Loans Repayment");
        QVERIFY(loans.contains("ENCRYPTION REPORT - LOANS REPAYMENT"));
        QVERIFY(lineWith(loans, "8882000000017").endsWith("8882000000017 450.00 ORVB"));
        const QString other = find(texts, "Encryption Report - Other Payment");
        QVERIFY(lineWith(other, "FORM F").startsWith("1 FORM F"));
        QVERIFY(lineWith(other, "FORM F").endsWith("F123 1,500.00"));
        QCOMPARE(lineWith(other, "TOTAL PAYMENT AMOUNT"), QString("TOTAL PAYMENT AMOUNT : 1,500.00"));
        QCOMPARE(lineWith(other, "EMPLOYER EPF NO."), QString("EMPLOYER EPF NO. : 0000000000012345678"));
        QCOMPARE(set.totals.loan.count, 1);
        // 1,000.00 + 2,000.00 + 450.00 + 1,500.00 = 4,950.00 gross.
        QCOMPARE(grossTotal(set.totals), Money::fromSen(495000));
        const QString letter = find(texts, "Letter of Payroll Instruction");
        QCOMPARE(lineWith(letter, "LOANS REPAYMENT"), QString("X LOANS REPAYMENT"));
        QCOMPARE(lineWith(letter, "OTHER PAYMENT"), QString("X OTHER PAYMENT"));
    }

    // Only salary is staged, then the report table is dropped so that building the reports fails.
    void failedStagingEndsTheSequenceWithItsMessage() {
        add("0", "ORVB", "1111111111111", "1111111111111", "AHMAD BIN ALI", 100000, 0);
        getEncrypt(*m_db, CategorySelection{true, false, false, false, false, false, false});
        m_db->runSQL("DROP TABLE tbl_EncRpt");
        const auto set = encryptionReports(*m_db, companySession(), inputs(), m_dialogs);
        // The failure leaves no reports and an incomplete set; exactly one message names the
        // routine, keeping the double space the message carries.
        QVERIFY(!set.complete);
        QVERIFY(set.reports.empty());
        QCOMPARE(m_dialogs.shown().size(), std::size_t{1});
        QVERIFY(QString::fromStdString(m_dialogs.shown()[0].text)
                    .startsWith("Error in  frmEncrypt-function CreateRptRecords: "));
    }
};

// QTEST_MAIN supplies main and the application object; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(CreditReportsTest)
#include "creditreports_test.moc"
