#pragma once

#include "common/Dialogs.h"
#include "common/Money.h"

#include <string>
#include <string_view>

namespace salvora::entry {

inline constexpr const char* kNoStaffId = "0000000000";
inline constexpr const char* kSalaryPayDesc = "SALARY PAYMENT";

// The values and field settings of the employee panel, as the screen shows them.
struct EmployeeForm {
    std::string empName;
    std::string empNo = kNoStaffId;
    std::string icType = "0";
    std::string icNo = "000000000000";
    std::string country = "MY";
    std::string status = "0";
    std::string bank = "ORVB";
    std::string acNo; // as shown, separators included
    std::string acDesc;
    Money salary;

    int icNoMaxLength = 12;
    bool countryLocked = true;
    int acNoMaxLength = 16;
    bool accountLocked = false; // the account number and the bank list

    bool operator==(const EmployeeForm&) const = default;
};

// The panel's defaults (getInitFormData).
EmployeeForm initialForm();

// The salary row's type code: "0" a deposit account at the issuing bank, "2" its prepaid card (16
// digits), "1" an account at another bank.
std::string accountKind(std::string_view bank, std::string_view acNo);

// What an identification type asks of its number while typing.
struct IdTypeRule {
    std::string_view icType;
    int maxLength;
    bool digitsOnly; // NumKeysOnly, else AlphaNumKeysOnly
    bool malaysian;  // the country is "MY" and locked
};
const IdTypeRule& idTypeRule(std::string_view icType);

// Leaving a field.
void leaveEmpName(EmployeeForm& form);
void leaveEmpNo(EmployeeForm& form);
void leaveIcNo(EmployeeForm& form);

// A new identification type: its length limit and the country rule. A passport holder's country
// starts from the loaded record's country.
void icTypeChanged(EmployeeForm& form, std::string_view loadedCountry);

// A stored salary account number in its type's display format; a number of an unexpected length is
// shown as stored.
std::string displayStoredAcNo(std::string_view acType, std::string_view acNo);

// Shows a stored account number with its kind's format, limit and description, and locks the
// account and the bank while a number is present.
void showStoredAccount(EmployeeForm& form, std::string_view acType);

// The account number's length limit on entering the field: 16 at the issuing bank, 17 elsewhere.
int acNoEntryLimit(std::string_view bank);

// Leaving the account number: validates it, formats it and names its kind; on success the focus goes
// to the salary.
Outcome leaveAcNo(EmployeeForm& form);

// A change of the bank list; nothing while the account number is locked.
Outcome bankChanged(EmployeeForm& form);

// "Save Record" of a new employee, the checks up to the duplicate check. Zero identification numbers
// are rewritten in the form.
Outcome checkNewEmployee(EmployeeForm& form, std::string_view kind);

// "Update Record": the checks of an existing employee with `statutoryRows` EPF, SOCSO, tax or EIS rows.
Outcome checkUpdatedEmployee(EmployeeForm& form, std::string_view kind, long long statutoryRows);

} // namespace salvora::entry
