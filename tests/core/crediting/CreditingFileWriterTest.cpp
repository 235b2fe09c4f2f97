/*
 * Tests the crediting file writer `encrypts`, along with lineHash, creditingFileName, recordOrder
 * and the record layout tables. Most tests build staged lines with the fixture builders and write
 * them into a TempFolder. They then check the WriteStatus, the message, errorMark, and which files
 * the folder holds afterwards. Refusals and failures leave no new file, while a complete earlier
 * file of the same name survives them. Written records are read back by deciphering 160-byte
 * slices with CreditingCipher and sequenceByte, then taking fields at fixed offsets.
 */
#include "CreditingFixture.h"

#include "crediting/CreditingCipher.h"
#include "crediting/CreditingFileWriter.h"
#include "crediting/CreditingLayout.h"
#include "crediting/CreditingTotals.h"

#include <gtest/gtest.h>

using namespace crediting_test;
using salvora::Category;
using salvora::crediting::creditingFileName;
using salvora::crediting::encrypts;
using salvora::crediting::WriteStatus;

namespace {

// Salary line with employee number E001, name AHMAD and 100 sen. Only the type, bank and the two
// account numbers vary between tests, and the type defaults to 0.
StagedLine employee(std::string bank, std::string oriAcNo, std::string acNo, std::string type = "0") {
    return salaryLine(std::move(type), std::move(bank), std::move(oriAcNo), std::move(acNo), "E001", "AHMAD",
                      100);
}

} // namespace

// Account field 000000000000000001 with 1 sen is the reference pair whose hash must come out as
// 21.
TEST(CreditingFileWriter, HashOfTheWorkedExampleIs21) {
    EXPECT_EQ(salvora::crediting::lineHash("000000000000000001", sen(1)), 21);
}

// The amount's digits stand right-aligned in eighteen places behind zeros; a sign counts as 0, as does
// anything but a digit in the account field, and an amount of more than eighteen characters is read
// from its start.
TEST(CreditingFileWriter, LineHashOfAmountsOfEveryLength) {
    // Each row pairs an account field and a sen amount with its expected hash. The short account
    // 12345 shows that fields under eighteen characters are still hashed, and the two
    // nineteen-digit extremes give 990 whatever their sign.
    const struct {
        const char* account;
        long long amount;
        std::int64_t hash;
    } cases[] = {
        {"000000000000000001", 0, 19},
        {"000008881123456781", 350000, 125},
        {"000008881123456781", -350000, 125},
        {"ABCDEFGHIJKLMNOPQR", 123456789012345678, 99},
        {"999999999999999999", 9223372036854775807, 990},
        {"999999999999999999", -9223372036854775807, 990},
        {"12345", 1, 34},
    };
    for (const auto& c : cases)
        EXPECT_EQ(salvora::crediting::lineHash(c.account, sen(c.amount)), c.hash)
            << c.account << " " << c.amount;
}

// The date comes in as dd/mm/yyyy and goes into the name as yyyymmdd, so 01/04/2025 becomes
// 20250401.
TEST(CreditingFileWriter, FileNameIsCompanyCodeV42AndCreditingDate) {
    EXPECT_EQ(creditingFileName("AB12", "01/04/2025"), "AB12_V42_20250401.DAT");
}

// The name is only used to name the parameterised test through the lambda that ends
// INSTANTIATE_TEST_SUITE_P.
struct AccountCase {
    const char* name;
    StagedLine line;
    std::string message;
};

class AccountChecks : public testing::TestWithParam<AccountCase> {};

// A good line is staged before the bad one, so the refusal does not depend on the bad line coming
// first. The refused run must still set errorMark and leave the folder empty.
TEST_P(AccountChecks, StopTheWritingWithTheirMessageAndLeaveNoFile) {
    TempFolder folder("account");
    const StagedLine good =
        salaryLine("0", "ORVB", "4562123456787", "014584562123456787", "E000", "AAA", 500);
    const auto result = encrypts(companyBatch(), {good, GetParam().line}, folder.path());
    EXPECT_EQ(result.status, WriteStatus::AccountRefused);
    EXPECT_EQ(result.message, GetParam().message);
    EXPECT_TRUE(result.errorMark);
    EXPECT_TRUE(folder.names().empty());
}

// Each expected message names the original account number, or, in the loan case, the loan account.
// 1230123456784 differs from the accepted 1230123456783 only in its last digit. The bank code
// orvb, with lower case and a trailing space, still draws the own-bank message. AccountFieldNot18
// has a seventeen-character account field.
INSTANTIATE_TEST_SUITE_P(
    Lines, AccountChecks,
    testing::Values(
        AccountCase{"DepositCheckDigit", employee("ORVB", "1230123456784", "011230000123456784"),
                    "Invalid Orvane Account No.: 1230123456784"},
        AccountCase{"WeightedCheckDigit", employee("orvb ", "8881123456782", "000008881123456782"),
                    "Invalid Orvane Account No.: 8881123456782"},
        AccountCase{"PrepaidPrefix", employee("ORVB", "1234561234567890", "001234561234567890", "2"),
                    "Invalid Orvane Prepaid Card Account No.: 1234561234567890"},
        AccountCase{"OwnBankLength", employee("ORVB", "123456789012345", "000123456789012345"),
                    "Invalid Orvane Account No.: 123456789012345"},
        AccountCase{"LoanWeightedCheckDigit",
                    paymentLine(employee("MBBB", "514012345678", "000000514012345678", "1"), "7",
                                "88821234567898", 100),
                    "Invalid Orvane Loan Account No.: 88821234567898"},
        AccountCase{"AccountFieldNot18", employee("MBBB", "514012345678", "00000514012345678", "1"),
                    "Invalid Bank Account No: 514012345678"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// One staged line is written first with the crediting date equal to the batch's current date, then
// with earlier dates, all into the same folder.
TEST(CreditingFileWriter, CreditingDateOfTodayIsAcceptedAndOneDayEarlierWritesNothing) {
    TempFolder folder("dates");
    auto batch = companyBatch();
    batch.crDate = batch.curDate;
    EXPECT_EQ(encrypts(batch, {employee("MBBB", "1", "000000000000000001", "1")}, folder.path()).status,
              WriteStatus::Written);

    batch.crDate = "10/12/2026";
    const auto early = encrypts(batch, {employee("MBBB", "1", "000000000000000001", "1")}, folder.path());
    // DateBeforeStart is a silent refusal, with no message and no error mark, unlike
    // AccountRefused and Refused.
    EXPECT_EQ(early.status, WriteStatus::DateBeforeStart);
    EXPECT_TRUE(early.message.empty());
    EXPECT_FALSE(early.errorMark);

    // Manual data entry whose rows carry crediting dates gives the file no date at all.
    batch.crDate = "25/12/2026";
    batch.minCrDate = "25/12/2026";
    EXPECT_EQ(encrypts(batch, {employee("MBBB", "1", "000000000000000001", "1")}, folder.path()).status,
              WriteStatus::DateBeforeStart);
}

// The lines are written with the stamps the staging receives: a payroll system's month stamps its
// other payments with its earliest crediting date, an undated one stamps every line with the date of
// the screen; a line otherwise keeps its own date.
TEST(CreditingFileWriter, DetailRecordsCarryTheStampedCreditingDates) {
    // The other payment has no name, so it sorts first. dates[0] is therefore its record's date,
    // and dates[1] is the salary's.
    struct Case {
        const char* name;
        std::string minCrDate;
        std::string maxCrDate;
        std::vector<std::string> dates; // of the other payment's record, then of the salary's
    };
    const Case cases[] = {
        {"dated month", "20/12/2026", "28/12/2026", {"20261220", "20261228"}},
        {"undated month", "", "", {"20261225", "20261225"}},
    };
    for (const auto& c : cases) {
        TempFolder folder("stamps");
        auto batch = companyBatch();
        batch.source = "1";
        batch.minCrDate = c.minCrDate;
        batch.maxCrDate = c.maxCrDate;
        StagedLine salary = employee("MBBB", "514012345678", "000000514012345678", "1");
        salary.crDate = "28/12/2026";
        const auto result = encrypts(batch, {salary, otherLine("B", "12345678", 5000)}, folder.path());
        ASSERT_TRUE(result.written()) << c.name << ": " << result.message;
        const auto bytes = readBytes(result.path);
        const salvora::crediting::CreditingCipher cipher(batch.cipherKey, "20261211");
        std::vector<std::string> dates;
        // File records 1 and 2 are the headers, so sequence 1 starts at byte 320 and sequence 2 at
        // byte 480. Type (1) plus account (18) plus amount (10) after the leading D puts the date
        // at offset 30.
        for (std::int64_t sequence = 1; sequence <= 2; ++sequence) {
            const auto record = cipher.decipher(
                std::string_view(bytes).substr(static_cast<std::size_t>(sequence + 1) * 160, 160),
                salvora::crediting::sequenceByte(sequence));
            dates.push_back(record.substr(30, 8));
        }
        EXPECT_EQ(dates, c.dates) << c.name;
    }
}

// Non-Malaysian employees pay EPF too (2% + 2%): a passport holder's EPF line is written like any other.
TEST(CreditingFileWriter, EpfOfAPassportHolderIsWritten) {
    TempFolder folder("passport");
    StagedLine salary = employee("MBBB", "514012345678", "000000514012345678", "1");
    salary.icInd = "2";
    salary.idNo = "A1234567";
    salary.countryCode = "GB";
    const auto result =
        encrypts(companyBatch(), {salary, paymentLine(salary, "3", "21234567", 10000, 10000)}, folder.path());
    EXPECT_EQ(result.status, WriteStatus::Written) << result.message;
}

// 9998 identical salaries make SalCnt + 2 equal 10000, five digits for four positions. Dropping
// one line gives 9999, which fits and is written.
TEST(CreditingFileWriter, HeaderThatCannotHoldTheSalaryCountRefusesTheFile) {
    std::vector<StagedLine> lines(9998, employee("MBBB", "1", "000000000000000001", "1"));
    TempFolder folder("overflow");
    const auto result = encrypts(companyBatch(), lines, folder.path());
    EXPECT_EQ(result.status, WriteStatus::Refused);
    EXPECT_EQ(
        result.message,
        "The crediting file cannot be written: F1 field SalCnt + 2 (10000) does not fit its 4 positions.");
    EXPECT_TRUE(result.errorMark);
    EXPECT_TRUE(folder.names().empty());

    lines.pop_back();
    EXPECT_EQ(encrypts(companyBatch(), lines, folder.path()).status, WriteStatus::Written);
}

// Each case is a value that the fixed-width layout cannot hold as given. Each must refuse the file
// with its own message and leave the folder empty.
TEST(CreditingFileWriter, ValuesThatWouldShiftARecordRefuseTheFile) {
    struct Case {
        std::vector<StagedLine> lines;
        std::string message;
    };
    StagedLine negative = employee("MBBB", "1", "000000000000000001", "1");
    negative.amount1 = sen(-100);
    StagedLine noIdType = employee("MBBB", "1", "000000000000000001", "1");
    noIdType.icInd = "";
    // 100 type C lines need running numbers 1 to 100, and 100 needs three digits where the field
    // has two.
    const std::vector<Case> cases = {
        {{negative},
         "The crediting file cannot be written: D field fld_Amount1 (-100 sen) is not an amount of 0 or "
         "more."},
        {{noIdType},
         "The crediting file cannot be written: D field fld_ICInd (\"\") must have exactly 1 character."},
        {std::vector<StagedLine>(100, otherLine("C", "5", 100)),
         "The crediting file cannot be written: D field sequence number of the other EPF payment (100) does "
         "not fit "
         "its 2 positions."},
    };
    for (const auto& c : cases) {
        TempFolder folder("shift");
        const auto result = encrypts(companyBatch(), c.lines, folder.path());
        EXPECT_EQ(result.status, WriteStatus::Refused);
        EXPECT_EQ(result.message, c.message);
        EXPECT_TRUE(folder.names().empty());
    }
}

// A member number with a letter in it is a Failed run rather than a refusal. Its message carries
// the routine prefix and code 13.
TEST(CreditingFileWriter, NonNumericEpfMemberNumberIsARunTimeError) {
    const StagedLine salary = employee("MBBB", "1", "000000000000000001", "1");
    TempFolder folder("member");
    const auto result =
        encrypts(companyBatch(), {salary, paymentLine(salary, "3", "12A45", 100, 100)}, folder.path());
    EXPECT_EQ(result.status, WriteStatus::Failed);
    EXPECT_EQ(result.message, "Error frmEncrypt-encrypts: 13 Type mismatch: the EPF member number \"12A45\" "
                              "is not numeric Salvora");
    // Failed leaves errorMark false, whereas AccountRefused and Refused set it.
    EXPECT_FALSE(result.errorMark);
    EXPECT_TRUE(folder.names().empty());
}

// A five-character cipher key setting fails the run, and the message names the CipherKey setting.
TEST(CreditingFileWriter, BadCipherKeySettingIsARunTimeError) {
    auto batch = companyBatch();
    batch.cipherKey = "73914";
    TempFolder folder("key");
    const auto result = encrypts(batch, {employee("MBBB", "1", "000000000000000001", "1")}, folder.path());
    EXPECT_EQ(result.status, WriteStatus::Failed);
    EXPECT_NE(result.message.find("CipherKey"), std::string::npos) << result.message;
    EXPECT_TRUE(folder.names().empty());
}

// The earlier file has the target name but only owner read permission, and it must still be
// replaced.
TEST(CreditingFileWriter, AnEarlierFileOfTheSameNameIsReplacedEvenWhenReadOnly) {
    TempFolder folder("replace");
    const auto path = folder.path() / "AB12_V42_20261225.DAT";
    {
        std::ofstream old(path);
        old << "partial";
    }
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    const auto result =
        encrypts(companyBatch(), {employee("MBBB", "1", "000000000000000001", "1")}, folder.path());
    ASSERT_EQ(result.status, WriteStatus::Written) << result.message;
    // One line gives five records of 160 bytes, so the full file is 800 bytes. The folder must
    // also hold no other file beside it.
    EXPECT_EQ(std::filesystem::file_size(path), 800u);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"AB12_V42_20261225.DAT"});
}

// The earlier file is complete; it goes only when a complete replacement takes its name.
TEST(CreditingFileWriter, RefusedRunKeepsAnEarlierFileOfTheSameNameAsItWas) {
    // First a complete file is written, then a second run with a bad check digit is refused. That
    // file must keep the same bytes.
    TempFolder folder("stale");
    const auto path = folder.path() / "AB12_V42_20261225.DAT";
    ASSERT_TRUE(encrypts(companyBatch(), {employee("MBBB", "1", "000000000000000001", "1")}, folder.path())
                    .written());
    const auto written = readBytes(path);
    const auto result =
        encrypts(companyBatch(), {employee("ORVB", "1230123456784", "011230000123456784")}, folder.path());
    EXPECT_EQ(result.status, WriteStatus::AccountRefused);
    EXPECT_EQ(readBytes(path), written);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"AB12_V42_20261225.DAT"});
}

// Neither the folder nor its parent exists.
TEST(CreditingFileWriter, MissingTargetFolderIsARunTimeErrorWithTheRoutinePrefix) {
    const auto result = encrypts(companyBatch(), {employee("MBBB", "1", "000000000000000001", "1")},
                                 std::filesystem::temp_directory_path() / "salvora-no-such-folder" / "sub");
    EXPECT_EQ(result.status, WriteStatus::Failed);
    // rfind at position 0 returns 0 only when the message begins with the prefix.
    EXPECT_EQ(result.message.rfind("Error frmEncrypt-encrypts: ", 0), 0u) << result.message;
}

TEST(CreditingLayout, EveryRecordTableCoversPositions1To160WithoutGap) {
    using namespace salvora::crediting;
    // next starts at position 1 and must meet each field's start. Ending at 161 means the last
    // field closes at position 160.
    const auto covers = [](const auto& tables) {
        int next = 1;
        for (const auto& fields : tables)
            for (const auto& field : fields) {
                EXPECT_EQ(field.pos, next) << field.content;
                next = field.pos + field.len;
            }
        EXPECT_EQ(next, 161);
    };
    covers(std::vector<std::span<const Field<HeaderValues>>>{f1::kFields});
    covers(std::vector<std::span<const Field<HeaderValues>>>{a01::kFields});
    // Each detail record is the common part followed by its category's continuation, checked
    // together as one table.
    for (auto category : {Category::Salary, Category::Epf, Category::Socso, Category::Tax, Category::Loan,
                          Category::Eis, Category::Other})
        covers(std::vector<std::span<const Field<DetailValues>>>{detail::kCommon,
                                                                 detail::continuation(category)});
    covers(std::vector<std::span<const Field<CreditingTotals>>>{trailer::kZ});
    covers(std::vector<std::span<const Field<CreditingTotals>>>{trailer::kY});
}

// Lines whose order is tested: the staging reference tells them apart.
std::vector<salvora::crediting::StagedLine> linesToOrder() {
    // Every line has an empty original account and employee number and amount 0. payRef holds the
    // tag the test compares.
    const auto line = [](std::string name, std::string bank, std::string acNo, std::string type,
                         std::string tag) {
        auto staged =
            salaryLine(std::move(type), std::move(bank), "", std::move(acNo), "", std::move(name), 0);
        staged.payRef = std::move(tag);
        return staged;
    };
    return {
        line("BALA", "MBBB", "0002", "0", "bala-2"),
        line("AHMAD", "PHBB", "0001", "3", "ahmad-epf"),
        line("BALA", "MBB", "B0001", "0", "bala-joined-equal"),
        line("AHMAD", "PHBB", "0001", "0", "ahmad-salary"),
        line("BALA", "MBBB", "0001", "0", "bala-1"),
        line("BALA", "MBB", "A9999", "0", "bala-joined-lower"),
        line("", "", "", "B", "other"),
        line("AHMAD", "PHBB", "0001", "3", "ahmad-epf-again"),
        line("BALA", "MBBBB", "", "0", "bala-joined-equal-2"),
        line("ahmad", "AAAA", "0001", "0", "lower-case-name"),
        line("BALA", "MBBB", "00010", "0", "bala-1-longer"),
    };
}

// Reads each line's payRef through the pointers, so the order recordOrder returned can be compared
// as a list of tags.
std::vector<std::string> references(const std::vector<const salvora::crediting::StagedLine*>& ordered) {
    std::vector<std::string> tags;
    for (const auto* staged : ordered)
        tags.push_back(staged->payRef);
    return tags;
}

// "MBB" + "B0001" is the same text as "MBBB" + "0001": the two tie, and keep their staging order.
const std::vector<std::string> kRecordOrder = {
    "other",  "ahmad-salary",  "ahmad-epf", "ahmad-epf-again",     "bala-joined-lower", "bala-joined-equal",
    "bala-1", "bala-1-longer", "bala-2",    "bala-joined-equal-2", "lower-case-name"};

// The detail records' order: by name, then bank code followed by the account, compared as one text
// whatever the bank code's length, then type code; lines that tie keep their staging order.
TEST(CreditingFileWriter, RecordOrderByNameThenBankAndAccountAsOneTextThenType) {
    // The empty name comes first. ahmad-salary, of type 0, goes before both type 3 lines, which
    // keep their staging order. MBBA9999 sorts before MBBB0001, MBBB0001 before MBBB00010 before
    // MBBB0002, and MBBBB after them all, since B follows 0. Lowercase ahmad comes after BALA, so
    // names compare by byte rather than ignoring case.
    const auto lines = linesToOrder();
    EXPECT_EQ(references(salvora::crediting::recordOrder(lines)), kRecordOrder);
}
