#include "history/ChangeReview.h"

#include "rules/Format.h"
#include "rules/Text.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace salvora::history {

using crediting::Category;

namespace {

constexpr const char* kAmountPattern = "#,##0.00";

// One employee as a file pays them. Every line of an employee carries the salary account's bank and
// number, so any of their lines tells where the salary goes.
struct Employee {
    std::string empNo;
    std::string empName;
    std::string account;
    Money salary;
    std::map<Category, std::string> numbers; // statutory numbers by body
};

struct Loan {
    std::string empNo;
    std::string empName;
};

} // namespace

struct LastFileMonth::Month {
    std::map<std::string, Employee> employees;
    std::map<std::pair<std::string, std::string>, Loan> loans; // by type code and loan account
    std::array<Money, crediting::kCategoryCount> totals{};
    // The employee of the line before: a file keeps an employee's lines together, so most lines find
    // their employee here without a search of the map.
    std::string lastKey;
    Employee* last = nullptr;

    Employee& employee(std::string key) {
        if (last == nullptr || key != lastKey) {
            last = &employees[key];
            lastKey = std::move(key);
        }
        return *last;
    }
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

// Adds one line to the month. The fields are read trimmed in place and an employee's texts are written
// again into the strings they already have: a month of seventy thousand lines allocates per employee
// rather than per line.
void addLine(Month& month, const LogLine& line) {
    const auto acType = trimmedView(line.acType);
    const auto category = crediting::lineCategory(acType);
    if (!category)
        return;
    month.totals[static_cast<std::size_t>(*category)] += line.amount1 + line.amount2;
    if (*category == Category::Other)
        return;
    if (*category == Category::Loan) {
        month.loans.try_emplace({std::string(acType), std::string(trimmedView(line.txnAcNo))},
                                Loan{trim(line.empNo), trim(line.empName)});
        return;
    }
    auto& employee = month.employee(employeeKey(line));
    employee.empNo = trimmedView(line.empNo);
    employee.empName = trimmedView(line.empName);
    employee.account = trimmedView(line.acBank);
    employee.account += ' ';
    employee.account += trimmedView(line.oriAcNo);
    if (*category == Category::Salary)
        employee.salary += line.amount1;
    else
        employee.numbers[*category] = trimmedView(line.txnAcNo);
}

Month monthOf(const std::vector<LogLine>& lines) {
    Month month;
    for (const auto& line : lines)
        addLine(month, line);
    return month;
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
    for (const auto& [category, number] : now.numbers) {
        const auto before = then.numbers.find(category);
        if (before != then.numbers.end() && before->second != number)
            changes.push_back({ChangeKind::StatutoryNumberChanged, now.empNo, now.empName, before->second,
                               number, categoryName(category)});
    }
}

void compareEmployees(const Month& then, const Month& now, int thresholdPercent,
                      std::vector<Change>& changes) {
    for (const auto& [key, employee] : now.employees) {
        const auto before = then.employees.find(key);
        if (before == then.employees.end())
            changes.push_back(
                {ChangeKind::EmployeeNew, employee.empNo, employee.empName, {}, withSalary(employee), {}});
        else
            compareEmployee(before->second, employee, thresholdPercent, changes);
    }
    for (const auto& [key, employee] : then.employees)
        if (!now.employees.contains(key))
            changes.push_back(
                {ChangeKind::EmployeeGone, employee.empNo, employee.empName, withSalary(employee), {}, {}});
}

void compareLoans(const Month& then, const Month& now, std::vector<Change>& changes) {
    for (const auto& [key, loan] : now.loans)
        if (!then.loans.contains(key))
            changes.push_back(
                {ChangeKind::LoanNew, loan.empNo, loan.empName, {}, key.second, "type " + key.first});
    for (const auto& [key, loan] : then.loans)
        if (!now.loans.contains(key))
            changes.push_back(
                {ChangeKind::LoanGone, loan.empNo, loan.empName, key.second, {}, "type " + key.first});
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
    return last;
}

ChangeReview reviewSince(const LastFileMonth& last, const std::vector<LogLine>& now, int thresholdPercent) {
    if (!last.m_entry)
        return {};
    auto review = reviewOf(*last.m_month, monthOf(now), thresholdPercent);
    review.lastFileName = last.m_entry->fileName;
    review.lastCrDate = last.m_entry->crDate;
    return review;
}

ChangeReview reviewSinceLastFile(data::Database& db, const std::vector<LogLine>& now, int thresholdPercent) {
    return reviewSince(gatherLastFile(db), now, thresholdPercent);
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
    static const std::array<const char*, crediting::kCategoryCount> kNames{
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
    for (int i = 0; i < crediting::kCategoryCount; ++i) {
        const auto& totals = review.totals[static_cast<std::size_t>(i)];
        if (!totals.then.isZero() || !totals.now.isZero())
            lines.push_back("Total " + categoryName(static_cast<Category>(i)) + ": " +
                            amountText(totals.then) + " then, " + amountText(totals.now) + " now");
    }
    return lines;
}

} // namespace salvora::history
