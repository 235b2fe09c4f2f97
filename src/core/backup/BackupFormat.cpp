#include "backup/BackupFormat.h"

#include "common/Error.h"
#include "data/Database.h"
#include "data/KnownSchema.h"
#include "data/RecordSet.h"
#include "data/Statement.h"
#include "rules/CompanyCode.h"
#include "rules/Text.h"

#include <algorithm>
#include <set>
#include <string>

namespace salvora::backup {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kBytesPerMB = 1048576;
const std::set<std::string> kOldestColumns = {"fld_OldAcNo", "fld_AcNo",    "fld_CrDate",
                                              "fld_EmpNo",   "fld_EmpName", "fld_Salary"};

bool holdsOldestFormat(data::Database& db) {
    std::set<std::string> columns;
    auto names = data::RecordSet::load(db, "SELECT name FROM pragma_table_info('tbl_Salary')");
    for (; !names.eof(); names.moveNext())
        columns.insert(names.field("name").text());
    return std::includes(columns.begin(), columns.end(), kOldestColumns.begin(), kOldestColumns.end());
}

// The oldest format is read, never used: it may carry no code (a trigger or a view) all the same.
BackupCheck oldest(data::Database& db) {
    auto code = data::RecordSet::load(
        db, "SELECT type, name FROM sqlite_master WHERE type IN ('trigger', 'view') ORDER BY name LIMIT 1");
    if (!code.eof())
        return {BackupFormat::NotSalvora,
                "it holds a " + code.field("type").text() + " " + code.field("name").text() +
                    " that Salvora does not make"};
    return {BackupFormat::Oldest, {}};
}

std::uintmax_t mostBytes(data::Database& db) {
    // A backup made before the register has none.
    if (data::RecordSet::load(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'tbl_CreditLogLine'")
            .eof())
        return data::kMostMonthBytes;
    const auto lines =
        static_cast<std::uintmax_t>(data::firstInteger(db, "SELECT count(*) FROM tbl_CreditLogLine"));
    return data::kMostMonthBytes + lines * kMostBytesPerRegisterLine;
}

// The stored company code, trimmed; empty for the initial identity.
std::string companyCode(data::Database& db) {
    auto identity = data::RecordSet::load(db, "SELECT fld_CoCode FROM tbl_Identity ORDER BY rowid LIMIT 1");
    return identity.eof() ? std::string() : trim(identity.field("fld_CoCode").text());
}

BackupCheck current(data::Database& db, std::uintmax_t size) {
    if (const auto problem = data::unknownSchema(db))
        return {BackupFormat::NotSalvora, *problem};
    if (const auto code = companyCode(db); !code.empty() && !isCompanyCode(code))
        return {BackupFormat::NotSalvora, "its company code \"" + code + "\" is not one to four letters and digits"};
    if (size > mostBytes(db))
        return {BackupFormat::NotSalvora, "it is larger (" + std::to_string(size / kBytesPerMB) +
                                              " MB) than any month and its register make a database"};
    return {BackupFormat::Current, {}};
}

} // namespace

BackupCheck checkBackup(const fs::path& file) {
    if (const auto damage = data::fileDamage(file))
        return {BackupFormat::NotSalvora, *damage};
    try {
        data::Database db(file);
        return holdsOldestFormat(db) ? oldest(db) : current(db, fs::file_size(file));
    } catch (const Error& e) {
        return {BackupFormat::NotSalvora, "it is not a readable database (" + e.description() + ")"};
    } catch (const std::exception& e) {
        return {BackupFormat::NotSalvora, "it is not a readable database (" + std::string(e.what()) + ")"};
    }
}

} // namespace salvora::backup
