/*
 * Restates the crediting file's layout apart from the writer, so the writer's output can be
 * checked against it. Z and B pad fields to fixed widths, record joins fields and checks the
 * 160-character record length, and tableCode, encipherByHand and hashByHand work out the character
 * table, cipher and hash again. Tests build F1 and A01 in plain text with f1ByHand and a01ByHand,
 * encipher the later records through fileByHand and compare the result record by record with
 * expectSameRecords. companyBatch holds the values those two builders write, so a change to one
 * needs the same change in the other.
 */
#pragma once

// Hand-made pieces of expected crediting files: padding, the cipher and the hash written out again
// here from the file's description, so that the writer is compared with an independent reading of it.

#include "crediting/CreditingBatch.h"
#include "crediting/StagedLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace crediting_test {

using salvora::Money;
using salvora::crediting::CreditingBatch;
using salvora::crediting::StagedLine;

// Z("42", 5) gives "00042". A value wider than the field fails the expectation and comes back
// unchanged, because std::min keeps the unsigned pad count from wrapping below zero.
inline std::string Z(const std::string& value, std::size_t width) {
    EXPECT_LE(value.size(), width) << value;
    return std::string(width - std::min(width, value.size()), '0') + value;
}

// Pads with blanks on the right, or cuts without any check, so B("E1", 10) is "E1" followed by
// eight blanks.
inline std::string B(std::string value, std::size_t width) {
    value.resize(width, ' ');
    return value;
}

inline std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}

inline std::string record(std::initializer_list<std::string> parts) {
    std::string text;
    for (const auto& part : parts)
        text += part;
    EXPECT_EQ(text.size(), 160u) << text;
    return text;
}

// After lowercase is raised, a character found in the table maps to its own byte value. Anything
// else, such as a blank, comma, underscore or a byte above 127, becomes 0x20, so ',' deciphers as
// a blank.
inline unsigned char tableCode(char c) {
    const std::string table = "ABCDEFGHIJKLMNOPQRSTUVWXYZ./@'-0123456789";
    const char capital = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return table.find(capital) != std::string::npos ? static_cast<unsigned char>(capital) : 0x20;
}

// Key 1: 16 × each digit of "739146"; key 2: the last seven digits of the start date YYYYMMDD.
inline std::string encipherByHand(const std::string& plain, const std::string& startDate8, int k,
                                  const std::string& keyConstant = "739146") {
    std::string out;
    for (std::size_t p = 0; p < plain.size(); ++p) {
        // Key 1 is at most 144 and lies in the high nibble, while key 2 is at most 9 and lies in
        // the low nibble. The indices need six key digits and eight date digits. Worked example
        // for p = 0, key 1 = 112, date 20261211 and k = 1: 'D' is 0x44, and 0x44 ^ 112 ^ 0 ^ 1 =
        // 0x35. XOR undoes itself, so applying the same keys again returns the table codes.
        const int key1 = 16 * (keyConstant[p % 6] - '0');
        const int key2 = startDate8[1 + p % 7] - '0';
        out += static_cast<char>(tableCode(plain[p]) ^ key1 ^ key2 ^ (k % 256));
    }
    return out;
}

inline long hashByHand(const std::string& account, long long sen) {
    // The account needs at least 18 characters, and a non-digit counts as 0. For 100 sen and an
    // all-zero account, 17 positions add 1 × 1 and the position holding the 1 adds 1 × 2, giving
    // 19.
    const auto amount = Z(std::to_string(sen), 18);
    long hash = 0;
    for (int p = 0; p < 18; ++p) {
        const int a = std::isdigit(static_cast<unsigned char>(account[p])) ? account[p] - '0' : 0;
        hash += (a + 1) * (amount[p] - '0' + 1);
    }
    return hash;
}

// F1 + A01 + the enciphered records, each with its sequence number counted from 1.
inline std::string fileByHand(const std::string& f1, const std::string& a01,
                              const std::vector<std::string>& enciphered, const std::string& startDate8) {
    // Only the records after A01 are enciphered, and the first of them uses k = 1.
    std::string file = f1 + a01;
    for (std::size_t i = 0; i < enciphered.size(); ++i)
        file += encipherByHand(enciphered[i], startDate8, static_cast<int>(i + 1));
    return file;
}

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void expectSameRecords(const std::string& actual, const std::string& expected) {
    // On a length mismatch, ASSERT_EQ leaves only this helper, not the calling test. Each
    // 160-character slice then names the failing record, counted from 1.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t r = 0; r * 160 < expected.size(); ++r)
        EXPECT_EQ(actual.substr(r * 160, 160), expected.substr(r * 160, 160)) << "record " << r + 1;
}

inline Money sen(long long value) {
    return Money::fromSen(value);
}

// A01 holds these values in its own forms, for example curDate 11/12/2026 as 20261211 and
// stateCode 14 as 014.
inline CreditingBatch companyBatch() {
    CreditingBatch batch;
    batch.coCode = "AB12";
    batch.coName = "ACME TRADING SDN BHD";
    batch.source = "0";
    batch.coAcNo = "000008881123456781";
    batch.svVersion = "042";
    batch.coEPF = "12345678";
    batch.coSocso = "123456789012";
    batch.coTaxHQ = "1234567890";
    batch.coTax = "987654321";
    batch.coPIC = "SITI AMINAH";
    batch.coTel = "03-21234567";
    batch.stateCode = "14";
    batch.epfMode = "N";
    batch.socsoMode = "y";
    batch.actEPF = "Y";
    batch.actSocso = "Y";
    batch.actTax = "N";
    batch.curDate = "11/12/2026";
    batch.crDate = "25/12/2026";
    batch.epfMonth = "11/2026";
    batch.socsoMonth = "11/2026";
    batch.taxMonth = "12/2026";
    batch.eisMonth = "10/2026";
    batch.writeTime = "093015";
    batch.cipherKey = "739146";
    return batch;
}

// F1 of companyBatch() with the two counts.
inline std::string f1ByHand(const std::string& salaryLinesPlus2, const std::string& recordsPlus2) {
    // The counts come in as text and are zero-padded to 4 and 10 digits; all the fields together
    // make up 160 characters.
    return record({Z(salaryLinesPlus2, 4), "F1", Z("12345678", 20), B("123456789012", 20),
                   Z("1234567890", 20), Z("987654321", 20), B("SITI AMINAH", 40), B("03-21234567", 20),
                   Z(recordsPlus2, 10), blanks(4)});
}

// A01 of companyBatch() with the file's crediting dates (YYYYMMDD).
inline std::string a01ByHand(const std::string& first, const std::string& last) {
    // first and last are placed without padding, so each must already be an eight-character
    // YYYYMMDD date for the record to reach 160.
    return record({"A01",     "20261211", "AB12",   B("ACME TRADING SDN BHD", 30),
                   first,     last,       "02",     "014",
                   "N",       "112026",   "1126",   "122026",
                   "Y",       "Y",        "Y",      "N",
                   "093015",  "042",      "102026", "000008881123456781",
                   blanks(40)});
}

inline StagedLine salaryLine(std::string type, std::string bank, std::string oriAcNo, std::string acNo,
                             std::string empNo, std::string name, long long amount) {
    StagedLine line;
    line.acType = std::move(type);
    line.acBank = std::move(bank);
    // oriAcNo is copied here rather than moved, because it is moved into txnAcNo below; both
    // fields start out with the same account.
    line.oriAcNo = oriAcNo;
    line.acNo = std::move(acNo);
    line.txnAcNo = std::move(oriAcNo);
    line.empNo = std::move(empNo);
    line.empName = std::move(name);
    line.icInd = "0";
    line.idNo = "800101145678";
    line.wifeCode = "0";
    line.countryCode = "MY";
    line.amount1 = sen(amount);
    line.payDesc = "SALARY PAYMENT";
    line.payRef = "DEC 2026";
    return line;
}

// A payment line of the employee of `salary`.
inline StagedLine paymentLine(const StagedLine& salary, std::string type, std::string txnAcNo,
                              long long amount1, long long amount2 = 0) {
    // The copy keeps the employee's identity and accounts, and amount2 is 0 unless a value is
    // given.
    StagedLine line = salary;
    line.acType = std::move(type);
    line.txnAcNo = std::move(txnAcNo);
    line.amount1 = sen(amount1);
    line.amount2 = sen(amount2);
    return line;
}

inline StagedLine otherLine(std::string type, std::string reference, long long amount) {
    StagedLine line;
    line.acType = std::move(type);
    line.txnAcNo = std::move(reference);
    line.amount1 = sen(amount);
    line.payDesc = "EPF PAYMENT";
    return line;
}

// A fresh folder under the temporary directory, removed at the end of the test.
class TempFolder {
public:
    // The random number in the folder name keeps separate runs apart.
    explicit TempFolder(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() /
                 ("salvora-" + name + "-" + std::to_string(std::random_device{}()))) {
        // Clears a leftover folder of the same name before creating it.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& path() const { return m_path; }
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const auto& entry : std::filesystem::directory_iterator(m_path))
            result.push_back(entry.path().filename().string());
        return result;
    }

private:
    std::filesystem::path m_path;
};

} // namespace crediting_test
