/*
 * Keeps the state of the data management screen and carries each user action through it. An opened
 * line leads to the update-choice panel, or to the read-only view when entry is not manual. From
 * update-choice the user goes on to the employee or payment panel. m_mode records how the employee
 * was reached: "A" for a new one, "U" for a loaded one, with "E" or "UE" during a forced
 * correction. keepTransData stores form and mode in m_snapshot after each load or save and
 * rvsTransData restores them, so the header, the unsaved-edit test and the payment panel work from
 * stored values. EmployeeStore, RecordBrowser and PaymentPanel do the storage, listing and payment
 * work.
 */
#include "entry/DataMgmt.h"

#include "entry/EntryMessages.h"
#include "entry/RoutineError.h"
#include "import/PayrollUpload.h"
#include "rules/AccountNo.h"
#include "rules/Statutory.h"
#include "rules/Text.h"

namespace salvora::entry {

namespace {

// openView cuts the status description to this many characters, then removes its slashes, so the
// shown text may be shorter.
constexpr std::size_t kStatusLength = 7;

// Gives "" when no tbl_Param row matches both type and code.
std::string paramDescription(const data::ClsSalvora& db, int type, const std::string& code) {
    const auto rs = db.returnRS(
        "SELECT fld_ParamDesc FROM tbl_Param WHERE fld_ParamType = ? AND fld_ParamCode = ?", {type, code});
    return rs.eof() ? std::string() : rs.field("fld_ParamDesc").text();
}

// What the user keys on the employee panel, in the form its leaving rules give it, so that a field
// only passed through does not count as changed.
struct KeyedValues {
    std::string empName, empNo, icType, icNo, country, status, bank, acNo;
    Money salary;

    bool operator==(const KeyedValues&) const = default;
};

// Texts are trimmed and upper-cased and the account cleaned, so " ali " equals "ALI". A blank
// staff number compares as kNoStaffId.
KeyedValues keyedValues(const EmployeeForm& form) {
    const std::string empNo = upper(trim(form.empNo));
    return {upper(trim(form.empName)),
            empNo.empty() ? kNoStaffId : empNo,
            form.icType,
            upper(trim(form.icNo)),
            upper(trim(form.country)),
            form.status,
            upper(trim(form.bank)),
            cleanAcNo(form.acNo),
            form.salary};
}

// "A/B" gives "AB".
std::string withoutSlashes(std::string_view text) {
    std::string result;
    for (const char c : text)
        if (c != '/')
            result += c;
    return result;
}

// The salary account of the read-only view: deposit accounts of the issuing bank in their format.
std::string viewAcNo(const SalaryRow& row, std::string_view txnAcNo) {
    const std::string number = trim(txnAcNo);
    // Only an issuing-bank account of exactly 13 characters after trimming is reformatted; any
    // other is shown trimmed.
    if (upper(trim(row.key.bank)) == kIssuingBank && number.size() == 13)
        return displayStoredAcNo("0", number);
    return number;
}

} // namespace

DataMgmt::DataMgmt(data::ClsSalvora db, EntryContext context, ContributionLimits limits)
    : m_db(db), m_context(context), m_limits(limits), m_store(db), m_list(db), m_payments(db, context) {}

void DataMgmt::load() {
    returnToList();
}

void DataMgmt::show(Panel panel) {
    m_panel = panel;
    // Every panel change clears the overlay flag; only updSalary sets it again, after calling
    // show.
    m_overChoice = false;
}

void DataMgmt::returnToList() {
    m_title = kTitleView;
    m_form = initialForm();
    m_mode.clear();
    m_searchText.clear();
    // Called after the form is reset, so the header shows the blank form.
    copyHeader();
    m_list.showAll();
    show(Panel::List);
    m_navEnabled = true;
    m_viewRecEnabled = false;
    m_addRecEnabled = true;
    m_upDataEnabled = true;
}

void DataMgmt::copyHeader() {
    m_header = {m_form.empName, m_form.icNo, m_form.country};
}

bool DataMgmt::hasUnsavedEdits() const {
    // The baseline is the snapshot, so each keepTransData after a load or save resets it.
    return keyedValues(m_form) != keyedValues(m_snapshot.form);
}

void DataMgmt::keepTransData() {
    m_snapshot = {m_form, m_mode};
}

void DataMgmt::rvsTransData() {
    m_form = m_snapshot.form;
    m_mode = m_snapshot.mode;
    // A restored empty account would otherwise keep the description of an account keyed earlier.
    if (cleanAcNo(m_form.acNo).empty())
        m_form.acDesc.clear();
    copyHeader();
}

RecordKey DataMgmt::formKey() const {
    return {accountKind(m_form.bank, m_form.acNo), upper(trim(m_form.bank)), cleanAcNo(m_form.acNo)};
}

PaymentEmployee DataMgmt::paymentEmployee() const {
    // Payments follow the last stored employee, not unsaved edits in the form.
    const EmployeeForm& employee = m_snapshot.form;
    return {upper(trim(employee.bank)), cleanAcNo(employee.acNo), employee.icType, m_header.country};
}

long long DataMgmt::statutoryRows() const {
    return m_store.chkPayCnt(m_form.bank, cleanAcNo(m_form.acNo));
}

Outcome DataMgmt::addRecord() {
    // Checked before the manual-entry test, so a full file reports kMaxRecords whatever the data
    // source.
    if (m_store.countSalaryRows() > kMaxEmployees)
        return Outcome::fail(msg::kMaxRecords, Icon::Critical);
    if (!m_context.manualEntry()) {
        m_navEnabled = true;
        return Outcome::fail(msg::kManualOnly, Icon::Exclamation);
    }
    m_title = kTitleAdd;
    m_form = initialForm();
    // icTypeChanged falls back to this country, here the blank form's default.
    m_loadedCountry = m_form.country;
    copyHeader();
    show(Panel::Employee);
    m_addRecEnabled = false;
    m_viewRecEnabled = true;
    m_mode = "A";
    m_form.accountLocked = false;
    // Taking the snapshot right after the form is reset makes hasUnsavedEdits false until the user
    // types.
    keepTransData();
    // In field order: Save shown, Update and Delete hidden, Return enabled.
    m_buttons = {true, false, false, true};
    m_navEnabled = false;
    return {true, {}, Icon::Information, field::kEmpName};
}

void DataMgmt::viewRecord() {
    returnToList();
}

Outcome DataMgmt::upData() {
    if (Outcome allowed = payroll::uploadAllowed(m_context.source); !allowed) {
        m_navEnabled = true;
        return allowed;
    }
    m_title = kTitleUpload;
    show(Panel::Upload);
    m_upDataEnabled = false;
    m_viewRecEnabled = true;
    m_addRecEnabled = true;
    m_navEnabled = false;
    return Outcome::pass();
}

void DataMgmt::setDefaultFrame() {
    returnToList();
}

void DataMgmt::search(std::string_view text) {
    m_searchText = std::string(text);
    m_list.search(text);
}

void DataMgmt::displayAll() {
    m_searchText.clear();
    m_list.displayAll();
}

void DataMgmt::assignLoaded(const SalaryRow& row) {
    m_form.empName = row.empName;
    m_form.empNo = row.empNo;
    m_form.icType = row.icInd;
    m_form.icNo = row.idNo;
    m_form.country = row.country;
    m_form.status = row.status;
    m_form.bank = row.key.bank;
    m_form.acNo = row.key.acNo;
    m_form.salary = row.salary;
    const IdTypeRule& rule = idTypeRule(row.icInd);
    m_form.icNoMaxLength = rule.maxLength;
    m_form.countryLocked = rule.malaysian;
    showStoredAccount(m_form, row.key.acType);
    m_loadedCountry = row.country;
    copyHeader();
    m_mode = "U";
}

Outcome DataMgmt::openLine(int line) {
    if (!m_list.opensLine(line))
        return Outcome::pass();
    const RecordKey key = m_list.keyOfLine(line);
    // Lines count from 1. The row number is kept so deleteRecord can find the neighbouring record.
    m_openedRow = m_list.page().lines[static_cast<std::size_t>(line - 1)].rowNo;
    if (!m_context.manualEntry()) {
        openView(key);
        return Outcome::pass();
    }
    const auto row = inRoutine(routine::kGetTransData, [&] { return m_store.openSalaryRow(key); });
    // When no row comes back, the screen stays as it was.
    if (!row)
        return Outcome::pass();
    m_title = kTitleEdit;
    assignLoaded(*row);
    keepTransData();
    show(Panel::UpdateChoice);
    m_navEnabled = false;
    return Outcome::pass();
}

void DataMgmt::openView(const RecordKey& key) {
    const auto row = m_store.find(key);
    if (!row)
        return;
    m_title = kTitleView;
    // Type 5 supplies the status description and type 2 the identification type's, which fill
    // EmployeeView's status and idLabel.
    const std::string status = paramDescription(m_db, 5, row->status);
    m_view = {row->empName,
              row->empNo,
              paramDescription(m_db, 2, row->icInd) + " No : ",
              row->idNo,
              status.empty() ? "-" : withoutSlashes(firstCharacters(status, kStatusLength)),
              row->country,
              viewAcNo(*row, row->txnAcNo),
              row->key.bank,
              row->salary};
    m_payments.open({upper(trim(row->key.bank)), row->key.acNo, row->icInd, row->country},
                    routine::kDispPayView);
    show(Panel::View);
    m_navEnabled = false;
}

Outcome DataMgmt::leaveAcNo() {
    return entry::leaveAcNo(m_form);
}

Outcome DataMgmt::bankChanged() {
    return entry::bankChanged(m_form);
}

void DataMgmt::icTypeChanged() {
    entry::icTypeChanged(m_form, m_loadedCountry);
}

Outcome DataMgmt::saveRecord() {
    const std::string kind = accountKind(m_form.bank, m_form.acNo);
    if (Outcome checked = checkNewEmployee(m_form, kind); !checked)
        return checked;
    // The account is validated again: the value left in the field may be one its check refused.
    const BankAcResult account = ValidBankAcNo(m_form.acNo, m_form.bank);
    if (Outcome valid = bankAcOutcome(account.code); !valid) {
        valid.focusField = field::kAcNo;
        return valid;
    }
    // The key is kind, bank and cleaned account. A "Y" here later spares returnFromEmployee its
    // zero-IC check.
    if (m_store.exists(formKey())) {
        m_duplicate = "Y";
        return Outcome::fail(msg::kDuplicate, Icon::Exclamation, field::kAcNo);
    }
    m_duplicate = "N";
    inRoutine(routine::kSaveRecord,
              [&] { m_store.insert(m_form, kind, account.internal, m_context.coName); });
    m_buttons.returnEnabled = true;
    copyHeader();
    // Keeping and then restoring at once resets the baseline and header, and clears the
    // description of an empty account.
    keepTransData();
    show(Panel::Payments);
    rvsTransData();
    m_payments.open(paymentEmployee(), routine::kDispPayment);
    m_navEnabled = false;
    return {true, msg::kSaved, Icon::Information, {}};
}

Outcome DataMgmt::updateRecord() {
    const std::string kind = accountKind(m_form.bank, m_form.acNo);
    if (Outcome checked = checkUpdatedEmployee(m_form, kind, statutoryRows()); !checked)
        return checked;
    inRoutine(routine::kSaveRecord, [&] { m_store.update(m_form, kind, m_context.coName); });
    m_buttons.returnEnabled = true;
    // "E" is a record added and then put through forced correction; it goes back to the list.
    // Other modes return to update-choice with the new baseline.
    if (m_mode == "E") {
        returnToList();
    } else {
        keepTransData();
        rvsTransData();
        show(Panel::UpdateChoice);
    }
    return {true, msg::kUpdated, Icon::Information, {}};
}

Outcome DataMgmt::deleteRecord(bool confirmed) {
    Outcome outcome{true, msg::kNotDeleted, Icon::Information, {}};
    if (confirmed) {
        // The key before the opened row is read before the removal, while that row still exists,
        // and is passed to remove.
        const RecordKey next =
            inRoutine(routine::kGetNextSelRec, [&] { return m_list.keyBeforeRow(m_openedRow); });
        inRoutine(routine::kSaveRecord, [&] { m_store.remove(formKey(), next); });
        outcome.message = msg::kDeleted;
    }
    returnToList();
    return outcome;
}

Outcome DataMgmt::returnFromEmployee() {
    // An employee with statutory rows may not leave with a zero identity-card number.
    const bool checked = statutoryRows() > 0 && m_duplicate != "Y";
    if (checked && trim(m_form.icNo) == "000000000000")
        return Outcome::fail(msg::kInvalidNewIc, Icon::Critical, field::kIcNo);
    rvsTransData();
    if (m_mode == "A") {
        returnToList();
        return Outcome::pass();
    }
    show(Panel::UpdateChoice);
    if (!checked)
        m_navEnabled = true;
    return Outcome::pass();
}

Outcome DataMgmt::updSalary() {
    show(Panel::Employee);
    m_overChoice = true;
    // A loaded record, including one in correction ("UE"), shows Update and Delete; a new one
    // shows Save.
    const bool existing = m_mode == "U" || m_mode == "UE";
    m_buttons.save = !existing;
    m_buttons.update = existing;
    m_buttons.remove = existing;
    return {true, {}, Icon::Information, field::kEmpName};
}

void DataMgmt::updPayment() {
    m_payments.open(paymentEmployee(), routine::kDispPayment);
    show(Panel::Payments);
    m_navEnabled = false;
}

void DataMgmt::updCancel() {
    returnToList();
}

Outcome DataMgmt::savePayment(const PaymentEntry& entry) {
    return m_payments.save(entry, m_limits);
}

Outcome DataMgmt::deletePayment(bool confirmed) {
    return m_payments.remove(confirmed);
}

void DataMgmt::forcedCorrection(const std::string& mode) {
    // Only Update is shown, with Return and navigation disabled, so the user must correct the
    // record and save it.
    m_buttons = {false, true, false, false};
    m_navEnabled = false;
    rvsTransData();
    m_mode = mode;
    showStoredAccount(m_form, accountKind(m_form.bank, m_form.acNo));
    show(Panel::Employee);
}

Outcome DataMgmt::returnFromPayments() {
    const EmployeeForm& employee = m_snapshot.form;
    const bool statutory = m_store.chkPayCnt(employee.bank, cleanAcNo(employee.acNo)) > 0;
    const bool idZero = isNumeric(m_header.idNo) && idNotGiven(m_header.idNo);
    if (statutory && idZero) {
        // "A" becomes "E" and "U" becomes "UE". updateRecord then sends "E" back to the list, and
        // updSalary treats "UE" as a loaded record.
        forcedCorrection(m_mode == "A" ? "E" : m_mode + "E");
        return {true, {}, Icon::Information, field::kIcNo};
    }
    if (statutory)
        m_buttons.returnEnabled = true;
    if (m_mode == "A") {
        returnToList();
        return Outcome::pass();
    }
    rvsTransData();
    show(Panel::UpdateChoice);
    return Outcome::pass();
}

void DataMgmt::viewReturn() {
    returnToList();
}

} // namespace salvora::entry
