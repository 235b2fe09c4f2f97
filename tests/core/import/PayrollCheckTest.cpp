/*
 * Tests the whole-file check and the upload over files built in memory. Record lays out one
 * fixed-width line of the current layout, salary and payment fill it for the two kinds of record,
 * and fileOf joins the records before the fixture writes them. Most tests compare the check's
 * printed listing: problems of single records in line order, then problems found across records,
 * then notes on skipped checks, then a count. Tests that call addEarlierMonthRow first can also
 * confirm that a check leaves the stored rows as they were.
 */
#include "ImportFixture.h"

#include "import/ProblemListing.h"

#include <gtest/gtest.h>

#include <map>

namespace salvora::payroll {
namespace {

using Lines = std::vector<std::string>;

// kNobody has no salary record in kSeveralKinds or AnUnreadableLine, so payments for it there lack
// the salary record the cross-record check asks for.
constexpr const char* kAhmad = "5140123456789";
constexpr const char* kNobody = "5140999999999";

// A current-layout record of 144 characters, each field written at its position.
struct Record {
    // Only the 'S' indicator makes text() write "MY1" at column 122; every other indicator leaves
    // those columns blank.
    char indicator = 'S';
    std::string account = kAhmad;
    std::string payee;
    std::string name;
    std::string idType = "0";
    std::string idNo;
    std::string amount1 = "0000100000";
    std::string amount2 = "0000000000";
    std::string bank = "MBBE";

    // Starts from 144 spaces and overwrites each field at its 1-based column. For example,
    // put(125, amount1) fills indexes 124 to 133, and amount2 at 135 ends at column 144. Empty
    // fields, such as the payee of a salary record, stay as spaces.
    std::string text() const {
        std::string record(144, ' ');
        const auto put = [&](std::size_t position, const std::string& value) {
            // Replacing exactly value.size() characters overwrites in place, so later columns
            // never shift; position - 1 turns the 1-based column into a string index.
            record.replace(position - 1, value.size(), value);
        };
        put(1, std::string(1, indicator));
        put(2, bank);
        put(6, account);
        put(32, payee);
        put(61, name);
        put(101, idType);
        put(102, idNo);
        put(122, indicator == 'S' ? "MY1" : "");
        put(125, amount1);
        put(135, amount2);
        return record;
    }
};

// The identification number here is the one the payments below give as their SOCSO/EIS number, so
// the check that compares the two finds them equal.
Record salary(const std::string& account = kAhmad) {
    Record r;
    r.account = account;
    r.name = "AHMAD BIN ALI";
    r.idNo = "810101145515";
    return r;
}

// Amounts are ten digits in sen: "0000002975" counts as 29.75, as the upload summary below shows.
Record payment(char indicator, const std::string& account, const std::string& payee,
               const std::string& amount1, const std::string& amount2) {
    Record r;
    r.indicator = indicator;
    r.account = account;
    r.payee = payee;
    r.amount1 = amount1;
    r.amount2 = amount2;
    return r;
}

// Every record, the last included, gets a CRLF line end.
std::string fileOf(const std::vector<Record>& records) {
    std::string file;
    for (const Record& r : records)
        file += r.text() + "\r\n";
    return file;
}

class PayrollCheckTest : public ImportFixture {};

// Problems of the records themselves and across records, each on its line, with the note for the
// final SOCSO/EIS check that the problems before it leave meaningless.
const std::vector<Record> kSeveralKinds = {
    salary(),
    payment('E', kAhmad, "12345678", "0000000100", "0000000000"),
    payment('C', kAhmad, "810101145515", "0000002975", "0000010425"),
    payment('I', kNobody, "810101145515", "0000001190", "0000001190"),
    payment('T', kAhmad, "ABC", "0000000100", "0000000000"),
    payment('C', kAhmad, "810101145515", "0000002975", "0000010415"),
    payment('C', kAhmad, "810101145515", "0000000100", "0000000000"),
};

const Lines kSeveralKindsListed = {
    "Line 2: E MBBE 5140123456789: Error in SVASCII.DAT! EPF Employer Contribution is mandatory for EPF No: "
    "12345678",
    "Line 3: C MBBE 5140123456789: Error in SVASCII.DAT! The total SOCSO contribution amount exceeded the "
    "allowable limit for Socso No 810101145515",
    "Line 5: T MBBE 5140123456789: Error in SVASCII.DAT! Invalid Income Tax No. : ABC",
    "Line 7: C MBBE 5140123456789: Duplicate Statutory Account No. for MBBE5140123456789",
    "Line 4: I MBBE 5140999999999: Salary record is required!",
    "Note: The SOCSO and EIS numbers were not checked against the identification of their salary records: "
    "the checks across records found problems.",
    "5 problems in 7 records",
};

TEST_F(PayrollCheckTest, ListsEveryProblemOfSeveralKindsOnItsLine) {
    writeFile(fileOf(kSeveralKinds));
    addEarlierMonthRow();
    const CheckResult result = check(today());
    EXPECT_EQ(checkLines(result), kSeveralKindsListed);
    EXPECT_FALSE(result.passes());
    // Still one row: the check stored nothing and did not clear the earlier month's row.
    EXPECT_EQ(rowCount(), 1);
}

TEST_F(PayrollCheckTest, TheFieldOfARefusedRecordIsNamed) {
    writeFile(fileOf(kSeveralKinds));
    const CheckResult result = check(today());
    const auto& kept = result.problems.kept();
    ASSERT_EQ(kept.size(), 5u);
    // The kept problems follow the listing's order. The first is named by the second amount field.
    // The second spans columns 125 to 144, both amounts, because it concerns their total. The
    // third is named by the payee field, where the tax number is written.
    EXPECT_EQ(kept[0].field, current::kAmount2);
    EXPECT_EQ(kept[1].field, (FieldPosition{125, 20}));
    EXPECT_EQ(kept[2].field, current::kPayee);
    EXPECT_EQ(kept[0].record, kSeveralKinds[1].text());
    EXPECT_EQ(kept[4].record, "");
}

TEST_F(PayrollCheckTest, EveryDuplicateSalaryIsListedAndThePaymentChecksAreSkipped) {
    writeFile(fileOf({salary(), salary(), salary(kNobody), salary(), salary(kNobody),
                      payment('I', "5140555555555", "810101145515", "0000000100", "0000000100")}));
    EXPECT_EQ(
        checkLines(check(today())),
        (Lines{"Line 2: S MBBE 5140123456789 AHMAD BIN ALI: Duplicate Salary Account No.: MBBE5140123456789",
               "Line 4: S MBBE 5140123456789 AHMAD BIN ALI: Duplicate Salary Account No.: MBBE5140123456789",
               "Line 5: S MBBE 5140999999999 AHMAD BIN ALI: Duplicate Salary Account No.: MBBE5140999999999",
               "Note: The payment records were not checked against their salary records: the salary "
               "records have problems of their own.",
               "Note: The SOCSO and EIS numbers were not checked against the identification of their "
               "salary records: the checks across records found problems.",
               "3 problems in 6 records"}));
}

TEST_F(PayrollCheckTest, ARefusedSalaryRecordLeavesThePaymentRecordsUnchecked) {
    Record bad = salary();
    bad.bank = "XXXX";
    writeFile(fileOf({bad, payment('I', kAhmad, "810101145515", "0000000100", "0000000100")}));
    EXPECT_EQ(
        checkLines(check(today())),
        (Lines{"Line 1: S XXXX 5140123456789 AHMAD BIN ALI: Error in SVASCII.DAT! Invalid Bank Code for "
               "XXXX 5140123456789",
               "Note: The payment records were not checked against their salary records: a salary record "
               "was refused.",
               "Note: The SOCSO and EIS numbers were not checked against the identification of their "
               "salary records: the checks across records found problems.",
               "1 problems in 2 records"}));
}

TEST_F(PayrollCheckTest, AFileThatWouldUploadHasNoProblem) {
    writeFile(fileOf({salary(), payment('C', kAhmad, "810101145515", "0000002975", "0000010415")}));
    const CheckResult result = check(today());
    EXPECT_TRUE(result.passes());
    EXPECT_EQ(checkLines(result), Lines{"0 problems in 2 records"});
}

TEST_F(PayrollCheckTest, AnUnreadableLineEndsTheFileAndTheChecksAcrossRecords) {
    writeFile(fileOf({payment('I', kNobody, "810101145515", "0000000100", "0000000100")}) + "S\x01\r\n" +
              fileOf({salary()}));
    EXPECT_EQ(checkLines(check(today())),
              (Lines{"Line 2: Error in SVASCII.DAT! Line 2 contains a character that is not text (code 1).",
                     "Note: The checks across records were not made: the file was not read to its end.",
                     "1 problems in 1 records"}));
}

TEST_F(PayrollCheckTest, TheEarlierLayoutNamesTheRecordInItsLine) {
    const std::string good = "D1230123456783000100000" + std::string(8, ' ') + "E00001AHMAD BIN ALI" +
                             std::string(80 - 23 - 8 - 19, ' ');
    std::string bad = good;
    // Overwrites the 13 characters after the indicator, changing only the account's last digit.
    bad.replace(1, 13, "1230123456784");
    writeFile(good + bad + good + "\r\n");
    EXPECT_EQ(
        checkLines(check(today())),
        (Lines{
            "Line 1, record 2: D ORVB 1230123456784 AHMAD BIN ALI: Invalid Bank Account No.: 1230123456784",
            "Line 1, record 3: D ORVB 1230123456783 AHMAD BIN ALI: Duplicate Salary Account No.: "
            "ORVB1230123456783",
            "Note: The payment records were not checked against their salary records: a salary record "
            "was refused.",
            "Note: The SOCSO and EIS numbers were not checked against the identification of their "
            "salary records: the checks across records found problems.",
            "2 problems in 3 records"}));
}

TEST_F(PayrollCheckTest, KeepsTheFirstTenThousandProblemsAndCountsTheRest) {
    Record bad = salary();
    bad.bank = "XXXX";
    std::string file;
    // Each of the 10005 refused salary records is a problem of its own: kept() stops at kMaxKept
    // while count() goes on.
    for (int i = 0; i < 10005; ++i)
        file += bad.text() + "\r\n";
    writeFile(file);
    const CheckResult result = check(today());
    EXPECT_EQ(result.problems.kept().size(), ProblemList::kMaxKept);
    EXPECT_EQ(result.problems.count(), 10005u);
    const Lines lines = checkLines(result);
    EXPECT_EQ(lines[lines.size() - 2], "Note: Only the first 10000 problems are listed.");
    EXPECT_EQ(lines.back(), "10005 problems in 10005 records");
}

TEST_F(PayrollCheckTest, ACancelledCheckOrUploadChangesNothing) {
    std::string file;
    for (int i = 0; i < 3000; ++i) {
        Record r = salary(std::to_string(5140000000000LL + i));
        file += r.text() + "\r\n";
    }
    writeFile(file);
    addEarlierMonthRow();
    // Returns true only while done is zero. The first report of real progress gets false, which
    // both the check and the upload take as a cancel.
    const LoadProgress cancel = [](std::uintmax_t done, std::uintmax_t) { return done == 0; };
    EXPECT_TRUE(check(today(), cancel).cancelled);
    const UploadResult uploaded = upload(today(), "1", cancel);
    EXPECT_TRUE(uploaded.cancelled);
    EXPECT_FALSE(uploaded.ok);
    // Only the earlier-month row remains: the cancelled upload neither cleared the table nor kept
    // any of the 3000 records.
    EXPECT_EQ(rows("fld_OriAcNo"), Lines{"999"});
}

TEST_F(PayrollCheckTest, ASuccessfulUploadSaysWhatItLoaded) {
    // Each salary is 1,000.00, so two make 2,000.00, and "Employees loaded" counts the salary
    // records. The totals add both amounts of each payment: SOCSO 29.75 + 104.15 = 133.90 and EIS
    // 11.90 + 11.90 = 23.80.
    writeFile(
        fileOf({salary(), salary(kNobody), payment('C', kAhmad, "810101145515", "0000002975", "0000010415"),
                payment('I', kAhmad, "810101145515", "0000001190", "0000001190")}));
    const UploadResult uploaded = upload(today());
    ASSERT_TRUE(uploaded.ok);
    EXPECT_EQ(summaryLines(uploaded.summary),
              (Lines{"Employees loaded: 2", "Salary: 2 records, total 2,000.00", "EPF: 0 records, total 0.00",
                     "SOCSO: 1 records, total 133.90", "EIS: 1 records, total 23.80",
                     "Income Tax: 0 records, total 0.00", "Loan: 0 records, total 0.00"}));
}

// The contribution ceilings follow the month of the day given; the setting replaces them.
TEST_F(PayrollCheckTest, SocsoCeilingOfTheMonthAndItsSetting) {
    writeFile(fileOf({salary(), payment('C', kAhmad, "810101145515", "0000002975", "0000010415")}));
    // The same 133.90 of SOCSO is within the ceiling for December 2026 but over it for September
    // 2024.
    EXPECT_TRUE(upload(Date{2026, 12, 13}).ok);
    EXPECT_EQ(
        messageLines(upload(Date{2024, 9, 30})).front(),
        "error: Error in SVASCII.DAT! The total SOCSO contribution amount exceeded the allowable limit for "
        "Socso No 810101145515");
    // The setting replaces the month's ceiling. With 133.89, the 133.90 fails even in December
    // 2026; with 200.00, it passes for December 2019.
    m_settings.set("SocsoLimit", "133.89");
    EXPECT_FALSE(upload(Date{2026, 12, 13}).ok);
    m_settings.set("SocsoLimit", "200.00");
    EXPECT_TRUE(upload(Date{2019, 12, 15}).ok);
}

} // namespace
} // namespace salvora::payroll
