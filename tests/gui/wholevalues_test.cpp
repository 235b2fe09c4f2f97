#include "data/ClsSalvora.h"
#include "rules/Format.h"
#include "support/BatchHome.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <filesystem>
#include <memory>

// A month of the longest and largest values a person can give, through every report, listing, the
// letter and the changes report as `salvora credit --reports`, `list --pdf` and `changes --pdf` write
// them: each PDF's text holds every value whole, nothing is shortened with an ellipsis, no blank reads
// as a tab, and no page holds totals without a detail line.

using namespace salvora;

namespace {

// Enough employees that the totals of the reports land near the end of a page.
constexpr int kEmployees = 67;

using testing::programOutput;

// 40 characters.
std::string nameOf(int i) {
    char name[64];
    std::snprintf(name, sizeof name, "MUHAMMAD HAFIZ %03d BIN ABDUL RAHMAN SHAH", i);
    return name;
}

// 10 characters.
std::string staffIdOf(int i) {
    char id[16];
    std::snprintf(id, sizeof id, "HQ-%07d", 12345 + i);
    return id;
}

// 13 digits.
std::string accountOf(int i) {
    char account[16];
    std::snprintf(account, sizeof account, "55%011d", 1000 + i);
    return account;
}

// 14 digits, the fourth a 4: a loan account of category "8".
std::string loanAccountOf(int i) {
    return "1234" + accountOf(i).substr(3);
}

std::string amount(long long sen) {
    return formatAmount(Money::fromSen(sen), "#,##0.00");
}

// Amounts as large as a row takes and the file's totals (eleven digits of sen a category) hold: totals
// past RM 600,000,000 a category and a gross total past RM 2,500,000,000.
struct Payment {
    const char* type;
    long long amount1;
    long long amount2;
};

const Payment kPayments[] = {
    {"1", 999999999, 0},         {"3", 49999900, 49999900}, {"4", 1475, 5165},
    {"5", 999999999, 999999999}, {"A", 590, 590},           {"8", 999999999, 0},
};

long long totalOf(const char* type, bool both) {
    for (const Payment& p : kPayments)
        if (std::string(p.type) == type)
            return kEmployees * (p.amount1 + (both ? p.amount2 : 0));
    return 0;
}

// What each PDF must show whole, and the text of its detail lines that a page of totals must hold too
// (none for the paper without detail lines).
using EmployeeValue = std::string (*)(int);
const std::vector<EmployeeValue> kEmployee{nameOf, staffIdOf, accountOf};
const std::vector<EmployeeValue> kLoanEmployee{nameOf, staffIdOf, accountOf, loanAccountOf};
const std::vector<EmployeeValue> kLoanListing{nameOf, staffIdOf, loanAccountOf};

struct Paper {
    const char* file;
    std::vector<EmployeeValue> employees; // what it shows of every employee of the month
    std::vector<std::string> totals;
    const char* detail;
};

} // namespace

class WholeValuesTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::filesystem::path m_home;
    std::unique_ptr<testing::BatchHome> m_batch;
    std::filesystem::path m_reports;
    QString m_verifyLine;
    std::vector<Paper> m_papers;

    QString pdf(const char* file) const { return QString::fromStdString((m_reports / file).string()); }

    void addMonth() {
        const data::ClsSalvora db(m_home / "SecureDB5.exe");
        db.runSQL("UPDATE tbl_Identity SET fld_CoCode = 'AB12', "
                  "fld_CoName = 'SYARIKAT PERDAGANGAN ANTARABANGSA SDN BHD', "
                  "fld_OriCoAcNo = '8881123456781', fld_CoAcNo = '000008881123456781', "
                  "fld_CoEPF = '12345678', fld_CoSocso = '123456789012', fld_CoTaxHQ = '1234567890', "
                  "fld_CoTax = '987654321', fld_CoPIC = 'NUR AISYAH BINTI MOHAMAD ZULKIFLI', "
                  "fld_CoTel = '03-21234567', fld_ActEPF = 'Y', fld_ActSocso = 'Y', fld_ActTax = 'Y', "
                  "fld_EPFMode = 'N', fld_SocsoMode = 'N'");
        for (int i = 1; i <= kEmployees; ++i)
            for (const Payment& p : kPayments) {
                const std::string type = p.type;
                std::string payee = accountOf(i);
                if (type == "3")
                    payee = "12345678";
                else if (type == "4" || type == "A")
                    payee = "850615105123";
                else if (type == "5")
                    payee = "00001234567890";
                else if (type == "8")
                    payee = loanAccountOf(i);
                db.runSQL("INSERT INTO tbl_Transaction (fld_AcType, fld_AcBank, fld_OriAcNo, fld_AcNo, "
                          "fld_TxnAcNo, fld_EmpNo, fld_EmpName, fld_ICInd, fld_IDNo, fld_CountryCode, "
                          "fld_MStatus, fld_WifeCode, fld_Amount1, fld_Amount2) "
                          "VALUES (?, 'MBBB', ?, ?, ?, ?, ?, '0', '800101145678', 'MY', '1', '2', ?, ?)",
                          {type, accountOf(i), "00000" + accountOf(i), payee, staffIdOf(i), nameOf(i),
                           Money::fromSen(p.amount1), Money::fromSen(p.amount2)});
            }
        db.runSQL("INSERT INTO tbl_TransactionOth (fld_AcType, fld_TxnAcNo, fld_Amount1, fld_PayDesc) "
                  "VALUES ('B', 'F123456789012345678', 999999999, 'FORM F')");
    }

    // A leaver and a rise of 30 percent since the registered file, for the changes report.
    void changeMonth() {
        const data::ClsSalvora db(m_home / "SecureDB5.exe");
        db.runSQL("DELETE FROM tbl_Transaction WHERE fld_EmpNo = ?", {staffIdOf(1)});
        db.runSQL("UPDATE tbl_Transaction SET fld_Amount1 = ? WHERE fld_EmpNo = ? AND fld_AcType = '1'",
                  {Money::fromSen(130000000), staffIdOf(2)});
        db.runSQL("UPDATE tbl_Transaction SET fld_Amount1 = ? WHERE fld_EmpNo = ? AND fld_AcType = '1'",
                  {Money::fromSen(100000000), staffIdOf(3)});
    }

    static std::vector<Paper> papers() {
        const auto sum = [](const char* type, bool both) { return amount(totalOf(type, both)); };
        const std::string other = amount(999999999);
        return {
            {"EncryptionReport-Salary.pdf", kEmployee, {sum("1", false)}, "HQ-"},
            {"EncryptionReport-EPF.pdf", kEmployee, {sum("3", false), sum("3", true)}, "HQ-"},
            {"EncryptionReport-SOCSO.pdf", kEmployee, {sum("4", false), sum("4", true)}, "HQ-"},
            {"EncryptionReport-IncomeTax.pdf", kEmployee, {sum("5", false), sum("5", true)}, "HQ-"},
            {"EncryptionReport-EIS.pdf", kEmployee, {sum("A", false), sum("A", true)}, "HQ-"},
            {"EncryptionReport-Loans.pdf", kLoanEmployee, {sum("8", false)}, "HQ-"},
            {"EncryptionReport-OtherPayment.pdf", {}, {other}, "F123456789012345678"},
            {"SummaryOfEncryptedRecords.pdf",
             {},
             {sum("1", false), sum("3", true), sum("5", true), sum("8", false), other},
             nullptr},
            {"LetterOfPayrollInstruction.pdf", {}, {}, nullptr},
            {"DataReportSalary.pdf",
             kEmployee,
             {sum("1", false), sum("3", false), sum("5", false), sum("4", false)},
             "HQ-"},
            {"DataReportLoan.pdf", kLoanListing, {sum("8", false)}, "HQ-"},
            {"DataReportOth.pdf", {}, {other}, "F123456789012345678"},
            {"ChangesSinceLastFile.pdf", {}, {nameOf(1), staffIdOf(1), nameOf(2), amount(130000000)}, "HQ-"},
        };
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        const std::filesystem::path root = m_dir.path().toStdString();
        m_home = root / "app";
        m_reports = root / "reports";
        std::filesystem::create_directories(m_reports);
        std::filesystem::create_directories(root / "usb");
        m_batch = std::make_unique<testing::BatchHome>(m_home);
        QVERIFY(m_batch->prepare());
        addMonth();
        QCOMPARE(m_batch->run({"credit", "--to", (root / "usb").string(), "--date", "25/12/2026", "--include",
                               "salary,epf,socso,tax,loans,eis,other", "--reports", m_reports.string()}),
                 0);
        QCOMPARE(m_batch->run({"list", "--pdf", m_reports.string()}), 0);
        QVERIFY(m_batch->writeOtherPaymentListing(m_reports / "DataReportOth.pdf"));
        std::filesystem::path file;
        for (const auto& entry : std::filesystem::directory_iterator(root / "usb"))
            file = entry.path();
        m_verifyLine = m_batch->verifyLine(file);
        QVERIFY(!m_verifyLine.isEmpty());
        changeMonth();
        QCOMPARE(m_batch->run({"changes", "--pdf", m_reports.string()}), 0);
        m_papers = papers();
        for (const auto& paper : m_papers)
            QVERIFY2(std::filesystem::exists(m_reports / paper.file), paper.file);
        // The pages kept for a reader to look at.
        if (const char* keep = std::getenv("SALVORA_KEEP_PAPER"))
            for (const auto& paper : m_papers)
                std::filesystem::copy_file(m_reports / paper.file, std::filesystem::path(keep) / paper.file,
                                           std::filesystem::copy_options::overwrite_existing);
    }

    // Every name, staff ID, account and total stands whole in the text, read in drawing order.
    void everyValueStandsWhole() {
        for (const auto& paper : m_papers) {
            const QString text = programOutput("pdftotext", {"-raw", pdf(paper.file), "-"}).simplified();
            QVERIFY2(!text.isEmpty(), paper.file);
            std::vector<std::string> values = paper.totals;
            for (int i = 2; i <= kEmployees; ++i)
                for (const EmployeeValue value : paper.employees)
                    values.push_back(value(i));
            for (const std::string& value : values)
                QVERIFY2(text.contains(QString::fromStdString(value)),
                         qPrintable(QString("%1 lacks %2").arg(paper.file, value.c_str())));
        }
    }

    void nothingIsShortenedAndNoBlankIsATab() {
        for (const auto& paper : m_papers) {
            const QString text = programOutput("pdftotext", {"-raw", pdf(paper.file), "-"});
            QVERIFY2(!text.contains(QChar(0x2026)), paper.file);
            QVERIFY2(!text.contains("..."), paper.file);
            QVERIFY2(!text.contains('\t'), paper.file);
        }
    }

    // The page that holds the totals ("* End of Report") holds at least one detail line with them.
    void noPageHoldsTotalsAlone() {
        for (const auto& paper : m_papers) {
            if (!paper.detail)
                continue;
            const QStringList pages =
                programOutput("pdftotext", {"-layout", pdf(paper.file), "-"}).split('\f');
            bool found = false;
            for (const QString& page : pages)
                if (page.contains("* End of Report")) {
                    found = true;
                    QVERIFY2(page.contains(paper.detail),
                             qPrintable(QString("%1: the totals stand alone on their page").arg(paper.file)));
                }
            QVERIFY2(found, paper.file);
        }
    }

    // The stamp beneath the QR code breaks only between its fields: each field stands on one line, and
    // the lines read in order give the line `salvora verify` prints.
    void theStampBreaksOnlyBetweenFields() {
        for (const char* file : {"LetterOfPayrollInstruction.pdf", "SummaryOfEncryptedRecords.pdf"}) {
            const QString raw = programOutput("pdftotext", {"-raw", pdf(file), "-"});
            QVERIFY2(raw.simplified().contains(m_verifyLine), file);
            for (const QString& field : m_verifyLine.split(" | ")) {
                bool whole = false;
                for (const QString& line : raw.split('\n'))
                    whole = whole || line.simplified().contains(field);
                QVERIFY2(whole, qPrintable(QString("%1: %2 is broken").arg(file, field)));
            }
        }
    }
};

QTEST_MAIN(WholeValuesTest)
#include "wholevalues_test.moc"
