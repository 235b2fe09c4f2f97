#pragma once

#include "common/Dialogs.h"
#include "common/Money.h"
#include "data/ClsSalvora.h"
#include "entry/EntryContext.h"
#include "entry/Paging.h"
#include "entry/RoutineError.h"
#include "rules/Limits.h"

#include <array>
#include <string>
#include <vector>

namespace salvora::entry {

inline constexpr int kPaymentPageSize = 5;

// The employee whose payment rows the panel shows, with the values its rules read.
struct PaymentEmployee {
    std::string bank;
    std::string acNo; // digits
    std::string icType;
    std::string country;
};

// What the entry area holds: the type shown ("999" for loans), the stored type of a loaded row, the
// number as shown and the two amounts.
struct PaymentEntry {
    std::string payType = "3";
    std::string acType = "3";
    std::string number;
    Money amount1;
    Money amount2;

    bool operator==(const PaymentEntry&) const = default;
};

// One line of the payment grid: the six cells ("No.", "Account No", "Amount 1", "Amount 2", "Remarks",
// the hidden type) and the values behind them.
struct PaymentLine {
    long long rowNo = 0;
    std::string acType;
    std::string number; // as shown: income-tax numbers with the spouse code in brackets
    Money amount1;
    Money amount2;
    std::array<std::string, 6> cells;
};

struct PaymentPage {
    std::vector<PaymentLine> lines;
    long long rowCount = 0;
    int pageCount = 0;
    int page = 0;
    PageButtons buttons;
    std::string pageBox;         // txtGoPayPage: the page, "0" without rows
    std::string totalPagesLabel; // "of " and the number of pages
};

// The checks of "Save Record" on the payment panel. On success `acType` is the type to store (the
// loan category for loans).
Outcome checkPayment(const PaymentEntry& entry, const PaymentEmployee& employee,
                     const ContributionLimits& limits, std::string& acType);

// The stored account number of a payment line: upper case, "-", "(" and ")" removed; the first 14 of
// the 15 padded digits for income tax.
std::string storedPayNumber(std::string_view acType, std::string_view number);

// The employee's payment rows in pages of five, the entry area and the writes of the panel.
class PaymentPanel {
public:
    PaymentPanel(data::ClsSalvora db, EntryContext context)
        : m_db(std::move(db)), m_context(std::move(context)) {}

    // Rebuilds the display table for the employee and shows page 1 (getPaymentTable, then the page
    // display routine named by `displayPrefix`: the payment panel's or the read-only view's).
    void open(const PaymentEmployee& employee, const char* displayPrefix);
    void move(PageMove move);
    // Enter in the page box; a page that is not a number is a run-time error and changes nothing.
    void goToPage(std::string_view typed);
    // A click on a line of the page (1-based) loads it into the entry area.
    void click(int line);

    // "Save Record": replaces the employee's row of the type (loans: of the category and loan account).
    Outcome save(const PaymentEntry& entry, const ContributionLimits& limits);
    // "Delete Record" after the question: the row loaded from the grid, whatever the entry area now
    // shows. Success is reported only for a row deleted.
    Outcome remove(bool confirmed);

    const PaymentPage& page() const { return m_page; }
    const PaymentEntry& loaded() const { return m_loaded; }
    const PaymentEmployee& employee() const { return m_employee; }
    bool hasRows() const { return m_page.rowCount > 0; }

private:
    // A write and the rebuild of the display table share one transaction.
    void rebuild(data::Database& db);
    void fillDisplayTable(data::Database& db);
    void show(data::Database& db, int page);
    void readPage(data::Database& db, int page);
    void showPage(int page);
    void writeRow(data::Database& db, const PaymentEntry& entry, const std::string& acType);
    // False when no such row was there.
    bool deleteRow(data::Database& db, const PaymentEntry& row);

    data::ClsSalvora m_db;
    EntryContext m_context;
    PaymentEmployee m_employee;
    PaymentPage m_page;
    PaymentEntry m_loaded;
    const char* m_displayPrefix = routine::kDispPayment;
};

} // namespace salvora::entry
