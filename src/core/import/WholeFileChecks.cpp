#include "import/WholeFileChecks.h"

#include "rules/PaymentCategory.h"
#include "rules/Statutory.h"
#include "rules/Text.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

namespace salvora::payroll {

namespace {

constexpr long long kMaxEmployees = 9999;

Outcome warn(std::string text) {
    return Outcome::fail(std::move(text), Icon::Exclamation);
}

// What a row pays, by its type code; a row never lacks one, as the load gives every row its type.
Category categoryOf(const LoadedRow& row) {
    return lineCategory(row.acType).value_or(Category::Other);
}

bool isSalary(const LoadedRow& row) {
    return categoryOf(row) == Category::Salary;
}

// A payment of an employee, checked against the salary row: statutory contributions and loans.
bool isPayment(Category category) {
    return category != Category::Salary && category != Category::Other;
}

std::vector<const LoadedRow*> salaryRows(const LoadedRows& rows) {
    std::vector<const LoadedRow*> salaries;
    for (const LoadedRow& row : rows)
        if (isSalary(row))
            salaries.push_back(&row);
    return salaries;
}

// The key that brings an employee's rows together: bank and account with their ASCII letters in one
// case, as the database matches them, the bank's length first so that no two pairs run together.
std::string employeeKey(const LoadedRow& row) {
    return std::to_string(row.acBank.size()) + ':' + upper(row.acBank) + upper(row.oriAcNo);
}

// Bank, then account, as the database orders them; rows that tie keep their order in the file.
bool byEmployee(const LoadedRow& a, const LoadedRow& b) {
    if (const int bank = compareNoCase(a.acBank, b.acBank); bank != 0)
        return bank < 0;
    return compareNoCase(a.oriAcNo, b.oriAcNo) < 0;
}

// Every salary row after the first of its account.
bool checkDuplicateSalary(std::vector<const LoadedRow*> salaries, const RowProblem& problem) {
    std::stable_sort(salaries.begin(), salaries.end(),
                     [](const LoadedRow* a, const LoadedRow* b) { return byEmployee(*a, *b); });
    std::optional<std::string> previous;
    for (const LoadedRow* row : salaries) {
        std::string key = trim(row->acBank) + trim(row->oriAcNo);
        if (key == previous && !problem(warn("Duplicate Salary Account No.: " + key), row))
            return false;
        previous = std::move(key);
    }
    return true;
}

// Dates given for some salary rows only: every row that differs from the file's first salary row.
bool checkCreditingDatesGiven(const std::vector<const LoadedRow*>& salaries, const RowProblem& problem) {
    std::optional<bool> firstBlank;
    for (const LoadedRow* row : salaries) {
        const bool blank = trimmedView(row->crDate).empty();
        if (!firstBlank)
            firstBlank = blank;
        else if (blank != *firstBlank && !problem(warn("Inconsistent Crediting Date!"), row))
            return false;
    }
    return true;
}

// Characters 4 and 5 of a "DD/MM/YYYY" date; a short text gives what it has.
std::string monthOf(const std::string& date) {
    return date.size() > 3 ? date.substr(3, 2) : std::string();
}

// The earliest and the latest date are compared by month, the year is not; when they differ, every
// row outside the month of the earliest date is named.
bool checkSameMonth(const std::vector<const LoadedRow*>& salaries, const RowProblem& problem) {
    if (salaries.empty())
        return true;
    std::string earliest = Fmt_Date(salaries.front()->crDate);
    std::string latest = earliest;
    for (const LoadedRow* row : salaries) {
        std::string date = Fmt_Date(row->crDate);
        if (date < earliest)
            earliest = date;
        else if (date > latest)
            latest = std::move(date);
    }
    // The month of a "YYYYMMDD" date: characters 5 and 6.
    const auto month = [](const std::string& yyyymmdd) {
        return yyyymmdd.size() > 4 ? yyyymmdd.substr(4, 2) : std::string();
    };
    const std::string earliestMonth = month(earliest);
    if (earliestMonth == month(latest))
        return true;
    for (const LoadedRow* row : salaries)
        if (monthOf(row->crDate) != earliestMonth &&
            !problem(warn("Crediting Date must be within same month!"), row))
            return false;
    return true;
}

// One payment row with its employee's salary row (none when there is none).
struct PaymentRow {
    const LoadedRow* payment;
    const LoadedRow* salary;
};

// The payment rows in the order of the checks, each with every salary row of its employee: by bank and
// account, then type and payee, rows that tie in the order of the file. The loan account number is part
// of the order, so that two rows of the same loan account always meet. An employee's rows are gathered
// first, so that only the employees are sorted among themselves.
std::vector<PaymentRow> paymentRows(const LoadedRows& rows) {
    std::unordered_map<std::string, std::vector<const LoadedRow*>> salaries;
    for (const LoadedRow* row : salaryRows(rows))
        salaries[employeeKey(*row)].push_back(row);
    std::unordered_map<std::string, std::size_t> groupOf;
    std::vector<std::vector<PaymentRow>> groups;
    for (const LoadedRow& row : rows) {
        if (!isPayment(categoryOf(row)))
            continue;
        std::string key = employeeKey(row);
        const auto found = salaries.find(key);
        const auto [group, added] = groupOf.try_emplace(std::move(key), groups.size());
        if (added)
            groups.emplace_back();
        std::vector<PaymentRow>& payments = groups[group->second];
        if (found == salaries.end()) {
            payments.push_back({&row, nullptr});
            continue;
        }
        for (const LoadedRow* salary : found->second)
            payments.push_back({&row, salary});
    }
    std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
        return byEmployee(*a.front().payment, *b.front().payment);
    });
    std::vector<PaymentRow> ordered;
    for (std::vector<PaymentRow>& payments : groups) {
        std::stable_sort(payments.begin(), payments.end(), [](const PaymentRow& a, const PaymentRow& b) {
            if (const int type = compareNoCase(a.payment->acType, b.payment->acType); type != 0)
                return type < 0;
            return compareNoCase(a.payment->txnAcNo, b.payment->txnAcNo) < 0;
        });
        ordered.insert(ordered.end(), payments.begin(), payments.end());
    }
    return ordered;
}

Outcome checkStatutoryParticulars(const LoadedRow& payment, const LoadedRow& salary, const std::string& bank,
                                  const std::string& account) {
    const std::string idType = trim(salary.icInd);
    for (const std::string* value :
         {&salary.empNo, &salary.icInd, &salary.idNo, &salary.countryCode, &salary.wifeCode})
        if (trimmedView(*value).empty())
            return warn("Mandatory fields are required in Statutory Record. Refer to User Guide!");
    if (categoryOf(payment) == Category::Eis && idType == "2")
        return warn("EIS contribution is NOT APPLICABLE for foreign employees :" + bank + " " + account);
    return Outcome::pass();
}

// The SOCSO or EIS number of a completed row against its identification type.
Outcome statutoryNumberCheck(Category category, const std::string& idType, const std::string& payee,
                             const std::string& employee) {
    if (category == Category::Socso) {
        if (checkSocsoNo(payee, idType, NumberForm::PayrollFile) == NumberCheck::Invalid)
            return Outcome::fail("Invalid SOCSO No/Column cannot be left blank : " + employee);
        return Outcome::pass();
    }
    switch (checkEisNo(payee, idType, "", NumberForm::PayrollFile)) {
    case NumberCheck::Invalid:
        return Outcome::fail("Invalid EIS No/Column cannot be left blank : " + employee);
    case NumberCheck::NotApplicable:
        return Outcome::fail("EIS contribution is NOT APPLICABLE for foreign employees : " + employee);
    default:
        return Outcome::pass();
    }
}

// What every row of an employee takes from the salary row, blank values given their defaults.
struct Particulars {
    std::string name;
    std::string staffId;
    std::string idType;
    std::string idNo;
    std::string mStatus;
    std::string country;
    std::string crDate;
    std::string spouseCode;
};

std::string orDefault(const std::string& value, const char* fallback) {
    std::string trimmed = trim(value);
    return trimmed.empty() ? fallback : trimmed;
}

Particulars particularsOf(const LoadedRow& salary, const LoadedRow* tax) {
    return {salary.empName,
            orDefault(salary.empNo, "0000000000"),
            orDefault(salary.icInd, "0"),
            orDefault(salary.idNo, "000000000000"),
            orDefault(salary.mStatus, "0"),
            orDefault(salary.countryCode, "MY"),
            salary.crDate,
            tax ? tax->wifeCode : "0"};
}

} // namespace

bool checkSalaryRows(const LoadedRows& rows, const RowProblem& problem) {
    const std::vector<const LoadedRow*> salaries = salaryRows(rows);
    if (!checkDuplicateSalary(salaries, problem))
        return false;
    bool consistent = true;
    const RowProblem counted = [&](const Outcome& found, const LoadedRow* row) {
        consistent = false;
        return problem(found, row);
    };
    if (!checkCreditingDatesGiven(salaries, counted))
        return false;
    // With dates missing on some rows the months cannot be compared.
    return !consistent || checkSameMonth(salaries, problem);
}

bool checkPaymentRows(const LoadedRows& rows, const RowProblem& problem) {
    std::string previousStatutory;
    std::map<std::string, std::string> previousLoan;
    for (const PaymentRow& row : paymentRows(rows)) {
        const LoadedRow& payment = *row.payment;
        const bool statutory = isStatutory(categoryOf(payment));
        const auto found = [&](const Outcome& outcome) { return problem(outcome, &payment); };
        const std::string bank = upper(trim(payment.acBank));
        const std::string account = trim(payment.oriAcNo);
        const std::string employee = bank + account;
        if (statutory) {
            std::string key = employee + "|" + payment.acType;
            if (key == previousStatutory && !found(warn("Duplicate Statutory Account No. for " + employee)))
                return false;
            previousStatutory = std::move(key);
        } else {
            const std::string payee = trim(payment.txnAcNo);
            std::string key = employee + "|" + payee;
            if (previousLoan[payment.acType] == key &&
                !found(warn("Duplicate Loan Account No.: " + employee + " - " + payee)))
                return false;
            previousLoan[payment.acType] = std::move(key);
        }
        if (!row.salary) {
            if (!found(warn("Salary record is required!")))
                return false;
            continue;
        }
        if (statutory)
            if (const Outcome outcome = checkStatutoryParticulars(payment, *row.salary, bank, account);
                !outcome && !found(outcome))
                return false;
    }
    return true;
}

bool checkEmployeeCount(const LoadedRows& rows, const RowProblem& problem) {
    const auto employees = std::count_if(rows.begin(), rows.end(), isSalary);
    if (employees > kMaxEmployees)
        return problem(Outcome::fail("You have exceed maximum records of 9999!", Icon::Critical), nullptr);
    return true;
}

// The checks have made sure that every row has its employee's salary row and that an employee has at
// most one tax row, whose spouse code as loaded is kept. The particulars are all taken before the
// first row changes, the salary rows' own among them.
void completeRows(LoadedRows& rows) {
    std::unordered_map<std::string, const LoadedRow*> taxRows;
    for (const LoadedRow& row : rows)
        if (categoryOf(row) == Category::Tax)
            taxRows.try_emplace(employeeKey(row), &row);
    std::unordered_map<std::string, Particulars> employees;
    for (const LoadedRow* salary : salaryRows(rows)) {
        std::string key = employeeKey(*salary);
        const auto tax = taxRows.find(key);
        employees.try_emplace(std::move(key),
                              particularsOf(*salary, tax == taxRows.end() ? nullptr : tax->second));
    }
    for (LoadedRow& row : rows) {
        const auto found = employees.find(employeeKey(row));
        if (found == employees.end())
            continue;
        const Particulars& p = found->second;
        row.empName = p.name;
        row.empNo = p.staffId;
        row.icInd = p.idType;
        row.idNo = p.idNo;
        row.mStatus = p.mStatus;
        row.countryCode = p.country;
        row.crDate = p.crDate;
        row.wifeCode = p.spouseCode;
    }
}

bool ChkSOCSO(const LoadedRows& rows, const RowProblem& problem) {
    for (const LoadedRow& row : rows) {
        const Category category = categoryOf(row);
        if (category != Category::Socso && category != Category::Eis)
            continue;
        const Outcome outcome = statutoryNumberCheck(category, upper(trim(row.icInd)), trim(row.txnAcNo),
                                                     trim(row.acBank) + " " + trim(row.oriAcNo));
        if (!outcome && !problem(outcome, &row))
            return false;
    }
    return true;
}

} // namespace salvora::payroll
