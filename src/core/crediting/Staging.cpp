#include "crediting/Staging.h"

#include "common/Error.h"
#include "crediting/CreditingDates.h"
#include "data/ClsSalvora.h"
#include "data/RecordSet.h"
#include "data/Statement.h"
#include "data/Transaction.h"
#include "rules/Limits.h"
#include "rules/PaidAmount.h"
#include "rules/Text.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace salvora::crediting {

using data::Database;
using data::Statement;
using data::Value;

namespace {

// groupvalue(x): the numeric value of a group of characters, for the checks' SQL.
void groupValueFunction(sqlite3_context* context, int, sqlite3_value** args) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
    const auto size = static_cast<std::size_t>(sqlite3_value_bytes(args[0]));
    sqlite3_result_int64(context, text ? groupValue({text, size}) : 0);
}

void addGroupValue(Database& db) {
    const int rc =
        sqlite3_create_function_v2(db.handle(), "groupvalue", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   groupValueFunction, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw db.error(rc);
}

// One check of validateBefEncrypt: a row of the category's type fails it when `condition` holds.
// A check with a ceiling binds the category's contribution limit to the condition's one placeholder.
struct PreCheckRule {
    Category category;
    int number;
    const char* condition;
    std::optional<Contribution> ceiling;
};

constexpr const char* kBirthDateInNumber =
    "fld_ICInd IN ('0', '1') AND (groupvalue(substr(fld_TxnAcNo, 3, 2)) NOT BETWEEN 1 AND 12 "
    "OR groupvalue(substr(fld_TxnAcNo, 5, 2)) NOT BETWEEN 1 AND 31)";

const std::array<PreCheckRule, 8> kPreChecks = {{
    {Category::Epf, 1,
     "isnumeric(fld_TxnAcNo) = 0 OR length(trim(fld_TxnAcNo)) > 19 OR fld_Amount1 + fld_Amount2 > ? "
     "OR (fld_Amount2 = 0 AND fld_Amount1 <> 0)",
     Contribution::Epf},
    {Category::Socso, 1,
     "isnumeric(fld_TxnAcNo) = 0 OR length(trim(fld_TxnAcNo)) <> 12 OR fld_Amount1 + fld_Amount2 > ?",
     Contribution::Socso},
    {Category::Socso, 2, kBirthDateInNumber, std::nullopt},
    {Category::Socso, 3,
     "fld_ICInd = '2' AND groupvalue(substr(fld_TxnAcNo, 1, 4)) NOT BETWEEN 2019 AND 2100", std::nullopt},
    {Category::Tax, 1, "isnumeric(fld_TxnAcNo) = 0 OR length(trim(fld_TxnAcNo)) <> 14", std::nullopt},
    {Category::Eis, 1,
     "isnumeric(fld_TxnAcNo) = 0 OR length(trim(fld_TxnAcNo)) <> 12 OR fld_Amount1 + fld_Amount2 > ?",
     Contribution::Eis},
    {Category::Eis, 2, kBirthDateInNumber, std::nullopt},
    {Category::Eis, 3, "fld_ICInd = '2'", std::nullopt},
}};

const std::array<std::pair<Category, const char*>, 4> kPreCheckMessages = {{
    {Category::Epf, "No Data to be encrypted! - Kindly check EPF Details"},
    {Category::Socso, "No Data to be encrypted! - Kindly check SOCSO Details"},
    {Category::Tax, "No Data to be encrypted! - Kindly check Income Tax Details"},
    {Category::Eis, "No Data to be encrypted! - Kindly check EIS Details"},
}};

// How many rows fail each check of the ticked categories, all found in one pass over the payment
// rows of the checked types; a check of a category not ticked counts nothing. With no such check
// ticked there is nothing to count, and no query: it would have no count to give a row.
std::array<std::int64_t, kPreChecks.size()> failingRows(Database& db, const CategorySelection& ticked,
                                                        const ContributionLimits& limits) {
    std::array<std::int64_t, kPreChecks.size()> counts{};
    std::string sql = "SELECT ";
    std::vector<Value> values;
    std::vector<std::string> checkedTypes;
    for (std::size_t i = 0; i < kPreChecks.size(); ++i) {
        const auto& rule = kPreChecks[i];
        sql += i == 0 ? "" : ", ";
        if (!isTicked(ticked, rule.category)) {
            sql += "0";
            continue;
        }
        const std::string type(typeCodes(rule.category).front());
        sql += "count(*) FILTER (WHERE fld_AcType = ? AND (" + std::string(rule.condition) + "))";
        values.emplace_back(type);
        if (rule.ceiling)
            values.emplace_back(limits.limit(*rule.ceiling));
        if (std::find(checkedTypes.begin(), checkedTypes.end(), type) == checkedTypes.end())
            checkedTypes.push_back(type);
    }
    if (checkedTypes.empty())
        return counts;
    // Rows of other types fail no check: they are passed over before any check is worked out.
    sql += " FROM tbl_Transaction WHERE fld_AcType IN (" + data::placeholders(checkedTypes.size()) + ")";
    values.insert(values.end(), checkedTypes.begin(), checkedTypes.end());
    Statement statement(db, sql);
    statement.bind(values);
    statement.step();
    for (std::size_t i = 0; i < counts.size(); ++i)
        counts[i] = statement.column(static_cast<int>(i)).integer();
    return counts;
}

void appendTypeCodes(std::vector<Value>& values, Category category) {
    for (const auto code : typeCodes(category))
        values.emplace_back(std::string(code));
}

// "fld_AcType IN (?, ...)" with a placeholder for each type code of the categories.
std::string typeCondition(const std::vector<Category>& categories) {
    std::size_t codes = 0;
    for (const auto category : categories)
        codes += typeCodes(category).size();
    return "fld_AcType IN (" + data::placeholders(codes) + ")";
}

std::string typeCondition(Category category) {
    return typeCondition(std::vector{category});
}

const std::string kStagedColumns = "fld_AcType, fld_AcBank, fld_OriAcNo, fld_AcNo, fld_TxnAcNo, fld_EmpNo, "
                                   "fld_EmpName, fld_ICInd, fld_IDNo, fld_WifeCode, fld_CountryCode, "
                                   "fld_Amount1, fld_Amount2, fld_CrDate, fld_PayDesc, fld_PayRef";

// How a staged line's amounts are taken from its payment row: copied, or staged as 0.
struct AmountsStaged {
    bool amount1;
    bool amount2;
};

// The rows of tbl_Transaction that meet `where`, copied into tbl_Encrypt with their amounts as `amounts`
// (the two expressions) gives them; how many. The values of `amounts` are bound first, then those of
// `where`.
std::int64_t copyTransactionRows(Database& db, const std::string& amounts, const std::string& where,
                                 const std::vector<Value>& values) {
    db.execute("INSERT INTO tbl_Encrypt (" + kStagedColumns +
                   ") SELECT fld_AcType, fld_AcBank, fld_OriAcNo, fld_AcNo, fld_TxnAcNo, fld_EmpNo, "
                   "fld_EmpName, fld_ICInd, fld_IDNo, fld_WifeCode, fld_CountryCode, " +
                   amounts + ", fld_CrDate, fld_PayDesc, fld_PayRef FROM tbl_Transaction WHERE " + where,
               values);
    return db.changes();
}

// The rows of tbl_Transaction of one category that meet `condition`, copied into tbl_Encrypt; how many.
// The zero amounts are bound first, then the type codes, then `conditionValues`.
std::int64_t stageTransactionRows(Database& db, Category category, AmountsStaged copied,
                                  const std::string& condition, const std::vector<Value>& conditionValues) {
    std::vector<Value> values;
    if (!copied.amount1)
        values.emplace_back(Money());
    if (!copied.amount2)
        values.emplace_back(Money());
    appendTypeCodes(values, category);
    values.insert(values.end(), conditionValues.begin(), conditionValues.end());
    const std::string amounts =
        std::string(copied.amount1 ? "fld_Amount1" : "?") + ", " + (copied.amount2 ? "fld_Amount2" : "?");
    return copyTransactionRows(db, amounts, typeCondition(category) + " AND " + condition, values);
}

std::int64_t stageOtherPayments(Database& db) {
    std::vector<Value> values;
    appendTypeCodes(values, Category::Other);
    values.emplace_back(Money());
    db.execute("INSERT INTO tbl_Encrypt (fld_AcType, fld_TxnAcNo, fld_Amount1, fld_PayDesc) "
               "SELECT fld_AcType, fld_TxnAcNo, fld_Amount1, fld_PayDesc FROM tbl_TransactionOth WHERE " +
                   typeCondition(Category::Other) + " AND fld_Amount1 > ?",
               values);
    return db.changes();
}

// The categories staged before the salary lines, and whether they copy fld_Amount2 or stage it as 0.
const std::array<std::pair<Category, bool>, 5> kPaymentCategories = {{
    {Category::Epf, true},
    {Category::Socso, true},
    {Category::Tax, true},
    {Category::Loan, false},
    {Category::Eis, true},
}};

const std::string kEmployeeStaged =
    "(fld_AcBank, fld_OriAcNo) IN (SELECT fld_AcBank, fld_OriAcNo FROM tbl_Encrypt)";

// The payable rows of the ticked payment categories, copied into tbl_Encrypt in one pass over
// tbl_Transaction rather than one per category; how many. Their lines come in the table's order: the
// month's order and the reports take nothing else from the staging's order than the order of the lines
// of one category, and that is the table's order either way.
std::int64_t stagePayments(Database& db, const CategorySelection& ticked) {
    std::vector<Category> payments;
    std::vector<Category> amount2Zero;
    for (const auto& [category, copiesAmount2] : kPaymentCategories) {
        if (!isTicked(ticked, category))
            continue;
        payments.push_back(category);
        if (!copiesAmount2)
            amount2Zero.push_back(category);
    }
    if (payments.empty())
        return 0;
    std::vector<Value> values;
    std::string amount2 = "fld_Amount2";
    if (!amount2Zero.empty()) {
        amount2 = "CASE WHEN " + typeCondition(amount2Zero) + " THEN ? ELSE fld_Amount2 END";
        for (const auto category : amount2Zero)
            appendTypeCodes(values, category);
        values.emplace_back(Money());
    }
    for (const auto category : payments)
        appendTypeCodes(values, category);
    return copyTransactionRows(db, "fld_Amount1, " + amount2,
                               typeCondition(payments) + " AND " + payableCondition(), values);
}

// Salary lines come last, so that every employee with a staged payment line also gets a salary line
// carrying the employee's particulars, with amount 0 when no salary is paid. Counted as they go in:
// the lines that pay a salary are exactly those of the first statement.
StagingCounts stageSalaryLines(Database& db, bool salaryTicked) {
    if (!salaryTicked) {
        const auto zero = stageTransactionRows(db, Category::Salary, {false, false}, kEmployeeStaged, {});
        return {0, zero};
    }
    const auto paid = stageTransactionRows(db, Category::Salary, {true, false}, "fld_Amount1 > ?", {Money()});
    const auto zero = stageTransactionRows(db, Category::Salary, {true, false},
                                           "fld_Amount1 = ? AND " + kEmployeeStaged, {Money()});
    return {paid, paid + zero};
}

// Empties tbl_Encrypt. The new month takes the freed pages again in the same transaction, so the
// library's secure delete, which some builds turn on, would only copy the old month to the journal
// and write zeros over it for nothing: for this delete it is eased to its fast form, which still
// clears what is written anyway, and set back after.
void clearStaging(Database& db) {
    // The mode as the library reports it; it is set by name ("FAST" reads back as 2).
    constexpr std::int64_t kFull = 1;
    if (data::firstInteger(db, "PRAGMA secure_delete") != kFull) {
        db.execute("DELETE FROM tbl_Encrypt");
        return;
    }
    db.execute("PRAGMA secure_delete = FAST");
    try {
        db.execute("DELETE FROM tbl_Encrypt");
    } catch (...) {
        db.execute("PRAGMA secure_delete = ON");
        throw;
    }
    db.execute("PRAGMA secure_delete = ON");
}

// Names the rows of the ticked categories in one table whose paid amount is empty, by category and in
// table order within a category: one pass over the table, however many categories are ticked.
void appendRowsWithoutAmount(Database& db, PaymentTable table, const std::vector<Category>& categories,
                             std::vector<std::string>& rows) {
    if (categories.empty())
        return;
    std::vector<Value> values;
    for (const auto category : categories)
        appendTypeCodes(values, category);
    const bool other = table == PaymentTable::Other;
    const std::string sql =
        std::string("SELECT fld_AcType, trim(") + (other ? "fld_TxnAcNo" : "fld_EmpName") +
        ") || ' (' || fld_AcType || ')' AS row FROM " + (other ? "tbl_TransactionOth" : "tbl_Transaction") +
        " WHERE " + typeCondition(categories) + " AND " + emptyAmountCondition(table) + " ORDER BY rowid";
    std::vector<std::pair<Category, std::string>> found;
    for (auto result = data::RecordSet::load(db, sql, values); !result.eof(); result.moveNext())
        found.emplace_back(
            lineCategory(upper(result.field("fld_AcType").text())).value_or(categories.front()),
            result.field("row").text());
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [category, row] : found)
        rows.push_back(std::move(row));
}

// The month's order of the staged lines: by name regardless of case, then by bank code and account as
// one text compared as it is, then by type regardless of case (the name and type columns compare
// NOCASE); lines that tie keep the order they were staged in.
constexpr const char* kMonthOrder = "fld_EmpName, fld_AcBank || fld_AcNo COLLATE BINARY, fld_AcType, rowid";

Money amountOrZero(const Value& value) {
    return value.isNull() ? Money() : value.money();
}

std::string textOrEmpty(const Statement& statement, int column) {
    const auto text = statement.textOrNull(column);
    return text ? std::string(*text) : std::string();
}

} // namespace

std::vector<std::string> rowsWithoutAmount(Database& connection, const CategorySelection& ticked) {
    std::vector<Category> payments;
    for (int index = 0; index < kCategoryCount; ++index)
        if (const auto category = static_cast<Category>(index);
            isTicked(ticked, category) && category != Category::Other)
            payments.push_back(category);
    std::vector<std::string> rows;
    appendRowsWithoutAmount(connection, PaymentTable::Transaction, payments, rows);
    if (isTicked(ticked, Category::Other))
        appendRowsWithoutAmount(connection, PaymentTable::Other, {Category::Other}, rows);
    return rows;
}

std::string withoutAmountRefusal(const std::vector<std::string>& rows) {
    std::string names;
    for (const auto& row : rows)
        names += (names.empty() ? "" : ", ") + row;
    return "The crediting file cannot be written: these payments have no amount: " + names +
           ". Please enter their amounts first.";
}

bool PreCheckResults::failedCategory(Category category) const {
    for (const auto& check : failed)
        if (check.category == category)
            return true;
    return false;
}

std::int64_t groupValue(std::string_view characters) {
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max() / 10 - 9;
    std::int64_t value = 0;
    for (const char c : characters) {
        if (c < '0' || c > '9' || value > kLargest)
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

PreCheckResults validateBefEncrypt(Database& db, const CategorySelection& ticked,
                                   const ContributionLimits& limits) {
    addGroupValue(db);
    const auto failing = failingRows(db, ticked, limits);
    PreCheckResults results;
    // A category is named by the first of its checks that fails.
    for (std::size_t i = 0; i < kPreChecks.size(); ++i) {
        const auto& rule = kPreChecks[i];
        if (failing[i] > 0 && !results.failedCategory(rule.category))
            results.failed.push_back({rule.category, rule.number});
    }
    return results;
}

std::vector<std::string> preCheckMessages(const PreCheckResults& results) {
    std::vector<std::string> messages;
    for (const auto& [category, message] : kPreCheckMessages)
        if (results.failedCategory(category))
            messages.emplace_back(message);
    return messages;
}

StagingCounts getEncrypt(const data::ClsSalvora& db, const CategorySelection& ticked) {
    auto connection = db.getConnection();
    data::Transaction transaction(connection);
    clearStaging(connection);
    auto payments = stagePayments(connection, ticked);
    if (isTicked(ticked, Category::Other))
        payments += stageOtherPayments(connection);
    auto counts = stageSalaryLines(connection, isTicked(ticked, Category::Salary));
    counts.recCnt += payments;
    transaction.commit();
    return counts;
}

// The earliest and the latest crediting date of the payable rows, by day. A row without a date
// (null, empty or blanks) counts as the earliest, an empty one. A month holds a handful of distinct
// dates, so they are compared here rather than sorted in the query.
CrDateRange getCrdateInfo(const data::ClsSalvora& db) {
    auto rs = db.returnRS("SELECT DISTINCT fld_CrDate COLLATE BINARY AS d FROM tbl_Transaction WHERE " +
                          payableCondition());
    std::vector<std::string> dates;
    for (; !rs.eof(); rs.moveNext())
        dates.push_back(crDateOf(rs.field("d").text()));
    if (dates.empty())
        return {};
    const auto byDay = [](const std::string& a, const std::string& b) { return Fmt_Date(a) < Fmt_Date(b); };
    const auto [first, last] = std::minmax_element(dates.begin(), dates.end(), byDay);
    return {*first, *last};
}

void UpdCrDate(const data::ClsSalvora& db, std::string_view crDate) {
    db.runSQL("UPDATE tbl_Encrypt SET fld_CrDate = ?", {trim(crDate)});
}

void UpdCrDateOth(const data::ClsSalvora& db, std::string_view crDate) {
    std::vector<Value> values{trim(crDate)};
    appendTypeCodes(values, Category::Other);
    db.runSQL("UPDATE tbl_Encrypt SET fld_CrDate = ? WHERE " + typeCondition(Category::Other), values);
}

std::vector<StagedLine> readStagedLines(const data::ClsSalvora& db) {
    auto connection = db.getConnection();
    const auto count = data::firstInteger(connection, "SELECT count(*) FROM tbl_Encrypt");
    Statement statement(connection, "SELECT " + kStagedColumns + " FROM tbl_Encrypt ORDER BY " + kMonthOrder);
    std::vector<StagedLine> lines;
    lines.reserve(static_cast<std::size_t>(count));
    const auto text = [&statement](int column) { return textOrEmpty(statement, column); };
    while (statement.step())
        lines.emplace_back(text(0), text(1), text(2), text(3), text(4), text(5), text(6), text(7), text(8),
                           text(9), text(10), amountOrZero(statement.column(11)),
                           amountOrZero(statement.column(12)), text(13), text(14), text(15));
    return lines;
}

} // namespace salvora::crediting
