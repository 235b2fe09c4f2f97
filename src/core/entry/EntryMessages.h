/*
 * Fixed user-facing message texts, and the names of the controls that a refusal gives the focus
 * back to. The checks in `EmployeeForm.cpp` pass these names as the focus field of an `Outcome`,
 * so a name here must match its control on the screen.
 */
#pragma once

namespace salvora::entry::msg {

// Employee salary records.
inline constexpr const char* kMaxRecords = "You have exceed maximum records of 9999!";
// Matches the manual-entry source "0" that `EntryContext::manualEntry` tests.
inline constexpr const char* kManualOnly =
    "This option is only available for System Type 1: Manual Data Entry.";
inline constexpr const char* kIncompleteAdd =
    "Incomplete record! Please ensure that 'Name' and 'Bank Account No.' fields are not left blank.";
// Returned by `checkUpdatedEmployee` for a blank name.
inline constexpr const char* kIncompleteUpdate =
    "Incomplete Record! Please ensure that 'Name' and 'Bank Account No.' fields are not left blank";
inline constexpr const char* kIncompleteId =
    "Incomplete record! Please ensure that 'Identification No' field is not left blank.";
// `kNewIdRules` picks one of these three by type: "0" new IC, "1" old IC, "2" passport.
inline constexpr const char* kInvalidNewIc = "Invalid New IC No.!";
inline constexpr const char* kInvalidOldIc = "Invalid Old IC No.!";
inline constexpr const char* kInvalidPassport = "Invalid Passport No.!";
// Shown for kind "1" when the identification number is not given, both on save and on update.
inline constexpr const char* kIdMandatoryGiro = "Identification No. is mandatory for Interbank GIRO Account!";
// The update check uses this one message for every invalid type, in place of the three per-type
// messages used on save.
inline constexpr const char* kInvalidIdUpdate = "Invalid Identification No!";
inline constexpr const char* kInvalidCountry = "Invalid Country Code!";
// Wording for the duplicate check, which `EmployeeStore::exists` answers by bank, account and
// type.
inline constexpr const char* kDuplicate =
    "Duplicate record! Please ensure that there is no duplication in bank account number.";
inline constexpr const char* kAskDeleteRecord = "Are you sure you want to delete this record?";
inline constexpr const char* kAskDiscardChanges =
    "The changes to this record have not been saved. Are you sure you want to return without saving?";
inline constexpr const char* kNotDeleted = "Record not deleted!";
// Success messages for save, update and delete.
inline constexpr const char* kSaved = "Record successfully saved!";
inline constexpr const char* kUpdated = "Record successfully updated!";
inline constexpr const char* kDeleted = "Record successfully deleted!";

// Payment records.
inline constexpr const char* kInvalidEpf = "Invalid EPF No!";
inline constexpr const char* kEmployerMandatory = "Employer Contribution amount is mandatory!";
inline constexpr const char* kContributionLimit =
    "The total contribution amount exceeded the allowable limit";
// The SOCSO and EIS texts also cover a blank column.
inline constexpr const char* kInvalidSocso = "Invalid SOCSO No/Column cannot be left blank";
inline constexpr const char* kInvalidEis = "Invalid EIS No/Column cannot be left blank";
inline constexpr const char* kBlankEis = "Invalid EIS No/Column cannot be blank";
inline constexpr const char* kEisForeign = "EIS contribution is NOT APPLICABLE for foreign employees";
inline constexpr const char* kInvalidTax = "Invalid Income Tax No!";
inline constexpr const char* kTaxLimit = "The total Tax Deduction amount exceeded the allowable limit";
inline constexpr const char* kInvalidLoan = "Invalid Loan Account No.!";
inline constexpr const char* kIncompletePayment =
    "Incomplete record! Please ensure that Payment Account No. fields is not left blank.";
inline constexpr const char* kAskDeletePayment = "Are you sure you want to delete this payment record?";

} // namespace salvora::entry::msg

namespace salvora::entry::field {

// The controls a refusal gives the focus back to.
inline constexpr const char* kEmpName = "txtEmpName";
// Focus for a blank or invalid account, and the target `bankChanged` sets for another bank.
inline constexpr const char* kAcNo = "txtAcNo";
// Every identification refusal returns the focus here through `refuseId`.
inline constexpr const char* kIcNo = "txtICNo";
// The country control, the target of `refuseCountry`.
inline constexpr const char* kCountry = "dcCountry";
// Controls named for the payment-record messages above.
inline constexpr const char* kPayAcNo = "txtPayAcNo";
inline constexpr const char* kAmount1 = "txtAmount1";
inline constexpr const char* kAmount2 = "txtAmount2";

} // namespace salvora::entry::field
