/*
 * Tests the verifier, the cipher, the file stamp and the verify command, using both files written
 * by encrypts and one file built by hand. WrittenFile writes a file from companyBatch() and
 * month() and keeps its bytes and totals. A test flips one deciphered character in a copy with
 * replaceCharacter, writes it through verifyWith to CHANGED.DAT, and looks for a problem of a
 * given kind whose text contains a given phrase. The hand-made file is enciphered with the
 * fixture's own cipher and hash and gives the verifier records that fail its account and order
 * checks. The cipher tests compare CreditingCipher with encipherByHand over sample text and over
 * every byte value.
 */
#include "CreditingFixture.h"

#include "Cli.h"
#include "common/Error.h"
#include "common/Sha256.h"
#include "crediting/CreditingCipher.h"
#include "crediting/CreditingFileWriter.h"
#include "crediting/CreditingVerifier.h"
#include "crediting/FileStamp.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace crediting_test;
using salvora::crediting::CreditingCipher;
using salvora::crediting::encrypts;
using salvora::crediting::ProblemKind;
using salvora::crediting::verifyCreditingFile;

namespace {

// Two employees, each with a salary line followed by that employee's payments, and then one other
// payment. BETTY's salary is 0 sen. In sen the amounts add up to 123450 + 11000 + 13200 + 50000 +
// 790 + 790 + 50000 = 249230.
std::vector<StagedLine> month() {
    const StagedLine ahmad =
        salaryLine("0", "ORVB", "1230123456783", "011230000123456783", "E001", "AHMAD BIN ALI", 123450);
    const StagedLine betty =
        salaryLine("1", "MBBB", "514012345678", "000000514012345678", "E002", "BETTY LIM", 0);
    return {ahmad,
            paymentLine(ahmad, "3", "12345678", 11000, 13200),
            paymentLine(ahmad, "7", "88821234567899", 50000),
            betty,
            paymentLine(betty, "A", "800101145678", 790, 790),
            otherLine("B", "1001", 50000)};
}

// Joins the problems one per line; the result serves as failure output and for exact comparison.
std::string problemsOf(const salvora::crediting::VerifyReport& report) {
    std::string text;
    for (const auto& problem : report.problems)
        text += problem.text + "\n";
    return text;
}

// The kind and the phrase must both match within the same problem.
bool hasProblem(const salvora::crediting::VerifyReport& report, ProblemKind kind, const std::string& part) {
    for (const auto& problem : report.problems)
        if (problem.kind == kind && problem.text.find(part) != std::string::npos)
            return true;
    return false;
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    // trunc replaces any CHANGED.DAT written by an earlier call in the same test.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Replaces the deciphered character at a position of a file record (1-based) by another one.
void replaceCharacter(std::string& file, std::size_t fileRecord, std::size_t pos, char from, char to) {
    // Each enciphered byte is a table code XORed with the keys, so XORing it with from ^ to turns
    // a deciphered from into to without knowing the keys. The byte must decipher to from
    // beforehand, or the result is some other code. For example, record 2 at position 5 is index
    // 164.
    file[(fileRecord - 1) * 160 + pos - 1] ^= static_cast<char>(from ^ to);
}

class WrittenFile : public testing::Test {
protected:
    void SetUp() override {
        // If the file is not written, the ASSERT in SetUp ends the test before its body runs.
        // m_totals keeps the writer's own totals for the round-trip comparison.
        const auto result = encrypts(companyBatch(), month(), m_folder.path());
        ASSERT_TRUE(result.written()) << result.message;
        m_path = result.path;
        m_totals = result.totals;
        m_bytes = readBytes(m_path);
    }

    salvora::crediting::VerifyReport verifyWith(const std::string& bytes) {
        const auto path = m_folder.path() / "CHANGED.DAT";
        writeBytes(path, bytes);
        return verifyCreditingFile(path, "739146");
    }

    TempFolder m_folder{"verify"};
    std::filesystem::path m_path;
    salvora::crediting::CreditingTotals m_totals;
    std::string m_bytes;
};

} // namespace

TEST_F(WrittenFile, RoundTripFindsNoProblemAndTheStagedFigures) {
    const auto report = verifyCreditingFile(m_path, "739146");
    EXPECT_TRUE(report.ok()) << problemsOf(report);
    // Ten records: F1, A01, the six staged lines, Z and Y.
    EXPECT_EQ(report.recordCount, 10);
    EXPECT_EQ(report.computed, m_totals);
    // Returns "?" for a record and content pair the report lacks, so a missing field fails the
    // comparison instead of matching an empty text.
    const auto field = [&](const std::string& record, const std::string& content) {
        for (const auto& f : report.fields)
            if (f.record == record && f.content == content)
                return f.text;
        return std::string("?");
    };
    EXPECT_EQ(field("F1", "SalCnt + 2"), "0003");
    EXPECT_EQ(field("A01", "strCoCode"), "AB12");
    EXPECT_EQ(field("A01", "crediting date"), "20261225");
    EXPECT_EQ(field("Z", "hash total"), Z(std::to_string(m_totals.hashTotal), 18));
    EXPECT_EQ(field("Y", "EIS lines"), "000001");
}

TEST_F(WrittenFile, TamperedAmountShowsInTotalsAndHash) {
    auto bytes = m_bytes;
    // In the hand-made layout below, positions 21 to 30 of a detail record hold the ten-digit
    // amount, so position 26 is one of its digits.
    replaceCharacter(bytes, 4, 26, '2',
                     '9'); // the salary of the first employee: 1234.50 → 1934.50? no: 1294.50
    const auto report = verifyWith(bytes);
    EXPECT_TRUE(hasProblem(report, ProblemKind::Figures, "Z salary total")) << problemsOf(report);
    EXPECT_TRUE(hasProblem(report, ProblemKind::Figures, "Z hash total")) << problemsOf(report);
}

TEST_F(WrittenFile, ByteOutsideTheCodeTableIsALayoutProblem) {
    auto bytes = m_bytes;
    // 0x01 is not a table code, so the verifier cannot read the byte and reports its record and
    // position. The byte is expected to decipher to a blank before the change.
    replaceCharacter(bytes, 5, 100, ' ', '\x01');
    const auto report = verifyWith(bytes);
    EXPECT_TRUE(hasProblem(report, ProblemKind::Layout, "record 5 position 100")) << problemsOf(report);
}

TEST_F(WrittenFile, ChangedHeaderCountAndCutFileAreFound) {
    auto bytes = m_bytes;
    // F1 is not enciphered, so index 3, the last digit of the four-digit SalCnt + 2 field, can be
    // set directly, which turns 0003 into 0004.
    bytes[3] = '4'; // F1 SalCnt + 2
    auto report = verifyWith(bytes);
    EXPECT_TRUE(hasProblem(report, ProblemKind::Figures, "F1 SalCnt + 2: the file has 0004"))
        << problemsOf(report);

    report = verifyWith(m_bytes.substr(0, m_bytes.size() - 10));
    EXPECT_TRUE(hasProblem(report, ProblemKind::Layout, "not a multiple of 160")) << problemsOf(report);

    // A whole detail record left out: counts and totals no longer agree.
    report = verifyWith(m_bytes.substr(0, 160 * 2) + m_bytes.substr(160 * 3));
    EXPECT_FALSE(report.ok());
}

TEST_F(WrittenFile, WrongCipherKeyIsOneProblem) {
    // A wrong key gives a single summary problem rather than one problem per record.
    const auto report = verifyCreditingFile(m_path, "123456");
    ASSERT_EQ(report.problems.size(), 1u) << problemsOf(report);
    EXPECT_EQ(report.problems.front().text,
              "the enciphered records do not decipher with this cipher key and the start date of A01");
}

TEST(CreditingVerifier, OrderAndAccountProblemsOfAHandMadeFile) {
    const std::string start = "20261211";
    const std::string date = "20261225";
    const auto salary = [&](const std::string& acct, const std::string& name, const std::string& length) {
        return record({"D", "0", acct, "0000000100", date, B("E1", 10), B(name, 40), "0", B("1", 20), "ORVB",
                       B("SALARY PAYMENT", 20), blanks(20), "0", "MY", length, blanks(2)});
    };
    std::vector<std::string> details = {
        salary("011230000123456784", "ZAINAB", "13"), // check digit wrong
        salary("001234561234567890", "ALI", "16"),    // out of name order, prepaid prefix wrong
        record({"D", "7", "001234561234567890", "0000000100", date, Z("88821234567898", 20), "ORVB",
                blanks(98)}),
        record(
            {"D", "B", "000000012026122501", "0000000100", date, Z("1", 19), blanks(103)}), // after employees
    };
    // The Z hash adds hashByHand over the 18-character account field at offset 2 of each detail,
    // using the 100 sen that each record carries. That keeps the hash figures in agreement, so
    // only the listed problems remain.
    long hash = 0;
    for (const auto& d : details)
        hash += hashByHand(d.substr(2, 18), 100);
    details.push_back(record({"Z", Z(std::to_string(hash), 18), Z("200", 11), Z("2", 5), Z("0", 11),
                              Z("0", 11), Z("0", 5), Z("0", 21), Z("0", 11), Z("0", 11), Z("0", 5),
                              Z("0", 11), Z("0", 11), Z("0", 5), Z("100", 12), Z("1", 6), blanks(5)}));
    details.push_back(record({"Y", Z("0", 11), Z("0", 11), Z("0", 6), Z("100", 11), Z("1", 6), blanks(114)}));
    TempFolder folder("handmade");
    const auto path = folder.path() / "X.DAT";
    // F1 gets 4, the two salary records plus 2, and 6, the four details plus 2. The details are
    // enciphered against 20261211, A01's start date, while 20261225 is passed to A01 as the first
    // and last crediting date.
    writeBytes(path, fileByHand(f1ByHand("4", "6"), a01ByHand(date, date), details, start));

    const auto report = verifyCreditingFile(path, "739146");
    // Problems come in file order, the first detail being record 3, and a single record can carry
    // two problems.
    EXPECT_EQ(problemsOf(report), "record 3: Invalid Orvane Account No.: 011230000123456784\n"
                                  "record 4: employee ALI out of name order\n"
                                  "record 4: Invalid Orvane Prepaid Card Account No.: 001234561234567890\n"
                                  "record 5: Invalid Orvane Loan Account No.: 88821234567898\n"
                                  "record 6: an other EPF payment line after the employees' lines\n");
}

TEST(CreditingCipher, ApplyingTheKeysAgainGivesTheTableCodes) {
    const CreditingCipher cipher("739146", "20261211");
    const std::string plain = "Dab-12 ./@'x,_";
    const auto enciphered = cipher.encipher(plain, 7);
    EXPECT_EQ(enciphered, encipherByHand(plain, "20261211", 7));
    // Deciphering returns table codes, so lowercase letters come back raised and ',' and '_' come
    // back as blanks.
    EXPECT_EQ(cipher.decipher(enciphered, 7), "DAB-12 ./@'X  ");
}

// Every byte value, over several periods of the keys and with a sequence byte above 127.
TEST(CreditingCipher, EveryByteValueAcrossTheKeyPeriods) {
    // 256 positions cover six whole periods of 42 positions for the six- and seven-digit keys, and
    // k = 200 puts the sequence byte above 127.
    const CreditingCipher cipher("739146", "20261211");
    std::string plain;
    for (int c = 0; c < 256; ++c)
        plain += static_cast<char>(c);
    std::string codes;
    for (const char c : plain)
        codes += static_cast<char>(tableCode(c));
    const auto enciphered = cipher.encipher(plain, 200);
    EXPECT_EQ(enciphered, encipherByHand(plain, "20261211", 200));
    EXPECT_EQ(cipher.decipher(enciphered, 200), codes);
}

TEST_F(WrittenFile, VerifyCommandPrintsFieldsAndProblems) {
    std::ostringstream out;
    std::ostringstream err;
    // run returns 0 and writes info lines to out when there is no problem; when there is a problem
    // it returns 1 and writes error lines to err.
    EXPECT_EQ(salvora::cli::run({"verify", m_path.string()}, m_folder.path(), out, err), 0) << err.str();
    EXPECT_NE(out.str().find("info: F1 SalCnt + 2: 0003\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("info: Z hash total: "), std::string::npos);
    EXPECT_EQ(err.str(), "");

    auto bytes = m_bytes;
    replaceCharacter(bytes, 4, 26, '2', '9');
    const auto changed = m_folder.path() / "CHANGED.DAT";
    writeBytes(changed, bytes);
    std::ostringstream out2;
    std::ostringstream err2;
    EXPECT_EQ(salvora::cli::run({"verify", changed.string()}, m_folder.path(), out2, err2), 1);
    EXPECT_NE(err2.str().find("error: Z salary total: the file has "), std::string::npos) << err2.str();

    // The cipher key comes from the settings of the application folder.
    std::ofstream(m_folder.path() / "salvora.ini") << "CipherKey=111111\n";
    std::ostringstream out3;
    std::ostringstream err3;
    // The temporary stream above is closed at the end of its statement, so the settings file is
    // complete before run reads it, and its different key makes the sound file fail.
    EXPECT_EQ(salvora::cli::run({"verify", m_path.string()}, m_folder.path(), out3, err3), 1);
    EXPECT_NE(err3.str().find("do not decipher"), std::string::npos) << err3.str();
}

TEST_F(WrittenFile, StampOfASoundFileIsReadFromItsBytes) {
    const auto stamp = salvora::crediting::readFileStamp(m_path, "739146");
    EXPECT_EQ(stamp.fileName, m_path.filename().string());
    EXPECT_EQ(stamp.recordCount, 10);
    EXPECT_EQ(stamp.detailCount, 6);
    EXPECT_EQ(stamp.creditingDate, "25/12/2026");
    // Salary 1,234.50 + EPF 110.00 + 132.00 + loan 500.00 + EIS 7.90 + 7.90 + FORM F 500.00.
    EXPECT_EQ(stamp.totalAmount, salvora::Money::fromSen(249230));
    EXPECT_EQ(stamp.hashTotal, m_totals.hashTotal);
    EXPECT_EQ(stamp.sha256, salvora::sha256Hex(m_bytes));
    // The file name shows version 042 as V42, and the digest in the line is cut to its first 16
    // hex characters.
    EXPECT_EQ(salvora::crediting::stampLine(stamp),
              "AB12_V42_20261225.DAT | 6 DETAIL RECORDS | 10 RECORDS WITH HEADERS AND TRAILERS | "
              "CREDIT DATE 25/12/2026 | RM 2,492.30 | HASH TOTAL " +
                  std::to_string(m_totals.hashTotal) + " | SHA-256 " +
                  salvora::sha256Hex(m_bytes).substr(0, 16));
    EXPECT_EQ(salvora::crediting::recordCountText(stamp),
              "6 DETAIL RECORDS, 10 RECORDS WITH HEADERS AND TRAILERS");
}

TEST_F(WrittenFile, FirstTimeRegistrationIsNotPaid) {
    auto batch = companyBatch();
    // With EPF mode Y the two EPF amounts, 11000 and 13200 sen, are left out of the total: 249230
    // − 24200 sen.
    batch.epfMode = "Y";
    TempFolder folder("first-time");
    const auto result = encrypts(batch, month(), folder.path());
    ASSERT_TRUE(result.written()) << result.message;
    EXPECT_EQ(salvora::crediting::readFileStamp(result.path, "739146").totalAmount,
              salvora::Money::fromSen(249230 - 24200));
}

TEST_F(WrittenFile, FaultyFileHasNoStamp) {
    auto bytes = m_bytes;
    replaceCharacter(bytes, 4, 26, '2', '9');
    // A changed amount leaves the report without a stamp, and readFileStamp throws instead of
    // returning one.
    EXPECT_FALSE(verifyWith(bytes).stamp.has_value());
    EXPECT_THROW(salvora::crediting::readFileStamp(m_folder.path() / "CHANGED.DAT", "739146"),
                 salvora::Error);
    // One byte of a readable header changes the digest, not the figures.
    bytes = m_bytes;
    // In f1ByHand's layout, index 100 lies in the 40-character PIC field (indices 86 to 125), past
    // SITI AMINAH. Counts and totals are untouched, so the stamp remains, but with a different
    // digest.
    bytes[100] = bytes[100] == 'X' ? 'Y' : 'X';
    const auto report = verifyWith(bytes);
    ASSERT_TRUE(report.stamp.has_value()) << problemsOf(report);
    EXPECT_NE(report.stamp->sha256, salvora::sha256Hex(m_bytes));
}

TEST_F(WrittenFile, VerifyCommandPrintsTheStampLine) {
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(salvora::cli::run({"verify", m_path.string()}, m_folder.path(), out, err), 0) << err.str();
    const auto line = salvora::crediting::stampLine(salvora::crediting::readFileStamp(m_path, "739146"));
    // The stamp line is followed directly by the no-problem line.
    EXPECT_NE(out.str().find("info: " + line + "\ninfo: no problem found\n"), std::string::npos) << out.str();
}

TEST(Sha256, KnownDigests) {
    EXPECT_EQ(salvora::sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(salvora::sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The explicit length of 3 keeps the NUL byte in the hashed text.
    EXPECT_EQ(salvora::sha256Hex(std::string("a\0b", 3)),
              "59b271ae1bbcb1d31d41929817f4b16fb439eb4f31520b5ad1d5ce98920a7138");
}
