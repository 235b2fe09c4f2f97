/*
 * Converts an oldest-format backup into the current database. The salary rows are read from the
 * backup's tbl_Salary in row order. Inside one transaction on the target, tbl_Transaction is
 * emptied and refilled with one row per salary, with fixed values for the columns the old format
 * lacks. The company name from the target's identity row, trimmed and cut, becomes the payment
 * reference of every row.
 */
#include "backup/OldestFormat.h"

#include "data/ClsSalvora.h"
#include "data/Transaction.h"
#include "rules/Text.h"

#include <string>

namespace salvora::backup {

namespace {

constexpr std::size_t kPayRefLength = 20;
constexpr const char* kNoEmpNo = "0000000000";

constexpr const char* kInsertSalary =
    "INSERT INTO tbl_Transaction(fld_AcType, fld_AcBank, fld_OriAcNo, fld_AcNo, fld_CrDate, fld_TxnAcNo, "
    "fld_EmpNo, fld_EmpName, fld_ICInd, fld_IDNo, fld_CountryCode, fld_WifeCode, fld_Amount1, fld_PayDesc, "
    "fld_PayRef) values ('0', 'ORVB', ?, ?, ?, ?, ?, ?, '0', '000000000000', 'MY', '0', ?, 'SALARY PAYMENT', "
    "?)";

// The first n characters (not bytes) of a UTF-8 text.
std::string firstCharacters(const std::string& text, std::size_t n) {
    std::size_t end = 0;
    // Characters are counted by skipping UTF-8 continuation bytes (10xxxxxx): for "Café Co" and n
    // = 4, the cut falls after both bytes of "é", giving "Café".
    for (std::size_t count = 0; end < text.size() && count < n; ++count) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
    }
    return text.substr(0, end);
}

// The company name as the session holds it (the identity row's, trimmed), cut for the payment
// reference.
std::string payRef(data::Database& db) {
    auto identity = data::RecordSet::load(db, "SELECT fld_CoName FROM tbl_Identity LIMIT 1");
    // Without an identity row the reference is empty.
    return identity.eof() ? std::string()
                          : firstCharacters(trim(identity.field("fld_CoName").text()), kPayRefLength);
}

std::string empNo(const data::Value& value) {
    // A blank employee number becomes ten zeros; any other value is kept untrimmed.
    return trim(value.text()).empty() ? kNoEmpNo : value.text();
}

} // namespace

void insertRecords(const std::filesystem::path& database, const std::filesystem::path& oldestBackup) {
    auto salaries =
        data::ClsSalvora(oldestBackup)
            .returnRS("SELECT fld_OldAcNo, fld_AcNo, fld_CrDate, fld_EmpNo, fld_EmpName, fld_Salary "
                      "FROM tbl_Salary ORDER BY rowid");
    auto db = data::ClsSalvora(database).getConnection();
    // The delete and all inserts run inside one transaction, committed only after the last row.
    data::Transaction transaction(db);
    // The reference is read from the target before its rows are replaced.
    const std::string reference = payRef(db);
    db.execute("DELETE FROM tbl_Transaction");
    for (; !salaries.eof(); salaries.moveNext()) {
        const std::string oldAcNo = salaries.field("fld_OldAcNo").text();
        // The old account number fills both fld_OriAcNo and fld_TxnAcNo.
        db.execute(kInsertSalary,
                   {oldAcNo, salaries.field("fld_AcNo").text(), salaries.field("fld_CrDate").text(), oldAcNo,
                    empNo(salaries.field("fld_EmpNo")), salaries.field("fld_EmpName").text(),
                    salaries.field("fld_Salary").money(), reference});
    }
    transaction.commit();
}

} // namespace salvora::backup
