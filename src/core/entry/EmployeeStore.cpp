/*
 * Reads and writes the employee rows of `tbl_Transaction`. An employee is the set of rows sharing
 * `fld_AcBank` and `fld_OriAcNo`; `fld_AcType` and the payment-category condition separate the
 * salary row from statutory and loan rows. `fld_RecStatus` = 'A' marks the current record: every
 * write that moves it first clears the mark from the whole table, then sets it on the affected
 * rows. Writes of several statements run inside a `data::Transaction` that is committed only after
 * the last statement, while single reads go through `returnRS`.
 */
#include "entry/EmployeeStore.h"

#include "data/Transaction.h"
#include "rules/AccountNo.h"
#include "rules/PaymentCategory.h"
#include "rules/Text.h"

namespace salvora::entry {

namespace {

// Clears the mark on every row of the table, not just one employee's rows, so only one record
// stays marked.
constexpr const char* kClearMarks = "UPDATE tbl_Transaction SET fld_RecStatus = ''";
// The pay reference takes at most the first 20 characters of the company name.
constexpr std::size_t kPayRefLength = 20;

// The employee's details as every row of the employee stores them.
struct Details {
    std::string empName;
    std::string empNo;
    std::string icInd;
    std::string idNo;
    std::string status;
    std::string country;
    std::string payRef;
};

// Normalises the form values that are copied to every row of the employee. Example: a blank
// employee number is stored as `kNoStaffId`, and a 25-character company name gives its first 20
// upper-cased characters.
Details detailsOf(const EmployeeForm& form, const std::string& coName) {
    const std::string empNo = upper(trim(form.empNo));
    // Only passport type "2" keeps the typed country; every other type is stored as "MY".
    return {
        upper(trim(form.empName)),
        empNo.empty() ? kNoStaffId : empNo,
        form.icType,
        upper(trim(form.icNo)),
        form.status,
        form.icType == "2" ? upper(trim(form.country)) : "MY",
        firstCharacters(upper(trim(coName)), kPayRefLength),
    };
}

// Keeps a null column distinct from empty text for the optional row fields.
std::optional<std::string> optionalText(const data::Value& value) {
    if (value.isNull())
        return std::nullopt;
    return value.text();
}

SalaryRow salaryRowFrom(const data::RecordSet& rs) {
    SalaryRow row;
    // The key is built from the original account number, `fld_OriAcNo`, in the field order acType,
    // bank, acNo.
    row.key = {rs.field("fld_AcType").text(), rs.field("fld_AcBank").text(), rs.field("fld_OriAcNo").text()};
    row.acNo = rs.field("fld_AcNo").text();
    row.txnAcNo = rs.field("fld_TxnAcNo").text();
    // A blank stored employee number is shown as the placeholder, while a non-blank one is kept
    // with its padding.
    row.empNo = trim(rs.field("fld_EmpNo").text()).empty() ? kNoStaffId : rs.field("fld_EmpNo").text();
    row.empName = rs.field("fld_EmpName").text();
    row.icInd = rs.field("fld_ICInd").text();
    row.idNo = rs.field("fld_IDNo").text();
    row.country = rs.field("fld_CountryCode").text();
    row.status = rs.field("fld_MStatus").text();
    row.wifeCode = rs.field("fld_WifeCode").text();
    row.salary = moneyOrZero(rs.field("fld_Amount1"));
    row.crDate = optionalText(rs.field("fld_CrDate"));
    row.payDesc = optionalText(rs.field("fld_PayDesc"));
    row.payRef = optionalText(rs.field("fld_PayRef"));
    return row;
}

// Clears every mark, then marks all rows matching the key's bank, account and type; the parameters
// follow the placeholder order.
void markCurrent(data::Database& db, const RecordKey& key) {
    db.execute(kClearMarks);
    db.execute("UPDATE tbl_Transaction SET fld_RecStatus = 'A' WHERE fld_AcBank = ? AND fld_OriAcNo = ? AND "
               "fld_AcType = ?",
               {key.bank, key.acNo, key.acType});
}

} // namespace

// Counts rows of the salary category over all employees.
long long EmployeeStore::countSalaryRows() const {
    return m_db
        .returnRS("SELECT count(*) AS recSalCnt FROM tbl_Transaction WHERE " +
                  typeCodeCondition({Category::Salary}))
        .field("recSalCnt")
        .integer();
}

// The bank is upper-cased here but the account number is matched exactly as passed.
long long EmployeeStore::chkPayCnt(const std::string& bank, const std::string& acNo) const {
    return m_db
        .returnRS(
            "SELECT count(*) AS cntPay FROM tbl_Transaction WHERE fld_AcBank = ? AND fld_OriAcNo = ? AND " +
                typeCodeCondition({Category::Epf, Category::Socso, Category::Tax, Category::Eis}),
            {upper(bank), acNo})
        .field("cntPay")
        .integer();
}

// `LIMIT 1` keeps the test cheap; a record set that is not at end-of-file means a match.
bool EmployeeStore::exists(const RecordKey& key) const {
    return !m_db.returnRS("SELECT 1 FROM tbl_Transaction WHERE fld_AcBank = ? AND fld_OriAcNo = ? AND "
                          "fld_AcType = ? LIMIT 1",
                          {key.bank, key.acNo, key.acType})
                .eof();
}

// The query is limited to the salary category, and the first row in key order is returned.
std::optional<SalaryRow> EmployeeStore::openSalaryRow(const RecordKey& key) const {
    auto db = m_db.getConnection();
    data::Transaction transaction(db);
    const auto rs = data::RecordSet::load(
        db,
        std::string("SELECT * FROM tbl_Transaction WHERE fld_AcType = ? AND "
                    "fld_AcBank = ? AND fld_OriAcNo = ? AND ") +
            typeCodeCondition({Category::Salary}) + " ORDER BY fld_AcType, fld_OriAcNo, fld_TxnAcNo",
        {key.acType, key.bank, key.acNo});
    // With no row, the marks are left unchanged and nothing is committed.
    if (rs.eof())
        return std::nullopt;
    // The salary row is read before the marks change, and the new current record is committed
    // before the row is returned.
    markCurrent(db, key);
    transaction.commit();
    return salaryRowFrom(rs);
}

std::optional<SalaryRow> EmployeeStore::find(const RecordKey& key) const {
    // Not limited to the salary category and makes no mark, so any row type of the key can be
    // read.
    const auto rs = m_db.returnRS("SELECT * FROM tbl_Transaction WHERE fld_AcType = ? AND fld_AcBank = ? AND "
                                  "fld_OriAcNo = ? ORDER BY fld_AcType, fld_OriAcNo, fld_TxnAcNo",
                                  {key.acType, key.bank, key.acNo});
    if (rs.eof())
        return std::nullopt;
    return salaryRowFrom(rs);
}

// Any salary type matches; when several exist, the row returned depends on the database's order,
// since the query has none.
std::optional<SalaryRow> EmployeeStore::salaryRowOf(const std::string& bank, const std::string& acNo) const {
    const auto rs = m_db.returnRS(
        std::string("SELECT * FROM tbl_Transaction WHERE fld_AcBank = ? AND fld_OriAcNo = ? AND ") +
            typeCodeCondition({Category::Salary}),
        {upper(bank), acNo});
    if (rs.eof())
        return std::nullopt;
    return salaryRowFrom(rs);
}

void EmployeeStore::insert(const EmployeeForm& form, const std::string& kind, const std::string& internalAcNo,
                           const std::string& coName) const {
    // `fld_OriAcNo` and `fld_TxnAcNo` both get the cleaned number, `fld_AcNo` the trimmed internal
    // form.
    const Details d = detailsOf(form, coName);
    const std::string acNo = cleanAcNo(form.acNo);
    auto db = m_db.getConnection();
    data::Transaction transaction(db);
    // Clears all marks in the same transaction, so the new row, inserted with 'A', is the only
    // current record.
    db.execute(kClearMarks);
    // A new row starts with spouse code '0' and the salary pay description; the 14 bound values
    // follow the column order.
    db.execute("INSERT INTO tbl_Transaction(fld_AcType, fld_AcBank, fld_OriAcNo, fld_AcNo, fld_TxnAcNo, "
               "fld_EmpNo, fld_ICInd, fld_IDNo, fld_MStatus, fld_CountryCode, fld_EmpName, fld_Amount1, "
               "fld_PayDesc, fld_PayRef, fld_RecStatus, fld_WifeCode) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A', '0')",
               {kind, upper(trim(form.bank)), acNo, trim(internalAcNo), acNo, d.empNo, d.icInd, d.idNo,
                d.status, d.country, d.empName, form.salary, kSalaryPayDesc, d.payRef});
    transaction.commit();
}

void EmployeeStore::update(const EmployeeForm& form, const std::string& kind,
                           const std::string& coName) const {
    const Details d = detailsOf(form, coName);
    const std::string bank = upper(trim(form.bank));
    const std::string acNo = cleanAcNo(form.acNo);
    auto db = m_db.getConnection();
    data::Transaction transaction(db);
    // The spouse code stays as the salary row holds it: income-tax rows keep it equal on every row.
    const auto stored = data::RecordSet::load(db,
                                              "SELECT fld_WifeCode FROM tbl_Transaction WHERE fld_AcType = ? "
                                              "AND fld_AcBank = ? AND fld_OriAcNo = ?",
                                              {kind, bank, acNo});
    // With no row of this type the spouse code written is empty.
    const std::string wifeCode = stored.eof() ? std::string() : stored.field("fld_WifeCode").text();
    // After clearing, only the salary row is marked again, by the first UPDATE below.
    db.execute(kClearMarks);
    const std::string details =
        "fld_EmpName = ?, fld_EmpNo = ?, fld_ICInd = ?, fld_IDNo = ?, fld_WifeCode = ?, "
        "fld_MStatus = ?, fld_CountryCode = ?, fld_PayDesc = ?, fld_PayRef = ?";
    // The nine detail values in the order of the `details` placeholders; both UPDATEs reuse them.
    const std::vector<data::Value> values = {d.empName, d.empNo,   d.icInd,        d.idNo,  wifeCode,
                                             d.status,  d.country, kSalaryPayDesc, d.payRef};
    // Salary parameters: the amount first, then the details, then kind, bank and account for the
    // WHERE clause.
    std::vector<data::Value> salary = {form.salary};
    salary.insert(salary.end(), values.begin(), values.end());
    salary.insert(salary.end(), {kind, bank, acNo});
    db.execute("UPDATE tbl_Transaction SET fld_Amount1 = ?, " + details +
                   ", fld_RecStatus = 'A' WHERE fld_AcType = ? AND fld_AcBank = ? AND fld_OriAcNo = ?",
               salary);
    // The other rows bind bank, account and kind in that order, to match `fld_AcType <> ?`.
    std::vector<data::Value> others = values;
    others.insert(others.end(), {bank, acNo, kind});
    // Every non-salary row of the employee gets the same details and spouse code but keeps its
    // amount and mark.
    db.execute("UPDATE tbl_Transaction SET " + details +
                   " WHERE fld_AcBank = ? AND fld_OriAcNo = ? AND fld_AcType <> ?",
               others);
    transaction.commit();
}

// Marks the next record before the delete, all in one transaction, so either both happen or
// neither does.
void EmployeeStore::remove(const RecordKey& employee, const RecordKey& next) const {
    auto db = m_db.getConnection();
    data::Transaction transaction(db);
    // The delete matches only bank and account, so all of the employee's row types are removed.
    markCurrent(db, next);
    db.execute("DELETE FROM tbl_Transaction WHERE fld_AcBank = ? AND fld_OriAcNo = ?",
               {employee.bank, employee.acNo});
    transaction.commit();
}

} // namespace salvora::entry
