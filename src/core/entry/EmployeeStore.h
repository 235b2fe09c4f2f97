#pragma once

#include "common/Money.h"
#include "data/ClsSalvora.h"
#include "entry/EmployeeForm.h"
#include "entry/RecordKey.h"

#include <optional>
#include <string>

namespace salvora::entry {

inline constexpr long long kMaxEmployees = 9999;

// An employee's salary row as stored.
struct SalaryRow {
    RecordKey key;
    std::string acNo; // fld_AcNo, the internal form
    std::string txnAcNo;
    std::string empNo;
    std::string empName;
    std::string icInd;
    std::string idNo;
    std::string country;
    std::string status;
    std::string wifeCode;
    Money salary;
    std::optional<std::string> crDate;
    std::optional<std::string> payDesc;
    std::optional<std::string> payRef;
};

// The salary rows, statutory rows and writes of the employee records. Each call opens its own
// connection; writes of several statements are all or nothing.
class EmployeeStore {
public:
    explicit EmployeeStore(data::ClsSalvora db) : m_db(std::move(db)) {}

    long long countSalaryRows() const;
    // The employee's EPF, SOCSO, tax and EIS rows (chkPayCnt).
    long long chkPayCnt(const std::string& bank, const std::string& acNo) const;
    // Whether a salary row of this bank, account and type exists (the duplicate check).
    bool exists(const RecordKey& key) const;

    // The row of a list key, read only.
    std::optional<SalaryRow> find(const RecordKey& key) const;
    // The salary row of a list key; it becomes the current record.
    std::optional<SalaryRow> openSalaryRow(const RecordKey& key) const;
    // The salary row of an employee, whatever its type.
    std::optional<SalaryRow> salaryRowOf(const std::string& bank, const std::string& acNo) const;

    // Adds the employee's salary row as the current record.
    void insert(const EmployeeForm& form, const std::string& kind, const std::string& internalAcNo,
                const std::string& coName) const;
    // Writes the employee's details to the salary row and to all of the employee's other rows.
    void update(const EmployeeForm& form, const std::string& kind, const std::string& coName) const;
    // Deletes every row of the employee and makes `next` the current record.
    void remove(const RecordKey& employee, const RecordKey& next) const;

private:
    data::ClsSalvora m_db;
};

} // namespace salvora::entry
