#pragma once

#include "common/Money.h"
#include "history/CreditLog.h"
#include "rules/PaymentCategory.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace salvora::history {

// What changed between the last registered file and the month about to be written, for the approver.

// The kinds of change, in the order the review lists them: a changed bank account is the highest risk
// and comes first.
enum class ChangeKind {
    AccountChanged,
    EmployeeNew,
    EmployeeGone,
    SalaryChanged,
    LoanNew,
    LoanGone,
    StatutoryNumberChanged,
};

struct Change {
    ChangeKind kind;
    std::string empNo;
    std::string empName;
    std::string before; // empty for something new
    std::string after;  // empty for something gone
    std::string what;   // for a salary, its change in percent; for a number, which body
};

// Both amounts of one category, in the last file and now.
struct CategoryTotals {
    Money then;
    Money now;
};

struct ChangeReview {
    std::string lastFileName; // the registered file compared with
    std::string lastCrDate;
    std::vector<Change> changes; // in the order of ChangeKind, then by employee name
    std::array<CategoryTotals, kCategoryCount> totals{};

    // Nothing to review: no earlier file, or no change.
    bool empty() const { return changes.empty(); }
    bool accountChanged() const {
        return !changes.empty() && changes.front().kind == ChangeKind::AccountChanged;
    }
};

// Compares the lines about to be written with the last file's lines. A salary counts as changed when it
// moved by more than thresholdPercent up or down (from nothing to something always counts).
ChangeReview reviewChanges(const std::vector<LogLine>& last, const std::vector<LogLine>& now,
                           int thresholdPercent);

// The review against the newest registered file; empty when there is none or nothing changed.
ChangeReview reviewSinceLastFile(data::Database& db, const std::vector<LogLine>& now, int thresholdPercent);

class PayeeMonth;

// The same in steps, so that the registered file's month can be gathered while the month about to be
// written is still being staged, and that month while the registered file's is still being read.
class LastFileMonth {
public:
    LastFileMonth();
    ~LastFileMonth();
    LastFileMonth(LastFileMonth&&) noexcept;
    LastFileMonth& operator=(LastFileMonth&&) noexcept;

    struct Month;

private:
    friend LastFileMonth gatherLastFile(data::Database& db);
    friend ChangeReview reviewSince(const LastFileMonth& last, const PayeeMonth& now, int thresholdPercent);

    std::optional<LogEntry> m_entry;
    std::unique_ptr<Month> m_month;
};

// The month about to be written, gathered for the review.
class PayeeMonth {
public:
    explicit PayeeMonth(const std::vector<LogLine>& lines);
    ~PayeeMonth();
    PayeeMonth(PayeeMonth&&) noexcept;
    PayeeMonth& operator=(PayeeMonth&&) noexcept;

private:
    friend ChangeReview reviewSince(const LastFileMonth& last, const PayeeMonth& now, int thresholdPercent);

    std::unique_ptr<LastFileMonth::Month> m_month;
};

// The newest registered file and its month; nothing when there is none.
LastFileMonth gatherLastFile(data::Database& db);
ChangeReview reviewSince(const LastFileMonth& last, const PayeeMonth& now, int thresholdPercent);

// The caption of the review and of its report.
inline constexpr const char* kChangesTitle = "Changes since the last crediting file";

// What a change says on the review: its kind in words.
std::string changeCaption(ChangeKind kind);
// One line of text for a change, and the review as lines: its heading, each change, the totals.
std::string changeText(const Change& change);
std::vector<std::string> reviewText(const ChangeReview& review);

// The category names of the totals, in Category order.
std::string categoryName(Category category);

} // namespace salvora::history
