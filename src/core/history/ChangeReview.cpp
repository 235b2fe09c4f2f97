#include "history/ChangeReview.h"

#include "rules/Format.h"
#include "rules/Text.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>
#include <tuple>

namespace salvora::history {

namespace {

constexpr const char* kAmountPattern = "#,##0.00";

// One employee as a file pays them. Every line of an employee carries the salary account's bank and
// number, so any of their lines tells where the salary goes.
struct Employee {
    std::string key; // employeeKey
    std::string empNo;
    std::string empName;
    std::string account;
    Money salary;
    std::array<std::optional<std::string>, kCategoryCount> numbers; // statutory numbers by body
};

struct Loan {
    std::string acType;
    std::string account;
    std::string empNo;
    std::string empName;
};

} // namespace

// The employees and loans of a month, each in one sorted list rather than a tree: a month is some ten
// thousand employees and twenty thousand loans, gathered in one pass and then searched.
struct LastFileMonth::Month {
    std::vector<Employee> employees; // by key, once settled
    std::vector<Loan> loans;         // by type code and loan account, once settled
    std::array<Money, kCategoryCount> totals{};
};

namespace {

using Month = LastFileMonth::Month;

bool isUnset(std::string_view number) {
    return number.find_first_not_of('0') == std::string::npos;
}

// An employee is known by the staff number, else the identification number, else the name: the
// account is what is being compared, so it cannot be the key.
std::string employeeKey(const LogLine& line) {
    const auto key = [](char kind, std::string_view value) {
        std::string text(1, kind);
        text += value;
        return text;
    };
    if (const auto empNo = trimmedView(line.empNo); !isUnset(empNo))
        return key('E', empNo);
    if (const auto idNo = trimmedView(line.idNo); !isUnset(idNo))
        return key('I', idNo);
    return key('N', trimmedView(line.empName));
}

void assign(std::optional<std::string>& slot, std::string_view text) {
    if (slot)
        slot->assign(text);
    else
        slot.emplace(text);
}

// Adds one line to the month. A file keeps an employee's lines together, so a line most often adds to
// the employee of the line before; lines of one employee that stand apart are merged when the month is
// settled. The fields are read trimmed in place and an employee's texts are written again into the
// strings they already have.
void addLine(Month& month, const LogLine& line) {
    const auto acType = trimmedView(line.acType);
    const auto category = lineCategory(acType);
    if (!category)
        return;
    month.totals[static_cast<std::size_t>(*category)] += line.amount1 + line.amount2;
    if (*category == Category::Other)
        return;
    if (*category == Category::Loan) {
        month.loans.push_back({std::string(acType), std::string(trimmedView(line.txnAcNo)), trim(line.empNo),
                               trim(line.empName)});
        return;
    }
    auto key = employeeKey(line);
    if (month.employees.empty() || month.employees.back().key != key)
        month.employees.emplace_back().key = std::move(key);
    auto& employee = month.employees.back();
    employee.empNo = trimmedView(line.empNo);
    employee.empName = trimmedView(line.empName);
    employee.account = trimmedView(line.acBank);
    employee.account += ' ';
    employee.account += trimmedView(line.oriAcNo);
    if (*category == Category::Salary)
        employee.salary += line.amount1;
    else
        assign(employee.numbers[static_cast<std::size_t>(*category)], trimmedView(line.txnAcNo));
}

// What a later part of an employee's lines adds to the earlier: its particulars replace theirs, its
// salary adds to theirs, its numbers replace theirs body by body.
void merge(Employee& earlier, Employee&& later) {
    earlier.empNo = std::move(later.empNo);
    earlier.empName = std::move(later.empName);
    earlier.account = std::move(later.account);
    earlier.salary += later.salary;
    for (std::size_t i = 0; i < earlier.numbers.size(); ++i)
        if (later.numbers[i])
            earlier.numbers[i] = std::move(later.numbers[i]);
}

auto loanKey(const Loan& loan) {
    return std::tie(loan.acType, loan.account);
}

// The items' places in the order of their keys; items of one key keep the order they came in. The
// places are sorted rather than the items, which are large to move.
template <typename Item, typename Key>
std::vector<std::size_t> sortedOrder(const std::vector<Item>& items, Key key) {
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::stable_sort(order,
                             [&](std::size_t a, std::size_t b) { return key(items[a]) < key(items[b]); });
    return order;
}

// Sorts the gathered employees and loans. The parts of one employee are merged in line order; of two
// lines of one loan the first is kept.
void settle(Month& month) {
    std::vector<Employee> employees;
    employees.reserve(month.employees.size());
    for (const auto index : sortedOrder(
             month.employees, [](const Employee& e) -> auto& { return e.key; })) {
        auto& employee = month.employees[index];
        if (!employees.empty() && employees.back().key == employee.key)
            merge(employees.back(), std::move(employee));
        else
            employees.push_back(std::move(employee));
    }
    month.employees = std::move(employees);
    std::vector<Loan> loans;
    loans.reserve(month.loans.size());
    for (const auto index : sortedOrder(month.loans, loanKey))
        if (loans.empty() || loanKey(loans.back()) != loanKey(month.loans[index]))
            loans.push_back(std::move(month.loans[index]));
    month.loans = std::move(loans);
}

Month monthOf(const std::vector<LogLine>& lines) {
    Month month;
    for (const auto& line : lines)
        addLine(month, line);
    settle(month);
    return month;
}

const Employee* findEmployee(const Month& month, const std::string& key) {
    const auto found = std::ranges::lower_bound(month.employees, key, {}, &Employee::key);
    return found != month.employees.end() && found->key == key ? &*found : nullptr;
}

bool hasLoan(const Month& month, const Loan& loan) {
    return std::ranges::binary_search(month.loans, loanKey(loan), {}, loanKey);
}

std::string amountText(Money amount) {
    return formatAmount(amount, kAmountPattern);
}

std::string withSalary(const Employee& employee) {
    return employee.account + ", salary " + amountText(employee.salary);
}

// The change in percent with one decimal, rounded towards zero.
std::string percentText(Money before, Money after) {
    const std::int64_t difference = after.sen() - before.sen();
    const std::int64_t tenths = std::llabs(difference) * 1000 / before.sen();
    return std::string(difference < 0 ? "-" : "+") + std::to_string(tenths / 10) + "." +
           std::to_string(tenths % 10) + "%";
}

bool salaryMoved(Money before, Money after, int thresholdPercent) {
    if (before.isZero())
        return !after.isZero();
    return std::llabs(after.sen() - before.sen()) * 100 >
           static_cast<std::int64_t>(thresholdPercent) * before.sen();
}

void compareEmployee(const Employee& then, const Employee& now, int thresholdPercent,
                     std::vector<Change>& changes) {
    if (then.account != now.account)
        changes.push_back(
            {ChangeKind::AccountChanged, now.empNo, now.empName, then.account, now.account, {}});
    if (salaryMoved(then.salary, now.salary, thresholdPercent))
        changes.push_back({ChangeKind::SalaryChanged, now.empNo, now.empName, amountText(then.salary),
                           amountText(now.salary),
                           then.salary.isZero() ? std::string() : percentText(then.salary, now.salary)});
    for (std::size_t i = 0; i < now.numbers.size(); ++i) {
        const auto& before = then.numbers[i];
        const auto& number = now.numbers[i];
        if (number && before && *before != *number)
            changes.push_back({ChangeKind::StatutoryNumberChanged, now.empNo, now.empName, *before, *number,
                               categoryName(static_cast<Category>(i))});
    }
}

void compareEmployees(const Month& then, const Month& now, int thresholdPercent,
                      std::vector<Change>& changes) {
    for (const auto& employee : now.employees) {
        if (const auto* before = findEmployee(then, employee.key))
            compareEmployee(*before, employee, thresholdPercent, changes);
        else
            changes.push_back(
                {ChangeKind::EmployeeNew, employee.empNo, employee.empName, {}, withSalary(employee), {}});
    }
    for (const auto& employee : then.employees)
        if (!findEmployee(now, employee.key))
            changes.push_back(
                {ChangeKind::EmployeeGone, employee.empNo, employee.empName, withSalary(employee), {}, {}});
}

void compareLoans(const Month& then, const Month& now, std::vector<Change>& changes) {
    for (const auto& loan : now.loans)
        if (!hasLoan(then, loan))
            changes.push_back(
                {ChangeKind::LoanNew, loan.empNo, loan.empName, {}, loan.account, "type " + loan.acType});
    for (const auto& loan : then.loans)
        if (!hasLoan(now, loan))
            changes.push_back(
                {ChangeKind::LoanGone, loan.empNo, loan.empName, loan.account, {}, "type " + loan.acType});
}

ChangeReview reviewOf(const Month& then, const Month& current, int thresholdPercent) {
    ChangeReview review;
    compareEmployees(then, current, thresholdPercent, review.changes);
    compareLoans(then, current, review.changes);
    std::stable_sort(review.changes.begin(), review.changes.end(), [](const Change& a, const Change& b) {
        return std::tie(a.kind, a.empName, a.empNo) < std::tie(b.kind, b.empName, b.empNo);
    });
    for (std::size_t i = 0; i < review.totals.size(); ++i)
        review.totals[i] = {then.totals[i], current.totals[i]};
    return review;
}

} // namespace

ChangeReview reviewChanges(const std::vector<LogLine>& last, const std::vector<LogLine>& now,
                           int thresholdPercent) {
    return reviewOf(monthOf(last), monthOf(now), thresholdPercent);
}

LastFileMonth::LastFileMonth() = default;
LastFileMonth::~LastFileMonth() = default;
LastFileMonth::LastFileMonth(LastFileMonth&&) noexcept = default;
LastFileMonth& LastFileMonth::operator=(LastFileMonth&&) noexcept = default;

LastFileMonth gatherLastFile(data::Database& db) {
    LastFileMonth last;
    last.m_entry = lastEntry(db);
    if (!last.m_entry)
        return last;
    last.m_month = std::make_unique<Month>();
    forEachEntryLine(db, last.m_entry->logNo,
                     [&month = *last.m_month](const LogLine& line) { addLine(month, line); });
    settle(*last.m_month);
    return last;
}

PayeeMonth::PayeeMonth(const std::vector<LogLine>& lines)
    : m_month(std::make_unique<Month>(monthOf(lines))) {}
PayeeMonth::~PayeeMonth() = default;
PayeeMonth::PayeeMonth(PayeeMonth&&) noexcept = default;
PayeeMonth& PayeeMonth::operator=(PayeeMonth&&) noexcept = default;

ChangeReview reviewSince(const LastFileMonth& last, const PayeeMonth& now, int thresholdPercent) {
    if (!last.m_entry)
        return {};
    auto review = reviewOf(*last.m_month, *now.m_month, thresholdPercent);
    review.lastFileName = last.m_entry->fileName;
    review.lastCrDate = last.m_entry->crDate;
    return review;
}

ChangeReview reviewSinceLastFile(data::Database& db, const std::vector<LogLine>& now, int thresholdPercent) {
    return reviewSince(gatherLastFile(db), PayeeMonth(now), thresholdPercent);
}

std::string changeCaption(ChangeKind kind) {
    static const std::map<ChangeKind, const char*> kCaptions{
        {ChangeKind::AccountChanged, "BANK ACCOUNT CHANGED"},
        {ChangeKind::EmployeeNew, "New employee"},
        {ChangeKind::EmployeeGone, "Employee gone"},
        {ChangeKind::SalaryChanged, "Salary changed"},
        {ChangeKind::LoanNew, "New loan account"},
        {ChangeKind::LoanGone, "Loan account gone"},
        {ChangeKind::StatutoryNumberChanged, "Statutory number changed"},
    };
    return kCaptions.at(kind);
}

std::string categoryName(Category category) {
    static const std::array<const char*, kCategoryCount> kNames{
        "Salary", "EPF", "SOCSO", "Income tax", "Loans repayment", "EIS", "Other payment"};
    return kNames[static_cast<std::size_t>(category)];
}

std::string changeText(const Change& change) {
    std::string text = changeCaption(change.kind) + ": " + change.empName;
    if (!change.empNo.empty())
        text += " (" + change.empNo + ")";
    if (!change.what.empty())
        text += " " + change.what;
    if (!change.before.empty() && !change.after.empty())
        return text + ": " + change.before + " -> " + change.after;
    return text + ": " + change.before + change.after;
}

std::vector<std::string> reviewText(const ChangeReview& review) {
    std::vector<std::string> lines{std::string(kChangesTitle) + " " + review.lastFileName +
                                   " (crediting date " + review.lastCrDate + "):"};
    for (const auto& change : review.changes)
        lines.push_back(changeText(change));
    for (int i = 0; i < kCategoryCount; ++i) {
        const auto& totals = review.totals[static_cast<std::size_t>(i)];
        if (!totals.then.isZero() || !totals.now.isZero())
            lines.push_back("Total " + categoryName(static_cast<Category>(i)) + ": " +
                            amountText(totals.then) + " then, " + amountText(totals.now) + " now");
    }
    return lines;
}

} // namespace salvora::history
