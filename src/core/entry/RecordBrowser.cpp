/*
 * Builds the month's employee list from tbl_Transaction and serves it ten lines a page. rebuildIn
 * empties the scratch tables and fills tbl_Master with one row per salary row plus the summed
 * payments of each kind. orderLines copies tbl_Master into tbl_MasterTxn, numbered in the chosen
 * order. fillFilter copies matching lines of tbl_MasterTxn into tbl_MasterFilter, so a search
 * needs the ordered table first. Each action writes inside one Transaction on one connection, then
 * locateAndShow reads the totals and the page holding the first row marked 'A'; readMonthList and
 * allLines only read.
 */
#include "entry/RecordBrowser.h"

#include "data/Transaction.h"
#include "entry/EmployeeForm.h"
#include "rules/Format.h"
#include "rules/PaidAmount.h"
#include "rules/PaymentCategory.h"
#include "rules/Text.h"

#include <algorithm>
#include <cctype>

namespace salvora::entry {

namespace {

constexpr const char* kCellFormat = "##,###,##0.00";
constexpr const char* kSubtotalFormat = "###,###,##0.00";
constexpr const char* kTotalFormat = "###,###,##0.00";
// Ties a payment row to its employee's salary row: the trimmed account number followed by the
// trimmed bank code, so stray blanks in either field do not break the match.
constexpr const char* kMasterKey = "trim(fld_OriAcNo) || trim(fld_AcBank)";

// A payment kind of the list: the category whose rows it sums and the columns it fills.
struct PaymentKind {
    Category category;
    const char* total;
    const char* amount1; // nullptr: the kind has only a total
    const char* amount2;
};

// masterSelectSql and masterFillSql both walk this table in order, total then shares, so the
// INSERT column list and the SELECT's columns line up by position; a new kind's columns must also
// exist in tbl_Master.
constexpr PaymentKind kKinds[] = {
    {Category::Epf, "fld_TotEPF", "fld_EPF1", "fld_EPF2"},
    {Category::Socso, "fld_TotSocso", "fld_Socso1", "fld_Socso2"},
    {Category::Eis, "fld_TotEIS", "fld_EIS1", "fld_EIS2"},
    {Category::Tax, "fld_TotTax", "fld_Tax1", "fld_Tax2"},
    {Category::Loan, "fld_TotLoan", nullptr, nullptr},
};

// Emptied by every rebuild, whether or not the month has rows; tbl_MasterTxn is not among them
// because orderLines empties and refills it.
constexpr const char* kScratchTables[] = {"tbl_Master", "tbl_MasterFilter", "tbl_MasterTemp",
                                          "tbl_PaymentTxn", "tbl_Encrypt"};

// The columns tbl_Master hands on to tbl_MasterTxn; fld_RecStatus must stay among them, since
// locateAndShow finds the current record by it.
constexpr const char* kLineColumns =
    "fld_AcType, fld_AcBank, fld_OriAcNo, fld_EmpNo, fld_EmpName, fld_TotSal, "
    "fld_TotEPF, fld_EPF1, fld_EPF2, fld_TotSocso, fld_Socso1, fld_Socso2, "
    "fld_TotEIS, fld_EIS1, fld_EIS2, fld_TotTax, fld_Tax1, fld_Tax2, "
    "fld_TotLoan, fld_RecStatus";

// Exactly the columns lineFrom reads, so a filtered line is drawn like a full one.
constexpr const char* kFilterColumns =
    "fld_AcType, fld_AcBank, fld_OriAcNo, fld_EmpName, fld_TotSal, fld_TotEPF, "
    "fld_TotSocso, fld_TotTax, fld_TotLoan, fld_TotEIS";

const char* orderOf(SortOrder sort) {
    // Each order names all three key columns, so lines sharing a name still come out in one fixed
    // order on every refill and keep their row numbers.
    return sort == SortOrder::ByName ? "fld_EmpName, fld_OriAcNo, fld_AcBank"
                                     : "fld_OriAcNo, fld_AcBank, fld_EmpName";
}

// Refills a numbered table in the given order: row numbers 1, 2, ... follow the order, and each row
// carries its page of ten.
void fillNumbered(data::Database& db, const std::string& table, const std::string& columns,
                  const std::string& from, const char* order, const std::vector<data::Value>& values = {}) {
    // Emptied first, since row numbers restart at 1 on every fill.
    db.execute("DELETE FROM " + table);
    // row_number numbers the rows in the given order, and the page is (rowNo + 9) / 10 in integer
    // division: rows 1 to 10 fall on page 1, row 11 on page 2. The values bind to the placeholders
    // inside from.
    db.execute("INSERT INTO " + table + "(fld_RowNo, fld_PageNo, " + columns + ") SELECT rowNo, (rowNo + " +
                   std::to_string(kListPageSize - 1) + ") / " + std::to_string(kListPageSize) + ", " +
                   columns + " FROM (SELECT row_number() OVER (ORDER BY " + order + ") AS rowNo, " + columns +
                   " FROM " + from + ")",
               values);
}

// The month's employees with the totals of their payment rows, in one pass over the month: the sums of
// every kind grouped by employee once, joined to the salary rows (grouped and joined without regard to the
// letter case of the key, so that a bank code spelt in lower case does not split one employee in two). A
// kind the employee has no row of stays empty, and so does a kind with a row that has no amount to pay: an
// empty amount is never shown as 0.00. The result has the list table's columns, by name; a listing that shows
// only the totals leaves out each kind's two shares, which it would sum for nothing.
enum class MasterColumns { All, Totals };

// kinds gathers the payment subquery's WHERE clause, sums its aggregates, and values the outer
// columns that pick those aggregates from p.
std::string masterSelectSql(MasterColumns columns = MasterColumns::All) {
    std::string kinds;
    std::string sums;
    std::string values;
    const auto add = [&](const char* column, const std::string& aggregate) {
        sums += ", " + aggregate + " AS " + column;
        values += std::string(", p.") + column + " AS " + column;
    };
    const std::string empty = emptyAmountCondition(PaymentTable::Transaction);
    for (const PaymentKind& kind : kKinds) {
        const std::string rowTypes = typeCodeCondition({kind.category});
        // Each aggregate wraps its argument in iif(kind's type condition, ..., NULL), so sum and
        // max see only this kind's rows while the subquery reads all kinds at once.
        const std::string of = "iif(" + rowTypes + ", ";
        kinds += (kinds.empty() ? "(" : " OR (") + rowTypes + ")";
        // max is true when any row of the kind has no amount, and then the total is NULL; rows of
        // other kinds give 0 there. Otherwise the total sums amount1 plus amount2, an empty
        // amount2 read as 0: rows 100.00 + 20.00 and 50.00 + NULL give 170.00. An employee with no
        // row of the kind sums only NULLs and gets NULL.
        add(kind.total, "iif(max(" + of + empty + ", 0)), NULL, sum(" + of +
                            "fld_Amount1 + ifnull(fld_Amount2, 0), NULL)))");
        // Loans have no shares, and a Totals listing skips the shares of every kind.
        if (kind.amount1 && columns == MasterColumns::All) {
            add(kind.amount1, "sum(" + of + "fld_Amount1, NULL))");
            add(kind.amount2, "sum(" + of + "fld_Amount2, NULL))");
        }
    }
    // Salary rows are the outer side of the LEFT JOIN, so an employee with no payment rows still
    // appears with every kind empty. Grouping and join both ignore letter case, so keys ending
    // "abc" and "ABC" sum together.
    return std::string(
               "SELECT m.fld_AcType AS fld_AcType, m.fld_AcBank AS fld_AcBank, m.fld_OriAcNo AS "
               "fld_OriAcNo, m.fld_EmpNo AS fld_EmpNo, m.fld_EmpName AS fld_EmpName, m.fld_Amount1 AS "
               "fld_TotSal, m.fld_RecStatus AS fld_RecStatus") +
           values + " FROM tbl_Transaction AS m LEFT JOIN (SELECT " + kMasterKey + " AS fld_Key" + sums +
           " FROM tbl_Transaction WHERE " + kinds +
           " GROUP BY 1 COLLATE NOCASE) AS p ON p.fld_Key = (trim(m.fld_OriAcNo) || trim(m.fld_AcBank)) "
           "COLLATE NOCASE WHERE " +
           typeCodeCondition({Category::Salary}, "m.fld_AcType");
}

// The list table filled in the salary rows' file order.
std::string masterFillSql() {
    std::string columns =
        "fld_AcType, fld_AcBank, fld_OriAcNo, fld_EmpNo, fld_EmpName, fld_TotSal, fld_RecStatus";
    for (const PaymentKind& kind : kKinds)
        for (const char* column : {kind.total, kind.amount1, kind.amount2})
            if (column)
                columns += std::string(", ") + column;
    // Ordered by the salary rows' rowid, so tbl_Master keeps the order in which those rows were
    // stored.
    return "INSERT INTO tbl_Master(" + columns + ") " + masterSelectSql() + " ORDER BY m.rowid";
}

// An empty amount shows as a blank cell, never as 0.00.
std::string amountCell(const std::optional<Money>& amount) {
    return amount ? formatAmount(*amount, kCellFormat) : std::string();
}

ListLine lineFrom(const data::RecordSet& rs, long long rowNo) {
    ListLine line;
    line.rowNo = rowNo;
    line.key = {rs.field("fld_AcType").text(), rs.field("fld_AcBank").text(), rs.field("fld_OriAcNo").text()};
    line.empName = rs.field("fld_EmpName").text();
    line.salary = optionalMoney(rs.field("fld_TotSal"));
    line.epf = optionalMoney(rs.field("fld_TotEPF"));
    line.socso = optionalMoney(rs.field("fld_TotSocso"));
    line.eis = optionalMoney(rs.field("fld_TotEIS"));
    line.tax = optionalMoney(rs.field("fld_TotTax"));
    line.loans = optionalMoney(rs.field("fld_TotLoan"));
    // The cells follow the grid's nine headings in order; the account number goes through
    // displayStoredAcNo with the line's type code.
    line.cells = {formatWhole(line.rowNo, "####0"),
                  line.empName,
                  displayStoredAcNo(line.key.acType, line.key.acNo),
                  amountCell(line.salary),
                  amountCell(line.epf),
                  amountCell(line.socso),
                  amountCell(line.eis),
                  amountCell(line.tax),
                  amountCell(line.loans)};
    return line;
}

// The lines counted and summed per kind; an empty amount counts as nothing.
ListTotals totalsOf(const std::vector<ListLine>& lines) {
    ListTotals totals;
    // Counts every line, including one whose amounts are all empty.
    totals.records = static_cast<long long>(lines.size());
    for (const ListLine& line : lines) {
        totals.salary += line.salary.value_or(Money{});
        totals.epf += line.epf.value_or(Money{});
        totals.socso += line.socso.value_or(Money{});
        totals.eis += line.eis.value_or(Money{});
        totals.tax += line.tax.value_or(Money{});
        totals.loans += line.loans.value_or(Money{});
    }
    return totals;
}

std::array<std::string, 9> subtotalOf(const std::vector<ListLine>& lines) {
    const ListTotals t = totalsOf(lines);
    // Cells 0 and 1 stay blank, and cell 2 carries the label; the loop fills cells 3 to 8 with the
    // six sums in grid order.
    std::array<std::string, 9> cells{"", "", "Subtotal "};
    const Money sums[] = {t.salary, t.epf, t.socso, t.eis, t.tax, t.loans};
    for (std::size_t i = 0; i < std::size(sums); ++i)
        cells[i + 3] = formatAmount(sums[i], kSubtotalFormat);
    return cells;
}

// "%", "_" and the escape character itself stand for themselves in a LIKE pattern.
std::string likeLiteral(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        // Puts '!' before each wildcard and before '!' itself: "5%_!" becomes "5!%!_!!".
        // fillFilter pairs it with ESCAPE '!'.
        if (c == '%' || c == '_' || c == '!')
            escaped += '!';
        escaped += c;
    }
    return escaped;
}

// An account number as typed, its separators (hyphens, blanks) dropped.
std::string digitsOf(std::string_view text) {
    std::string result;
    for (const char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)))
            result += c;
    return result;
}

} // namespace

// Reads only the Totals columns and numbers rows as they arrive, so row numbers are positions in
// name order; nothing is written, and the totals are summed from the lines read.
MonthList readMonthList(const data::ClsSalvora& db) {
    MonthList list;
    // Sorted once and numbered as read: the row numbers are the positions in name order.
    auto rs = db.returnRS("SELECT * FROM (" + masterSelectSql(MasterColumns::Totals) + ") ORDER BY " +
                          orderOf(SortOrder::ByName));
    list.lines.reserve(rs.recordCount());
    for (long long rowNo = 1; !rs.eof(); rs.moveNext(), ++rowNo)
        list.lines.push_back(lineFrom(rs, rowNo));
    list.totals = totalsOf(list.lines);
    return list;
}

std::string totalRecordsText(const ListTotals& totals) {
    return formatWhole(totals.records, "##,##0");
}

std::string totalSalaryText(const ListTotals& totals) {
    return "RM " + formatAmount(totals.salary, kTotalFormat);
}

std::string totalPaymentsText(const ListTotals& totals) {
    return "RM " + formatAmount(totals.payments(), kTotalFormat);
}

void RecordBrowser::rebuildIn(data::Database& db) {
    // Counted first: with no rows the scratch tables are left empty and nothing is filled, which
    // sortBy and opensLine later check through m_transactionRows.
    m_transactionRows = data::RecordSet::load(db, "SELECT count(*) AS totTrans FROM tbl_Transaction")
                            .field("totTrans")
                            .integer();
    for (const char* table : kScratchTables)
        db.execute(std::string("DELETE FROM ") + table);
    if (m_transactionRows == 0)
        return;
    // The fill SQL is built on the first call and reused afterwards.
    static const std::string fill = masterFillSql();
    db.execute(fill);
}

const char* RecordBrowser::shownTable() const {
    // Both search modes read the filter table.
    return m_mode == DisplayMode::All ? "tbl_MasterTxn" : "tbl_MasterFilter";
}

void RecordBrowser::orderLines(data::Database& db) {
    // In the search modes the filter table keeps its own order, so nothing is reordered.
    if (m_mode == DisplayMode::All)
        fillNumbered(db, "tbl_MasterTxn", kLineColumns, "tbl_Master", orderOf(m_sort));
}

void RecordBrowser::fillFilter(data::Database& db) {
    const std::string key = trim(m_searchKey);
    // The stored number loses hyphens and blanks before the prefix match, so the key "1234" finds
    // a stored "12-34 56". A name matches anywhere, with the key's wildcards made literal. Both
    // read tbl_MasterTxn, filter the list as last ordered, and number their matches in their own
    // order.
    if (m_mode == DisplayMode::AcNo)
        fillNumbered(db, "tbl_MasterFilter", kFilterColumns,
                     "tbl_MasterTxn WHERE replace(replace(fld_OriAcNo, '-', ''), ' ', '') LIKE ?",
                     orderOf(SortOrder::ByAcNo), {key + "%"});
    else
        fillNumbered(db, "tbl_MasterFilter", kFilterColumns,
                     "tbl_MasterTxn WHERE fld_EmpName LIKE ? ESCAPE '!'", orderOf(SortOrder::ByName),
                     {"%" + likeLiteral(key) + "%"});
}

void RecordBrowser::readTotals(data::Database& db) {
    // The count and totals always cover the whole month in tbl_MasterTxn, even while a search
    // shows fewer lines; sums over no rows come back NULL and read as 0.
    const auto rs = data::RecordSet::load(
        db,
        "SELECT count(*) AS reccnt, sum(fld_TotSal) AS fld_SumSal, sum(fld_TotEPF) AS fld_SumEPF, "
        "sum(fld_TotSocso) AS fld_SumSocso, sum(fld_TotEIS) AS fld_SumEIS, sum(fld_TotTax) AS fld_SumTax, "
        "sum(fld_TotLoan) AS fld_SumLoan, max(fld_PageNo) AS MaxPage FROM tbl_MasterTxn");
    m_totals = {rs.field("reccnt").integer(),        moneyOrZero(rs.field("fld_SumSal")),
                moneyOrZero(rs.field("fld_SumEPF")), moneyOrZero(rs.field("fld_SumSocso")),
                moneyOrZero(rs.field("fld_SumEIS")), moneyOrZero(rs.field("fld_SumTax")),
                moneyOrZero(rs.field("fld_SumLoan"))};
    m_pageCount = static_cast<int>(integerOrZero(rs.field("MaxPage")));
    // In the search modes the page count is the filter table's, so paging runs over the matches
    // only.
    if (m_mode != DisplayMode::All)
        m_pageCount = static_cast<int>(
            integerOrZero(data::RecordSet::load(db, "SELECT max(fld_PageNo) AS MaxPage FROM tbl_MasterFilter")
                              .field("MaxPage")));
}

void RecordBrowser::locateAndShow(data::Database& db) {
    readTotals(db);
    int page = 0;
    int line = 1;
    if (m_totals.records > 0) {
        const auto current =
            data::RecordSet::load(db, std::string("SELECT fld_RowNo FROM ") + shownTable() +
                                          " WHERE fld_RecStatus = 'A' ORDER BY fld_RowNo LIMIT 1");
        page = 1;
        if (!current.eof()) {
            const long long rowNo = current.field("fld_RowNo").integer();
            page = pageOfRow(rowNo, kListPageSize);
            line = lineOfRow(rowNo, kListPageSize);
        }
    }
    // Remembered so showPage highlights the current record again when the user returns to this
    // page.
    m_refreshPage = page;
    m_selectedLine = line;
    show(db, page, line);
}

void RecordBrowser::refresh() {
    auto db = m_db.getConnection();
    // Only the full list is reordered; a search keeps the filter table as it was filled.
    if (m_mode == DisplayMode::All) {
        data::Transaction transaction(db);
        orderLines(db);
        transaction.commit();
    }
    locateAndShow(db);
}

void RecordBrowser::show(data::Database& db, int page, int highlighted) {
    auto rs = data::RecordSet::load(
        db, std::string("SELECT * FROM ") + shownTable() + " WHERE fld_PageNo = ? ORDER BY fld_RowNo",
        {page});
    ListPage shown;
    for (; !rs.eof(); rs.moveNext())
        shown.lines.push_back(lineFrom(rs, rs.field("fld_RowNo").integer()));
    shown.subtotal = subtotalOf(shown.lines);
    shown.totalRecords = totalRecordsText(m_totals);
    shown.totalSalary = totalSalaryText(m_totals);
    shown.totalPayments = totalPaymentsText(m_totals);
    // An empty page shows "0" and "of 0" with no line highlighted, and leaves the buttons and
    // print as a fresh ListPage has them.
    if (shown.lines.empty()) {
        shown.pageBox = "0";
        shown.totalPagesLabel = "of 0";
        shown.highlighted = 0;
    } else {
        shown.page = page;
        shown.pageCount = m_pageCount;
        shown.highlighted = std::min(highlighted, static_cast<int>(shown.lines.size()));
        shown.buttons = pageButtons(page, m_pageCount);
        shown.printEnabled = true;
        shown.pageBox = std::to_string(page);
        shown.totalPagesLabel = "of " + std::to_string(m_pageCount);
    }
    m_page = std::move(shown);
}

void RecordBrowser::showPage(int page) {
    auto db = m_db.getConnection();
    // Any other page opens on its first line.
    show(db, page, page == m_refreshPage ? m_selectedLine : 1);
}

void RecordBrowser::showAll() {
    m_mode = DisplayMode::All;
    m_sort = SortOrder::ByName;
    m_searchKey.clear();
    auto db = m_db.getConnection();
    // Rebuild and ordering share one transaction, so the list tables change together before
    // anything is read.
    data::Transaction transaction(db);
    rebuildIn(db);
    orderLines(db);
    transaction.commit();
    locateAndShow(db);
}

void RecordBrowser::orderAllByName() {
    m_mode = DisplayMode::All;
    m_sort = SortOrder::ByName;
    auto db = m_db.getConnection();
    data::Transaction transaction(db);
    orderLines(db);
    transaction.commit();
    // Updates the totals and page count for the new order but reads no page, so m_page stays as it
    // was.
    readTotals(db);
}

void RecordBrowser::search(std::string_view text) {
    const std::string typed = trim(text);
    // An empty or blank text shows all employees.
    if (typed.empty()) {
        displayAll();
        return;
    }
    // Only the first character decides: "12-34" searches account numbers with the key "1234".
    const bool acNo = std::isdigit(static_cast<unsigned char>(typed.front())) != 0;
    m_searchKey = acNo ? digitsOf(typed) : upper(typed);
    m_sort = acNo ? SortOrder::ByAcNo : SortOrder::ByName;
    m_mode = acNo ? DisplayMode::AcNo : DisplayMode::Name;
    auto db = m_db.getConnection();
    data::Transaction transaction(db);
    fillFilter(db);
    transaction.commit();
    locateAndShow(db);
}

void RecordBrowser::displayAll() {
    m_sort = SortOrder::ByName;
    m_mode = DisplayMode::All;
    m_searchKey.clear();
    refresh();
}

void RecordBrowser::sortBy(int column) {
    // The column numbers match SortOrder's values: 1 for name, 2 for account number.
    if (m_transactionRows == 0 || (column != 1 && column != 2))
        return;
    m_sort = column == 1 ? SortOrder::ByName : SortOrder::ByAcNo;
    // refresh reorders only in All mode.
    refresh();
}

void RecordBrowser::move(PageMove pageMove) {
    // m_page.page is 0 after an empty page.
    showPage(movedPage(pageMove, m_page.page, m_pageCount));
}

void RecordBrowser::goToPage(std::string_view typed) {
    showPage(typedPage(typed, m_pageCount));
}

RecordKey RecordBrowser::keyOfLine(int line) const {
    // Lines count from 1; 0, a negative line, or one past the page's lines, such as the subtotal,
    // gives the empty key.
    if (line < 1 || line > static_cast<int>(m_page.lines.size()))
        return {};
    return m_page.lines[static_cast<std::size_t>(line - 1)].key;
}

bool RecordBrowser::opensLine(int line) const {
    // Nothing opens while the month has no rows or the line has no key.
    return m_transactionRows > 0 && !keyOfLine(line).empty();
}

RecordKey RecordBrowser::keyBeforeRow(long long rowNo) const {
    // Reads through m_db rather than an action's connection. Row 1 asks for row 0, which no table
    // holds, so the first line has no line before it.
    const auto rs = m_db.returnRS(std::string("SELECT fld_AcType, fld_AcBank, fld_OriAcNo FROM ") +
                                      shownTable() + " WHERE fld_RowNo = ?",
                                  {static_cast<std::int64_t>(rowNo - 1)});
    if (rs.eof())
        return {};
    return {rs.field("fld_AcType").text(), rs.field("fld_AcBank").text(), rs.field("fld_OriAcNo").text()};
}

std::vector<ListLine> RecordBrowser::allLines() const {
    std::vector<ListLine> lines;
    // Always the full table in its last order, whatever the search mode; after showAll or
    // orderAllByName that order is by name.
    auto rs = m_db.returnRS("SELECT * FROM tbl_MasterTxn ORDER BY fld_RowNo");
    lines.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext())
        lines.push_back(lineFrom(rs, rs.field("fld_RowNo").integer()));
    return lines;
}

} // namespace salvora::entry
