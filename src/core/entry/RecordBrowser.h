#pragma once

#include "common/Money.h"
#include "data/ClsSalvora.h"
#include "entry/Paging.h"
#include "entry/RecordKey.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace salvora::entry {

inline constexpr int kListPageSize = 10;

enum class DisplayMode { All, Name, AcNo };
// 1: by name, account number, bank. 2: by account number, bank, name.
enum class SortOrder { ByName = 1, ByAcNo = 2 };

// One employee line: its key, the amounts behind it (empty when the employee has no such row) and the
// nine cells of the grid ("No.", "Employee Name", "Account No", "Salary", "EPF", "Socso", "EIS", "IRB",
// "Loans").
struct ListLine {
    long long rowNo = 0;
    RecordKey key;
    std::string empName;
    std::optional<Money> salary, epf, socso, eis, tax, loans;
    std::array<std::string, 9> cells;
};

// The month's counts and totals over all employees.
struct ListTotals {
    long long records = 0;
    Money salary, epf, socso, eis, tax, loans;
    Money payments() const { return epf + socso + tax + loans + eis; }
};

// The whole month in name order with its totals, as the list shows it, read without refilling the list's
// tables: a listing that only prints needs nothing written.
struct MonthList {
    std::vector<ListLine> lines;
    ListTotals totals;
};

MonthList readMonthList(const data::ClsSalvora& db);

// The list's total boxes: records, salary, and the payments of every other kind.
std::string totalRecordsText(const ListTotals& totals);
std::string totalSalaryText(const ListTotals& totals);
std::string totalPaymentsText(const ListTotals& totals);

// The page shown: its lines, the subtotal line, the highlighted line and the controls around it.
struct ListPage {
    std::vector<ListLine> lines;
    std::array<std::string, 9> subtotal;
    int page = 0;
    int pageCount = 0;
    int highlighted = 1; // line on the page, 1 to 10
    PageButtons buttons;
    bool printEnabled = false;
    std::string pageBox;         // txtGoPage
    std::string totalPagesLabel; // lblTotPage: "of " and the number of pages
    std::string totalRecords;    // txtTotRec
    std::string totalSalary;     // txtTotSalary
    std::string totalPayments;   // txtTotDeduct
};

// The record list: rebuilt from the month's rows, searched, sorted and paged by ten. Only the page
// shown is read.
class RecordBrowser {
public:
    explicit RecordBrowser(data::ClsSalvora db) : m_db(std::move(db)) {}

    // Orders or filters the lines, reads the totals and opens the page of the current record
    // (clrFrameData1).
    void refresh();
    // All employees by name, rebuilt, on the current record's page: the list every panel returns to.
    void showAll();
    // "Print": all employees by name again for the salary listing, without a rebuild. The page shown
    // stays on the screen; the next page move or refresh reads the new order.
    void orderAllByName();

    // "Search": a text starting with a digit is an account number (hyphens ignored), anything else part
    // of a name; "%" and "_" are plain characters. An empty text shows all employees.
    void search(std::string_view text);
    // "Display All".
    void displayAll();
    // A click on a heading cell: column 1 sorts by name, column 2 by account number. Nothing while the
    // month has no rows, or on other columns.
    void sortBy(int column);

    void move(PageMove move);
    // Enter in the page box; a page that is not a number is a run-time error and changes nothing.
    void goToPage(std::string_view typed);

    // The key of a line of the page shown (getCurSelAc); empty for the subtotal line or no line.
    RecordKey keyOfLine(int line) const;
    // Whether a double-click on the line opens an employee.
    bool opensLine(int line) const;
    // The employee line before the given row number of the table shown (getNextSelRec); empty when none.
    RecordKey keyBeforeRow(long long rowNo) const;

    const ListPage& page() const { return m_page; }
    const ListTotals& totals() const { return m_totals; }
    DisplayMode mode() const { return m_mode; }
    SortOrder sortOrder() const { return m_sort; }
    const std::string& searchKey() const { return m_searchKey; }
    long long transactionRows() const { return m_transactionRows; }

    // Every line of the list in name order (the batch listing reads it after a rebuild).
    std::vector<ListLine> allLines() const;

private:
    // Each user action writes in one transaction on one connection, then reads the page shown.
    const char* shownTable() const;
    void rebuildIn(data::Database& db);
    void orderLines(data::Database& db);
    void fillFilter(data::Database& db);
    void readTotals(data::Database& db);
    void locateAndShow(data::Database& db);
    void show(data::Database& db, int page, int highlighted);
    void showPage(int page);

    data::ClsSalvora m_db;
    DisplayMode m_mode = DisplayMode::All;
    SortOrder m_sort = SortOrder::ByName;
    std::string m_searchKey;
    long long m_transactionRows = 0;
    ListTotals m_totals;
    int m_pageCount = 0;
    int m_refreshPage = 0; // the page the last refresh opened, and the current record's line on it
    int m_selectedLine = 1;
    ListPage m_page;
};

} // namespace salvora::entry
