#include "StagingFixture.h"

#include "crediting/Staging.h"
#include "data/SchemaUpgrade.h"
#include "data/Statement.h"

#include <gtest/gtest.h>

namespace salvora::crediting {
namespace {

using data::Value;
using staging_test::Row;

class PreCheckTest : public staging_test::StagingFixture {};
// The employees: Ahmad (salary and loan), Bala (salary 0, EPF), Chong (salary 0 only), Devi (salary only).
class GetEncryptTest : public staging_test::StagingFixture {
protected:
    void addEmployees() {
        add({"0", "ORVB", "1111111111111", "1111111111111", "AHMAD", "0", 300000, 0});
        add({"7", "ORVB", "1111111111111", "8882000000001", "AHMAD", "0", 50000, 0});
        add({"1", "MBBB", "222222222222", "222222222222", "BALA", "0", 0, 0});
        add({"3", "MBBB", "222222222222", "12345678", "BALA", "0", 11000, 13000});
        add({"2", "ORVB", "9900111234567890", "9900111234567890", "CHONG", "0", 0, 0});
        add({"0", "ORVB", "4444444444444", "4444444444444", "DEVI", "0", 250000, 0});
    }
};

// One payment row and whether it fails its category's pre-check.
struct PreCheckCase {
    const char* what;
    Row row;
    bool fails;
};

// SOCSO and EIS numbers: 12 digits, characters 3-4 a month and 5-6 a day for identification types 0
// and 1, characters 1-4 a year for type 2.
const PreCheckCase kPreCheckCases[] = {
    {"EPF at its ceiling", {"3", "ORVB", "A1", "12345678", "N", "0", 99999800, 100}, false},
    {"EPF over its ceiling", {"3", "ORVB", "A1", "12345678", "N", "0", 99999800, 101}, true},
    {"EPF both amounts zero", {"3", "ORVB", "A1", "12345678", "N", "0", 0, 0}, false},
    {"EPF employee share without employer share", {"3", "ORVB", "A1", "12345678", "N", "0", 500, 0}, true},
    {"EPF non-numeric number with zero amounts", {"3", "ORVB", "A1", "1234567A", "N", "0", 0, 0}, true},
    {"EPF number of 19 digits", {"3", "ORVB", "A1", "1234567890123456789", "N", "0", 100, 100}, false},
    {"EPF of a passport holder, 2% + 2%", {"3", "ORVB", "A1", "21234567", "N", "2", 10000, 10000}, false},
    {"EPF number of 20 digits", {"3", "ORVB", "A1", "12345678901234567890", "N", "0", 100, 100}, true},
    {"SOCSO at 88.80", {"4", "ORVB", "A1", "850615105123", "N", "0", 2220, 6660}, false},
    {"SOCSO at 88.81", {"4", "ORVB", "A1", "850615105123", "N", "0", 2221, 6660}, true},
    {"SOCSO number of 11 digits", {"4", "ORVB", "A1", "85061510512", "N", "0", 100, 100}, true},
    {"SOCSO month 13", {"4", "ORVB", "A1", "851315105123", "N", "0", 100, 100}, true},
    {"SOCSO month 00", {"4", "ORVB", "A1", "850015105123", "N", "1", 100, 100}, true},
    {"SOCSO day 31", {"4", "ORVB", "A1", "850131105123", "N", "1", 100, 100}, false},
    {"SOCSO day 32", {"4", "ORVB", "A1", "850132105123", "N", "0", 100, 100}, true},
    {"SOCSO month with no digit value", {"4", "ORVB", "A1", "85 615105123", "N", "0", 100, 100}, true},
    {"SOCSO month of one leading digit", {"4", "ORVB", "A1", "851.15105123", "N", "0", 100, 100}, false},
    {"SOCSO day with no leading digit", {"4", "ORVB", "A1", "8512.5105123", "N", "0", 100, 100}, true},
    {"SOCSO date not checked for type 2", {"4", "ORVB", "A1", "201913991234", "N", "2", 100, 100}, false},
    {"SOCSO type 2 year 2018", {"4", "ORVB", "A1", "201812991234", "N", "2", 100, 100}, true},
    {"SOCSO type 2 year 2100", {"4", "ORVB", "A1", "210012991234", "N", "2", 100, 100}, false},
    {"SOCSO type 2 year 2101", {"4", "ORVB", "A1", "210112991234", "N", "2", 100, 100}, true},
    {"SOCSO year not checked for type 0", {"4", "ORVB", "A1", "000615105123", "N", "0", 100, 100}, false},
    {"tax number of 14 digits", {"5", "ORVB", "A1", "00001234567890", "N", "0", 100, 0}, false},
    {"tax number of 13 digits", {"5", "ORVB", "A1", "0001234567890", "N", "0", 100, 0}, true},
    {"tax number with a letter", {"5", "ORVB", "A1", "0000123456789O", "N", "0", 100, 0}, true},
    {"EIS at 15.80", {"A", "ORVB", "A1", "850615105123", "N", "0", 790, 790}, false},
    {"EIS at 15.81", {"A", "ORVB", "A1", "850615105123", "N", "0", 791, 790}, true},
    {"EIS day 00", {"A", "ORVB", "A1", "850600105123", "N", "1", 100, 100}, true},
    {"EIS identification type 2", {"A", "ORVB", "A1", "202001011234", "N", "2", 100, 100}, true},
};

TEST_F(PreCheckTest, EachRowAgainstItsCategoryChecks) {
    for (const auto& c : kPreCheckCases) {
        m_db.runSQL("DELETE FROM tbl_Transaction");
        add(c.row);
        const auto results = validateBefEncrypt(connection(), all(), m_limits);
        EXPECT_EQ(!results.ok(), c.fails) << c.what;
    }
}

TEST_F(PreCheckTest, OnlyTickedCategoriesAreChecked) {
    add({"5", "ORVB", "A1", "BAD", "N", "0", 100, 0});
    EXPECT_TRUE(validateBefEncrypt(connection(), only({Category::Salary, Category::Epf}), m_limits).ok());
    const auto results = validateBefEncrypt(connection(), only({Category::Tax}), m_limits);
    EXPECT_EQ(results.failed, (std::vector<PreCheck>{{Category::Tax, 1}}));
    EXPECT_EQ(preCheckMessages(results),
              std::vector<std::string>{"No Data to be encrypted! - Kindly check Income Tax Details"});
}

TEST_F(PreCheckTest, LaterSocsoAndEisChecksRunOnlyWhenEarlierOnesPassed) {
    // Fails SOCSO checks 1 (length) and 2 (month 13); only the first is recorded.
    add({"4", "ORVB", "A1", "8513151051", "N", "0", 100, 100});
    // Fails EIS check 2 (month 13) and check 3 (type 2 on another row); only check 2 is recorded.
    add({"A", "ORVB", "A1", "851315105123", "N", "0", 100, 100});
    add({"A", "ORVB", "A2", "202001011234", "N", "2", 100, 100});
    const auto results = validateBefEncrypt(connection(), all(), m_limits);
    EXPECT_EQ(results.failed, (std::vector<PreCheck>{{Category::Socso, 1}, {Category::Eis, 2}}));
}

TEST_F(PreCheckTest, MessagesInCategoryOrderOncePerCategory) {
    add({"A", "ORVB", "A1", "202001011234", "N", "2", 100, 100});
    add({"5", "ORVB", "A1", "1", "N", "0", 100, 0});
    add({"4", "ORVB", "A1", "201812991234", "N", "2", 100, 100});
    add({"3", "ORVB", "A1", "X", "N", "0", 100, 100});
    const auto results = validateBefEncrypt(connection(), all(), m_limits);
    EXPECT_EQ(preCheckMessages(results), (std::vector<std::string>{
                                             "No Data to be encrypted! - Kindly check EPF Details",
                                             "No Data to be encrypted! - Kindly check SOCSO Details",
                                             "No Data to be encrypted! - Kindly check Income Tax Details",
                                             "No Data to be encrypted! - Kindly check EIS Details",
                                         }));
}

TEST(GroupValue, DigitsItStartsWith) {
    const std::pair<const char*, std::int64_t> cases[] = {
        {"13", 13}, {"1A", 1}, {"A1", 0}, {" 5", 0}, {"", 0}, {"2018", 2018}, {"-1", 0}, {"0", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(groupValue(text), value) << text;
}

TEST_F(GetEncryptTest, OnlyLoansGiveZeroSalaryLinesForTheirEmployees) {
    addEmployees();
    const auto counts = getEncrypt(m_db, only({Category::Loan}));
    EXPECT_EQ(counts.salCnt, 0);
    EXPECT_EQ(counts.recCnt, 2);
    const auto lines = readStagedLines(m_db);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].acType, "0");
    EXPECT_EQ(lines[0].empName, "AHMAD");
    EXPECT_EQ(lines[0].amount1, Money());
    EXPECT_EQ(lines[0].idNo, "800101145678");
    EXPECT_EQ(lines[1].acType, "7");
    EXPECT_EQ(lines[1].amount1, Money::fromSen(50000));
}

TEST_F(GetEncryptTest, ZeroSalaryStagedOnlyForEmployeesWithOtherLines) {
    addEmployees();
    const auto counts = getEncrypt(m_db, only({Category::Salary, Category::Epf}));
    EXPECT_EQ(counts.salCnt, 2);
    EXPECT_EQ(counts.recCnt, 4);
    EXPECT_EQ(count("SELECT count(*) AS n FROM tbl_Encrypt WHERE fld_EmpName = 'CHONG'"), 0);
    EXPECT_EQ(count("SELECT count(*) AS n FROM tbl_Encrypt WHERE fld_EmpName = 'BALA' AND fld_AcType = '1' "
                    "AND fld_Amount1 = 0"),
              1);
    EXPECT_EQ(count("SELECT count(*) AS n FROM tbl_Encrypt WHERE fld_AcType = '3' AND fld_Amount1 = 11000 "
                    "AND fld_Amount2 = 13000"),
              1);
}

TEST_F(GetEncryptTest, EveryCategoryWithItsAmountRules) {
    addEmployees();
    add({"0", "ORVB", "5555555555555", "5555555555555", "EMILY", "0", 100000, 0});
    add({"4", "ORVB", "5555555555555", "850615105123", "EMILY", "0", 0, 0});
    add({"5", "ORVB", "5555555555555", "00001234567890", "EMILY", "0", 0, 4000});
    add({"A", "ORVB", "5555555555555", "850615105123", "EMILY", "0", 100, 100});
    add({"8", "ORVB", "5555555555555", "1234", "EMILY", "0", 0, 0});
    // An amount 2 on a loan row is never staged.
    add({"9", "ORVB", "5555555555555", "5678", "EMILY", "0", 7000, 900});
    addOther("B", "REF1", 12000);
    addOther("C", "REF2", 0);
    const auto counts = getEncrypt(m_db, all());
    EXPECT_EQ(counts.salCnt, 3);
    // Salary: Ahmad, Bala (0), Devi, Emily; loans 2; EPF 1; SOCSO 0; tax 1; EIS 1; other 1.
    EXPECT_EQ(counts.recCnt, 10);
    EXPECT_EQ(count("SELECT count(*) AS n FROM tbl_Encrypt WHERE fld_AcType = '9' AND fld_Amount2 = 0"), 1);
    EXPECT_EQ(count("SELECT count(*) AS n FROM tbl_Encrypt WHERE fld_AcType = '5' AND fld_Amount2 = 4000"),
              1);
    EXPECT_EQ(count("SELECT count(*) AS n FROM tbl_Encrypt WHERE fld_AcType = 'B' AND fld_Amount1 = 12000 "
                    "AND fld_PayDesc = 'FORM F' AND fld_AcBank IS NULL AND fld_CrDate IS NULL AND "
                    "fld_Amount2 IS NULL"),
              1);
}

// An employee's lines of one type, or of types that differ in case alone, keep the table's order in the
// month, whatever lines of other categories lie between them in the table.
TEST_F(GetEncryptTest, LinesOfOneKeyKeepTheTablesOrderAmongOtherCategories) {
    const auto row = [](const char* type, const char* number, long long amount1, long long amount2) {
        return Row(type, "ORVB", "1111111111111", number, "AHMAD", "0", amount1, amount2);
    };
    add(row("7", "LOAN-2", 50000, 0));
    add(row("3", "12345678", 11000, 13000));
    add(row("7", "LOAN-1", 30000, 0));
    add(row("a", "EIS-2", 100, 100));
    add(row("0", "1111111111111", 100000, 0));
    add(row("A", "EIS-1", 100, 100));
    add(row("7", "LOAN-3", 20000, 0));
    getEncrypt(m_db, all());
    std::vector<std::string> numbers;
    for (const auto& line : readStagedLines(m_db))
        numbers.push_back(line.txnAcNo);
    EXPECT_EQ(numbers, (std::vector<std::string>{"1111111111111", "12345678", "LOAN-2", "LOAN-1", "LOAN-3",
                                                 "EIS-2", "EIS-1"}));
}

TEST_F(GetEncryptTest, RestagingReplacesTheLastStaging) {
    addEmployees();
    getEncrypt(m_db, all());
    const auto counts = getEncrypt(m_db, only({Category::Salary}));
    EXPECT_EQ(counts.salCnt, 2);
    EXPECT_EQ(counts.recCnt, 2);
}

TEST_F(GetEncryptTest, SalaryOnlyWithEverySalaryZeroStagesNothing) {
    add({"0", "ORVB", "1111111111111", "1111111111111", "AHMAD", "0", 0, 0});
    const auto counts = getEncrypt(m_db, only({Category::Salary}));
    EXPECT_EQ(counts.recCnt, 0);
}

TEST_F(GetEncryptTest, AFailedStagingLeavesThePreviousOne) {
    addEmployees();
    getEncrypt(m_db, only({Category::Salary}));
    m_db.runSQL("DROP TABLE tbl_TransactionOth");
    EXPECT_THROW(getEncrypt(m_db, all()), Error);
    EXPECT_EQ(count("SELECT count(*) AS n FROM tbl_Encrypt"), 2);
}

// The staging eases the library's secure delete for its own delete only: the other deletes of the
// connection keep the mode it had, whichever it was.
TEST_F(GetEncryptTest, LeavesTheConnectionsSecureDeleteAsItWas) {
    addEmployees();
    auto& db = connection();
    const auto secureDelete = [&db] {
        data::Statement statement(db, "PRAGMA secure_delete");
        statement.step();
        return statement.column(0).integer();
    };
    const std::pair<const char*, std::int64_t> modes[] = {{"OFF", 0}, {"ON", 1}, {"FAST", 2}};
    for (const auto& [name, mode] : modes) {
        db.execute(std::string("PRAGMA secure_delete = ") + name);
        getEncrypt(m_db, all());
        getEncrypt(m_db, only({Category::Salary}));
        EXPECT_EQ(secureDelete(), mode) << name;
        EXPECT_EQ(count("SELECT count(*) AS n FROM tbl_Encrypt"), 2) << name;
    }
    m_db.runSQL("DROP TABLE tbl_TransactionOth");
    EXPECT_THROW(getEncrypt(m_db, all()), Error);
    EXPECT_EQ(secureDelete(), 2);
    db.execute("PRAGMA secure_delete = ON");
    EXPECT_THROW(getEncrypt(m_db, all()), Error);
    EXPECT_EQ(secureDelete(), 1);
}

TEST_F(GetEncryptTest, CreditingDateStamps) {
    addEmployees();
    addOther("D", "REF", 100);
    getEncrypt(m_db, all());
    UpdCrDateOth(m_db, " 02/01/2027 ");
    EXPECT_EQ(count("SELECT count(*) AS n FROM tbl_Encrypt WHERE fld_CrDate = '02/01/2027'"), 1);
    EXPECT_EQ(count("SELECT count(*) AS n FROM tbl_Encrypt WHERE fld_CrDate IS NULL"), 5);
    UpdCrDate(m_db, "03/01/2027");
    EXPECT_EQ(count("SELECT count(*) AS n FROM tbl_Encrypt WHERE fld_CrDate = '03/01/2027'"), 6);
}

// Keys chosen to trip a sort that is not the database's own: names that differ in case alone or
// order otherwise once folded ('_' lies between the upper and the lower letters), texts that begin
// others, bank code and account that join to the same text, bytes above 127, and missing values,
// which the database puts first.
TEST_F(GetEncryptTest, StagedLinesComeInTheDatabasesOrderAndTiesAsStaged) {
    const std::vector<Value> names{Value(), "",     "ALI",         "ali",    "Ali B", "ALIA",
                                   "ali_",  "ALI_", "\xC3\x9CMIT", "ZAINAL", "zainal"};
    const std::vector<Value> banks{Value(), "MBBE", "mbbe", "MBBE0", ""};
    const std::vector<Value> accounts{Value(), "000001", "00001", "0000010", ""};
    const std::vector<Value> types{Value(), "0", "7", "a", "A", "L", "l", ""};
    std::uint32_t seed = 12345;
    const auto pick = [&seed](const std::vector<Value>& values) {
        seed = seed * 1103515245u + 12345u;
        return values[(seed >> 16) % values.size()];
    };
    // Few enough keys for 2,500 lines that many lines tie on all three; one statement stages them all.
    // The lines are more than the reader hands on from one core to the other at a time.
    std::string sql =
        "INSERT INTO tbl_Encrypt (fld_EmpName, fld_AcBank, fld_AcNo, fld_AcType, fld_PayRef) VALUES ";
    std::vector<Value> values;
    for (int number = 0; number < 2500; ++number) {
        sql += number == 0 ? "(?, ?, ?, ?, ?)" : ", (?, ?, ?, ?, ?)";
        values.insert(values.end(),
                      {pick(names), pick(banks), pick(accounts), pick(types), std::to_string(number)});
    }
    m_db.runSQL(sql, values);
    std::vector<std::string> read;
    for (const auto& line : readStagedLines(m_db))
        read.push_back(line.payRef);
    // The database's own order of these keys, which the month had before, and with ties by staging.
    for (const char* ties : {"", ", rowid"}) {
        std::vector<std::string> expected;
        for (auto rows = m_db.returnRS(std::string("SELECT fld_PayRef FROM tbl_Encrypt ORDER BY fld_EmpName, "
                                                   "fld_AcBank || fld_AcNo, fld_AcType") +
                                       ties);
             !rows.eof(); rows.moveNext())
            expected.push_back(rows.field("fld_PayRef").text());
        EXPECT_EQ(read, expected) << ties;
    }
}

// Every column of every line arrives in its own field, however many lines there are: each text is
// made of its line's number and its column's, one line in three has its texts and amounts NULL (read
// as empty and 0), and the texts' lengths vary.
TEST_F(GetEncryptTest, EveryColumnOfEveryLineIsReadAsStaged) {
    const std::vector<std::string> columns{"fld_AcType",     "fld_AcBank", "fld_OriAcNo", "fld_AcNo",
                                           "fld_TxnAcNo",    "fld_EmpNo",  "fld_IDNo",    "fld_ICInd",
                                           "fld_WifeCode",   "fld_CrDate", "fld_PayDesc", "fld_PayRef",
                                           "fld_CountryCode"};
    constexpr int kLines = 2300;
    const auto textOf = [](int line, std::size_t column) {
        return std::to_string(column) + std::string(static_cast<std::size_t>(line) % 7, '-') +
               std::to_string(line);
    };
    const auto nullLine = [](int line) { return line % 3 == 1; };
    std::string insert = "INSERT INTO tbl_Encrypt (fld_EmpName, fld_Amount1, fld_Amount2";
    for (const auto& column : columns)
        insert += ", " + column;
    insert += ") VALUES ";
    const std::string row = "(" + data::placeholders(columns.size() + 3) + ")";
    // Some hundred lines to a statement, well within the placeholders a statement may have.
    constexpr int kLinesPerStatement = 500;
    for (int first = 0; first < kLines; first += kLinesPerStatement) {
        std::string sql = insert;
        std::vector<Value> values;
        for (int line = first; line < std::min(kLines, first + kLinesPerStatement); ++line) {
            sql += (line == first ? "" : ", ") + row;
            // Names that sort as the lines are numbered.
            values.emplace_back("NAME " + std::to_string(10000 + line));
            if (nullLine(line)) {
                values.resize(values.size() + columns.size() + 2);
                continue;
            }
            values.emplace_back(Money::fromSen(line));
            values.emplace_back(Money::fromSen(2 * line + 1));
            for (std::size_t column = 0; column < columns.size(); ++column)
                values.emplace_back(textOf(line, column));
        }
        m_db.runSQL(sql, values);
    }
    const auto lines = readStagedLines(m_db);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kLines));
    for (int line = 0; line < kLines; ++line) {
        const auto& read = lines[static_cast<std::size_t>(line)];
        const auto expected = [&](std::size_t column) {
            return nullLine(line) ? std::string() : textOf(line, column);
        };
        ASSERT_EQ(read.empName, "NAME " + std::to_string(10000 + line));
        const std::vector<const std::string*> fields{
            &read.acType,  &read.acBank, &read.oriAcNo,    &read.acNo,     &read.txnAcNo,
            &read.empNo,   &read.idNo,   &read.icInd,      &read.wifeCode, &read.crDate,
            &read.payDesc, &read.payRef, &read.countryCode};
        for (std::size_t column = 0; column < columns.size(); ++column)
            ASSERT_EQ(*fields[column], expected(column)) << "line " << line << ", " << columns[column];
        EXPECT_EQ(read.amount1, nullLine(line) ? Money() : Money::fromSen(line)) << line;
        EXPECT_EQ(read.amount2, nullLine(line) ? Money() : Money::fromSen(2 * line + 1)) << line;
    }
}

class CrDateInfoTest : public staging_test::StagingFixture {};

TEST_F(CrDateInfoTest, EarliestAndLatestPayableDates) {
    EXPECT_EQ(getCrdateInfo(m_db).minCrDate, "");
    add({"0", "ORVB", "1", "1", "A", "0", 100, 0, "20/12/2026"});
    add({"0", "ORVB", "2", "2", "B", "0", 100, 0, "05/01/2027"});
    add({"0", "ORVB", "3", "3", "C", "0", 100, 0, "31/12/2026"});
    // Not payable: its date counts for nothing.
    add({"0", "ORVB", "4", "4", "D", "0", 0, 0, "01/01/2026"});
    auto range = getCrdateInfo(m_db);
    EXPECT_EQ(range.minCrDate, "20/12/2026");
    EXPECT_EQ(range.maxCrDate, "05/01/2027");
    add({"3", "ORVB", "5", "5", "E", "0", 100, 100});
    range = getCrdateInfo(m_db);
    EXPECT_EQ(range.minCrDate, "");
    EXPECT_EQ(range.maxCrDate, "05/01/2027");
}

// A row without a date is undated however it is stored: ten blanks (a keyed payment row), an empty text
// (an upload without dates) or null (a keyed salary row). A date is read trimmed.
TEST_F(CrDateInfoTest, BlanksEmptyAndNullAreAllUndated) {
    for (const data::Value& undated : {data::Value(std::string(10, ' ')), data::Value(""), data::Value()}) {
        SCOPED_TRACE(undated.text().size());
        m_db.runSQL("DELETE FROM tbl_Transaction");
        add({"3", "ORVB", "1", "1", "A", "0", 100, 100});
        m_db.runSQL("UPDATE tbl_Transaction SET fld_CrDate = ?", {undated});
        auto range = getCrdateInfo(m_db);
        EXPECT_EQ(range.minCrDate, "");
        EXPECT_EQ(range.maxCrDate, "");
        add({"0", "ORVB", "2", "2", "B", "0", 100, 0, "31/12/2026  "});
        range = getCrdateInfo(m_db);
        EXPECT_EQ(range.minCrDate, "");
        EXPECT_EQ(range.maxCrDate, "31/12/2026");
    }
}

} // namespace
} // namespace salvora::crediting

namespace salvora::crediting {
namespace {

class EmptyAmountTest : public GetEncryptTest {
protected:
    // A file written before the database refused rows without an amount.
    void liftGuards() {
        auto connection = m_db.getConnection();
        data::dropAmountGuards(connection);
    }
};

// An empty amount (a migrated or restored row) is never staged as nothing: each row of a ticked category
// whose paid amount is empty is named, and the rows of unticked categories are left alone.
TEST_F(EmptyAmountTest, RowsThatWouldBePaidWithoutAnAmountAreNamed) {
    liftGuards();
    addEmployees();
    add({"0", "ORVB", "5555555555555", "5555555555555", "ELLA", "0", 0, 0});
    add({"3", "ORVB", "5555555555555", "87654321", "ELLA", "0", 11000, 13000});
    add({"5", "ORVB", "5555555555555", "00001234567890", "ELLA", "0", 100, 0});
    // A type code kept in lower case still counts for its category, as everywhere else.
    add({"a", "ORVB", "5555555555555", "900101145511", "ELLA", "0", 790, 790});
    m_db.runSQL(
        "UPDATE tbl_Transaction SET fld_Amount1 = NULL WHERE fld_EmpName = 'ELLA' AND fld_AcType = '0'");
    m_db.runSQL("UPDATE tbl_Transaction SET fld_Amount2 = NULL WHERE fld_AcType IN ('3', '5', 'a')");
    // A salary row pays only its first amount: an empty second one is no gap.
    m_db.runSQL("UPDATE tbl_Transaction SET fld_Amount2 = NULL WHERE fld_EmpName = 'DEVI'");
    addOther("B", "F0001", 5000);
    m_db.runSQL("UPDATE tbl_TransactionOth SET fld_Amount1 = NULL");

    EXPECT_EQ(
        rowsWithoutAmount(connection(), all()),
        (std::vector<std::string>{"ELLA (0)", "BALA (3)", "ELLA (3)", "ELLA (5)", "ELLA (a)", "F0001 (B)"}));
    EXPECT_EQ(rowsWithoutAmount(connection(), only({Category::Salary, Category::Loan})),
              std::vector<std::string>{"ELLA (0)"});
    EXPECT_TRUE(rowsWithoutAmount(connection(), only({Category::Socso, Category::Loan})).empty());
    EXPECT_EQ(
        withoutAmountRefusal({"ELLA (0)", "BALA (3)"}),
        "The crediting file cannot be written: these payments have no amount: ELLA (0), BALA (3). Please "
        "enter their amounts first.");
}

// A loan pays its first amount alone: an empty second amount neither names it nor keeps it out of the file.
TEST_F(EmptyAmountTest, ALoanWithAnEmptySecondAmountIsPaid) {
    liftGuards();
    addEmployees();
    m_db.runSQL("UPDATE tbl_Transaction SET fld_Amount2 = NULL WHERE fld_AcType = '7'");
    EXPECT_TRUE(rowsWithoutAmount(connection(), all()).empty());
    getEncrypt(m_db, only({Category::Loan}));
    EXPECT_EQ(
        count("SELECT count(*) AS n FROM tbl_Encrypt WHERE fld_AcType = '7' AND fld_Amount1 = 50000 AND "
              "fld_Amount2 = 0"),
        1);
}

} // namespace
} // namespace salvora::crediting
