// Whole crediting files compared byte for byte with files built here by hand from the record layouts.

#include "CreditingFixture.h"

#include "crediting/CreditingFileWriter.h"
#include "crediting/CreditingVerifier.h"

#include <gtest/gtest.h>

using namespace crediting_test;
using salvora::crediting::encrypts;
using salvora::crediting::WriteStatus;

namespace {

// Passed as the last argument to every fileByHand call below. The writer tests give the same text
// to CreditingCipher when they decipher written records.
const std::string kStart = "20261211";

// Type 0 salary at bank ORVB for 123450 sen, that is 1234.50. The thirteen-digit original account
// is padded with zeros into the eighteen-character account field.
StagedLine ahmadSalary() {
    return salaryLine("0", "ORVB", "1230123456783", "011230000123456783", "E001", "AHMAD BIN ALI", 123450);
}

// Expected detail record for that line, with the ten-digit amount and the yyyymmdd date left to
// the caller. The final 13 is the length of the original account 1230123456783, just as 10, 12 and
// 05 below are the lengths of ten-, twelve- and five-digit accounts.
std::string ahmadSalaryRecord(const std::string& amount, const std::string& date) {
    return record({"D", "0", "011230000123456783", amount, date, B("E001", 10), B("AHMAD BIN ALI", 40), "0",
                   B("800101145678", 20), "ORVB", B("SALARY PAYMENT", 20), B("DEC 2026", 20), "0", "MY", "13",
                   blanks(2)});
}

// The Y trailer when no line is of type A or another payment. The Y record of
// EveryCategoryInRecordOrder shows its fields are the type A totals and count, then the other
// payments' total and count.
std::string zeroY() {
    return record({"Y", Z("0", 11), Z("0", 11), Z("0", 6), Z("0", 11), Z("0", 6), blanks(114)});
}

} // namespace

// One line makes five records of 160 bytes, hence 800. First come the two header records, which
// stay readable text, then the enciphered detail, Z and Y records.
TEST(CreditingFileGolden, OneSalaryLine) {
    TempFolder folder("golden-salary");
    const auto result = encrypts(companyBatch(), {ahmadSalary()}, folder.path());
    ASSERT_EQ(result.status, WriteStatus::Written) << result.message;
    EXPECT_EQ(result.fileName, "AB12_V42_20261225.DAT");

    // Account 011230000123456783 with 1234.50: twelve positions give 25, the next six 10+18+28+40+54+4.
    const std::string z = record({"Z", Z("179", 18), Z("123450", 11), Z("1", 5), Z("0", 11), Z("0", 11),
                                  Z("0", 5), Z("0", 21), Z("0", 11), Z("0", 11), Z("0", 5), Z("0", 11),
                                  Z("0", 11), Z("0", 5), Z("0", 12), Z("0", 6), blanks(5)});
    // f1ByHand's second argument is the number of staged lines plus two in every test here: 1
    // gives 3, 11 gives 13, 5 gives 7 and 298 gives 300.
    const auto expected = fileByHand(f1ByHand("3", "3"), a01ByHand("20261225", "20261225"),
                                     {ahmadSalaryRecord("0000123450", "20261225"), z, zeroY()}, kStart);
    const auto actual = readBytes(folder.path() / "AB12_V42_20261225.DAT");
    expectSameRecords(actual, expected);
    EXPECT_EQ(actual.size(), 800u);
    // Only the two header records are checked for plain characters, since the enciphered records
    // after them may hold any byte.
    EXPECT_EQ(actual.substr(0, 320).find_first_not_of(" 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-"),
              std::string::npos);
    EXPECT_EQ(result.totals.hashTotal, 179);
    // Nothing but the finished file is left in the folder.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"AB12_V42_20261225.DAT"});
}

TEST(CreditingFileGolden, EveryCategoryInRecordOrder) {
    const StagedLine ahmad = ahmadSalary();
    // A salary of 0 still gets its record and counts in Z's salary count of 2, while adding
    // nothing to the salary total of 123450.
    StagedLine betty = salaryLine("1", "MBBB", "514012345678", "000000514012345678", "E002", "BETTY LIM", 0);
    // ID type 2 with a passport number and country SG. The empty payment reference is written as
    // twenty blanks where the other salaries hold their reference.
    betty.icInd = "2";
    betty.idNo = "P1234567";
    betty.countryCode = "SG";
    betty.payRef = "";
    StagedLine tax = paymentLine(ahmad, "5", "00000123456789", 25000, 5000);
    tax.wifeCode = "1";
    // Staged in no particular order: the file puts them in record order.
    std::vector<StagedLine> lines = {
        paymentLine(betty, "9", "1234567890123", 30000),
        paymentLine(ahmad, "A", "800101145678", 790, 790),
        otherLine("D", "3001", 1234),
        ahmad,
        tax,
        paymentLine(ahmad, "3", "12345678", 11000, 13200),
        otherLine("B", "1001", 50000),
        betty,
        paymentLine(ahmad, "7", "88821234567899", 50000),
        paymentLine(ahmad, "4", "800101145678", 1975, 6905),
        otherLine("B", "1002", 25050),
    };
    TempFolder folder("golden-every");
    const auto result = encrypts(companyBatch(), lines, folder.path());
    ASSERT_EQ(result.status, WriteStatus::Written) << result.message;

    const std::string date = "20261225";
    const std::string ahmadAc = "011230000123456783";
    const std::string bettyAc = "000000514012345678";
    // The three other payments come first because their name is empty: B before D, and the two B
    // lines in staging order. Then come one person's types 0, 3, 4, 5, 7, A and the other's 1, 9.
    // An other payment's account field is a per-type number (1 for B, 3 for D, 4 for E below), the
    // date and a two-digit running number within the type.
    const std::vector<std::string> details = {
        record({"D", "B", "000000012026122501", "0000050000", date, Z("1001", 19), blanks(103)}),
        record({"D", "B", "000000012026122502", "0000025050", date, Z("1002", 19), blanks(103)}),
        record({"D", "D", "000000032026122501", "0000001234", date, Z("3001", 19), blanks(103)}),
        ahmadSalaryRecord("0000123450", date),
        record({"D", "3", ahmadAc, "0000011000", date, Z("12345678", 20), "ORVB", "0000013200", blanks(88)}),
        record(
            {"D", "4", ahmadAc, "0000001975", date, B("800101145678", 20), "ORVB", "0000006905", blanks(88)}),
        record({"D", "5", ahmadAc, "0000025000", date, Z("00000123456789", 20), "ORVB", "0000005000",
                blanks(88)}),
        record({"D", "7", ahmadAc, "0000050000", date, Z("88821234567899", 20), "ORVB", blanks(98)}),
        record(
            {"D", "A", ahmadAc, "0000000790", date, B("800101145678", 20), "ORVB", "0000000790", blanks(88)}),
        record({"D", "1", bettyAc, "0000000000", date, B("E002", 10), B("BETTY LIM", 40), "2",
                B("P1234567", 20), "MBBB", B("SALARY PAYMENT", 20), blanks(20), "0", "SG", "12", blanks(2)}),
        record({"D", "9", bettyAc, "0000030000", date, Z("1234567890123", 20), "MBBB", blanks(98)}),
    };
    // Each line hashes its account field with the sum of its two amounts. That is 11000 + 13200 =
    // 24200 for type 3, 1975 + 6905 = 8880 for type 4, 25000 + 5000 = 30000 for type 5 and 790 +
    // 790 = 1580 for type A.
    const long hash = hashByHand("000000012026122501", 50000) + hashByHand("000000012026122502", 25050) +
                      hashByHand("000000032026122501", 1234) + hashByHand(ahmadAc, 123450) +
                      hashByHand(ahmadAc, 24200) + hashByHand(ahmadAc, 8880) + hashByHand(ahmadAc, 30000) +
                      hashByHand(ahmadAc, 50000) + hashByHand(ahmadAc, 1580) + hashByHand(bettyAc, 0) +
                      hashByHand(bettyAc, 30000);
    // Z holds the hash, then the salary total and count. Next come, for each of types 3, 4 and 5,
    // two amount totals and a count, with type 3's member number 12345678 in twenty-one places.
    // Last is types 7 and 9 together: 50000 + 30000 = 80000 over 2.
    const std::string z =
        record({"Z", Z(std::to_string(hash), 18), Z("123450", 11), Z("2", 5), Z("13200", 11), Z("11000", 11),
                Z("1", 5), Z("12345678", 21), Z("6905", 11), Z("1975", 11), Z("1", 5), Z("25000", 11),
                Z("5000", 11), Z("1", 5), Z("80000", 12), Z("2", 6), blanks(5)});
    // Y holds type A's 790 and 790 over one line, then the other payments' 50000 + 25050 + 1234 =
    // 76284 over three.
    const std::string y =
        record({"Y", Z("790", 11), Z("790", 11), Z("1", 6), Z("76284", 11), Z("3", 6), blanks(114)});
    auto enciphered = details;
    enciphered.push_back(z);
    enciphered.push_back(y);
    const auto expected = fileByHand(f1ByHand("3", "13"), a01ByHand(date, date), enciphered, kStart);
    expectSameRecords(readBytes(result.path), expected);
    EXPECT_EQ(result.totals.hashTotal, hash);
    // verifyCreditingFile accepts the written file, and accepts it again when called a second time
    // on the same file.
    EXPECT_TRUE(salvora::crediting::verifyCreditingFile(result.path, "739146").ok());
    EXPECT_TRUE(salvora::crediting::verifyCreditingFile(result.path, "739146").ok());
}

// A batch from source 1 spanning 24/12 to 28/12. The file name and other-payment stamp take 24/12,
// and stampAll stays empty.
TEST(CreditingFileGolden, PayrollSystemDataWithTwoCreditingDates) {
    auto batch = companyBatch();
    batch.source = "1";
    batch.minCrDate = "24/12/2026";
    batch.maxCrDate = "28/12/2026";
    batch.crDate = "24/12/2026";
    StagedLine chong =
        salaryLine("0", "ORVB", "8881000000124", "000008881000000124", "E010", "CHONG WEI", 300000);
    chong.crDate = "24/12/2026";
    StagedLine david =
        salaryLine("1", "MBBB", "7012345678", "000000007012345678", "E011", "DAVID O'NEIL", 250000);
    david.crDate = "28/12/2026";
    // Type 3 payment built from the 28/12 salary, so its record carries 20261228 too.
    StagedLine davidEpf = paymentLine(david, "3", "99887766", 27500, 32500);
    StagedLine undated =
        salaryLine("1", "PBBB", "3344556677", "000000003344556677", "E012", "ENG SOON", 100000);
    undated.crDate = "";
    // Staged in the order DAVID before CHONG; the file orders them by name as CHONG, DAVID, ENG
    // SOON.
    const std::vector<StagedLine> lines = {david, chong, otherLine("E", "777", 9900), davidEpf, undated};

    TempFolder folder("golden-payroll");
    const auto result = encrypts(batch, lines, folder.path());
    ASSERT_EQ(result.status, WriteStatus::Written) << result.message;
    EXPECT_EQ(result.fileName, "AB12_V42_20261224.DAT");
    EXPECT_EQ(result.dates.stampOther, "24/12/2026");
    EXPECT_TRUE(result.dates.stampAll.empty());

    const std::vector<std::string> details = {
        record({"D", "E", "000000042026122401", "0000009900", "20261224", Z("777", 19), blanks(103)}),
        record({"D", "0", "000008881000000124", "0000300000", "20261224", B("E010", 10), B("CHONG WEI", 40),
                "0", B("800101145678", 20), "ORVB", B("SALARY PAYMENT", 20), B("DEC 2026", 20), "0", "MY",
                "13", blanks(2)}),
        record({"D", "1", "000000007012345678", "0000250000", "20261228", B("E011", 10),
                B("DAVID O'NEIL", 40), "0", B("800101145678", 20), "MBBB", B("SALARY PAYMENT", 20),
                B("DEC 2026", 20), "0", "MY", "10", blanks(2)}),
        record({"D", "3", "000000007012345678", "0000027500", "20261228", Z("99887766", 20), "MBBB",
                "0000032500", blanks(88)}),
        // A line without its own date carries the date of the screen.
        record({"D", "1", "000000003344556677", "0000100000", "20261224", B("E012", 10), B("ENG SOON", 40),
                "0", B("800101145678", 20), "PBBB", B("SALARY PAYMENT", 20), B("DEC 2026", 20), "0", "MY",
                "10", blanks(2)}),
    };
    // The type 3 line hashes its two amounts together, 27500 + 32500 = 60000, against the same
    // account as its salary.
    const long hash = hashByHand("000000042026122401", 9900) + hashByHand("000008881000000124", 300000) +
                      hashByHand("000000007012345678", 250000) + hashByHand("000000007012345678", 60000) +
                      hashByHand("000000003344556677", 100000);
    // Salary total is 300000 + 250000 + 100000 = 650000 over three salaries. Only type 3 appears
    // among the statutory payments.
    const std::string z =
        record({"Z", Z(std::to_string(hash), 18), Z("650000", 11), Z("3", 5), Z("32500", 11), Z("27500", 11),
                Z("1", 5), Z("99887766", 21), Z("0", 11), Z("0", 11), Z("0", 5), Z("0", 11), Z("0", 11),
                Z("0", 5), Z("0", 12), Z("0", 6), blanks(5)});
    const std::string y =
        record({"Y", Z("0", 11), Z("0", 11), Z("0", 6), Z("9900", 11), Z("1", 6), blanks(114)});
    auto enciphered = details;
    enciphered.push_back(z);
    enciphered.push_back(y);
    // A01 gets the earliest and latest detail dates, 20261224 and 20261228.
    const auto expected =
        fileByHand(f1ByHand("5", "7"), a01ByHand("20261224", "20261228"), enciphered, kStart);
    expectSameRecords(readBytes(result.path), expected);
    EXPECT_TRUE(salvora::crediting::verifyCreditingFile(result.path, "739146").ok());
}

// 298 salaries, so the count of enciphered records passes 256.
TEST(CreditingFileGolden, SequenceByteWrapsAfter255Records) {
    std::vector<StagedLine> lines;
    std::vector<std::string> enciphered;
    long hash = 0;
    long long total = 0;
    // Line i gets a three-digit number. For example, i = 7 gives account field 000000000000070007
    // from original account 70007, which is five digits, hence 05 at the record's end, and 1007
    // sen.
    for (int i = 1; i <= 298; ++i) {
        const auto number = Z(std::to_string(i), 3);
        const auto account = Z("70" + number, 18);
        lines.push_back(
            salaryLine("1", "MBBB", "70" + number, account, "E" + number, "EMPLOYEE " + number, 1000 + i));
        enciphered.push_back(
            record({"D", "1", account, Z(std::to_string(1000 + i), 10), "20261225", B("E" + number, 10),
                    B("EMPLOYEE " + number, 40), "0", B("800101145678", 20), "MBBB", B("SALARY PAYMENT", 20),
                    B("DEC 2026", 20), "0", "MY", "05", blanks(2)}));
        hash += hashByHand(account, 1000 + i);
        total += 1000 + i;
    }
    // Total is 298 × 1000 + (1 + … + 298) = 298000 + 44551 = 342551 sen.
    enciphered.push_back(
        record({"Z", Z(std::to_string(hash), 18), Z(std::to_string(total), 11), Z("298", 5), Z("0", 11),
                Z("0", 11), Z("0", 5), Z("0", 21), Z("0", 11), Z("0", 11), Z("0", 5), Z("0", 11), Z("0", 11),
                Z("0", 5), Z("0", 12), Z("0", 6), blanks(5)}));
    enciphered.push_back(zeroY());
    TempFolder folder("golden-sequence");
    const auto result = encrypts(companyBatch(), lines, folder.path());
    ASSERT_EQ(result.status, WriteStatus::Written) << result.message;
    const auto actual = readBytes(result.path);
    expectSameRecords(
        actual, fileByHand(f1ByHand("300", "300"), a01ByHand("20261225", "20261225"), enciphered, kStart));

    // The 256th enciphered record (file record 258) uses sequence byte 0, the 257th uses 1.
    const auto byte1 = [&](std::size_t fileRecord) {
        // File records 1 and 2 are the headers, so file record n holds enciphered record n − 2 and
        // starts at byte (n − 1) × 160.
        return static_cast<unsigned char>(actual[(fileRecord - 1) * 160]);
    };
    // Both plain records start with D, so only the sequence byte differs: 256 wraps to 0 and 257
    // to 1.
    EXPECT_EQ(byte1(258), 'D' ^ 0x70 ^ 0x00 ^ 0);
    EXPECT_EQ(byte1(259), 'D' ^ 0x70 ^ 0x00 ^ 1);
}
