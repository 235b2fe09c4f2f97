/*
 * Classifies a file offered for restore by comparing its table and column names with two expected
 * layouts. One is the oldest format's fixed tbl_Salary columns; the other is the current schema,
 * built once by running the schema script in an in-memory database. The file must first pass
 * SQLite's quick_check. The oldest layout is tested before the current one, and only the listed
 * tables and columns must be present, so extra ones are allowed.
 */
#include "backup/BackupFormat.h"

#include "data/Database.h"
#include "data/RecordSet.h"
#include "data/Schema.h"

#include <map>
#include <set>
#include <string>

namespace salvora::backup {

namespace fs = std::filesystem;

namespace {

using Tables = std::map<std::string, std::set<std::string>>;

const Tables kOldestFormat = {
    {"tbl_Salary", {"fld_OldAcNo", "fld_AcNo", "fld_CrDate", "fld_EmpNo", "fld_EmpName", "fld_Salary"}},
};

// Table and column names exactly as the file spells them.
Tables tablesOf(data::Database& db) {
    Tables tables;
    auto names = data::RecordSet::load(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
    for (; !names.eof(); names.moveNext()) {
        const std::string table = names.field("name").text();
        auto columns = data::RecordSet::load(db, "SELECT name FROM pragma_table_info(?)", {table});
        for (; !columns.eof(); columns.moveNext())
            tables[table].insert(columns.field("name").text());
    }
    return tables;
}

const Tables& currentFormat() {
    // Built on first use and kept for the whole process.
    static const Tables tables = [] {
        data::Database schema(":memory:", data::Database::OpenMode::Create);
        schema.executeScript(data::schemaSql());
        return tablesOf(schema);
    }();
    return tables;
}

bool holds(const Tables& file, const Tables& format) {
    for (const auto& [table, columns] : format) {
        const auto found = file.find(table);
        if (found == file.end())
            return false;
        for (const auto& column : columns)
            if (!found->second.contains(column))
                return false;
    }
    return true;
}

bool passesQuickCheck(data::Database& db) {
    auto result = data::RecordSet::load(db, "PRAGMA quick_check");
    // A sound file gives a single "ok" row; any other answer, including several error rows, fails.
    return result.recordCount() == 1 && result.field("quick_check").text() == "ok";
}

} // namespace

BackupFormat backupFormat(const fs::path& file) {
    try {
        data::Database db(file);
        if (!passesQuickCheck(db))
            return BackupFormat::NotSalvora;
        const Tables tables = tablesOf(db);
        // A file holding both layouts counts as Oldest, because this test comes first.
        if (holds(tables, kOldestFormat))
            return BackupFormat::Oldest;
        if (holds(tables, currentFormat()))
            return BackupFormat::Current;
        return BackupFormat::NotSalvora;
    } catch (const std::exception&) {
        return BackupFormat::NotSalvora;
    }
}

} // namespace salvora::backup
