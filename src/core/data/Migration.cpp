#include "data/Migration.h"

#include "data/ClsSalvora.h"
#include "data/Database.h"
#include "data/FileProtection.h"
#include "data/RecordSet.h"
#include "data/SchemaUpgrade.h"
#include "data/Transaction.h"
#include "platform/DurableFile.h"
#include "platform/PathText.h"
#include "rules/PaymentCategory.h"

#include <array>
#include <cctype>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace salvora::data {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSchema = "previous";

// The identity columns carried over; the company accounts are entered again in the company profile.
constexpr const char* kIdentityColumns =
    "fld_CoCode, fld_CoName, fld_InstDate, fld_License, fld_Version, fld_Pflag, fld_Source, fld_CoEPF, "
    "fld_CoSocso, fld_CoTaxHQ, fld_CoTax, fld_CoPIC, fld_CoTel, fld_StateCode, fld_EPFMode, fld_ActEPF, "
    "fld_ActSocso, fld_ActTax, fld_SocsoMode";

constexpr const char* kTransactionColumns = "fld_AcType, fld_AcBank, fld_OriAcNo, fld_AcNo, fld_TxnAcNo, "
                                            "fld_EmpNo, fld_EmpName, fld_ICInd, fld_IDNo, "
                                            "fld_WifeCode, fld_CountryCode, fld_CrDate, fld_PayDesc, "
                                            "fld_PayRef, fld_RecStatus, fld_Amount1, fld_Amount2";

struct SourceTable {
    const char* table;
    const char* columns;
};

constexpr std::array<SourceTable, 2> kSourceTables = {{
    {"tbl_Identity", kIdentityColumns},
    {"tbl_Transaction", kTransactionColumns},
}};

// "fld_A, fld_B" -> {"fld_a", "fld_b"}: SQLite compares column names without regard to case.
std::set<std::string> columnNames(std::string_view list) {
    std::set<std::string> names;
    std::string name;
    for (const char c : list) {
        if (c == ',') {
            names.insert(name);
            name.clear();
        } else if (c != ' ') {
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    names.insert(name);
    return names;
}

// A version's database under its working name. When both of its names exist the protected file is the one
// its own version would have used, so it is taken, unless it is damaged and the other one is sound; the
// file not taken is set aside under a dated name, never deleted.
fs::path bringToWorkingName(const AppFiles& files, const char* protectedName, const char* workingName) {
    const auto protectedFile = files.file(protectedName);
    const auto workingFile = files.file(workingName);
    if (!fileExists(protectedFile))
        return workingFile;
    if (fileExists(workingFile)) {
        if (!isSoundDatabase(protectedFile) && isSoundDatabase(workingFile)) {
            renameDurably(protectedFile, datedName(protectedFile, "damaged"));
            return workingFile;
        }
        renameDurably(workingFile, datedName(workingFile, "unused"));
    }
    renameDurably(protectedFile, workingFile);
    return workingFile;
}

bool present(const AppFiles& files, const char* protectedName, const char* workingName) {
    return fileExists(files.file(protectedName)) || fileExists(files.file(workingName));
}

// Both versions' databases are brought under their working names; the previous version's wins over the
// older one, which stays.
std::optional<fs::path> findSource(const AppFiles& files) {
    std::optional<fs::path> source;
    for (const auto& [protectedName, workingName] :
         {std::pair{kOlderProtectedFileName, kOlderWorkingFileName},
          std::pair{kPreviousProtectedFileName, kPreviousWorkingFileName}})
        if (present(files, protectedName, workingName))
            source = bringToWorkingName(files, protectedName, workingName);
    return source;
}

bool migrationDone(const AppFiles& files) {
    return !ClsSalvora(files).returnRS("SELECT 1 AS done FROM tbl_MigrationDone LIMIT 1").eof();
}

Error notPreviousDatabase(const fs::path& source, const std::string& why, long number = 0) {
    return Error(number,
                 source.filename().string() + " is not a database of the previous version (" + why + ")",
                 "Salvora");
}

void attachSource(Database& db, const fs::path& source) {
    try {
        db.execute("ATTACH DATABASE ? AS previous", {utf8Path(source)});
    } catch (const Error& e) {
        throw notPreviousDatabase(source, e.description(), e.number());
    }
}

// The source must hold both tables with every column the copy reads.
void checkShape(Database& db, const fs::path& source) {
    for (const auto& table : kSourceTables) {
        std::set<std::string> present;
        try {
            auto columns = RecordSet::load(db, "SELECT lower(name) AS name FROM pragma_table_info(?, ?)",
                                           {table.table, kSchema});
            for (; !columns.eof(); columns.moveNext())
                present.insert(columns.field("name").text());
        } catch (const Error& e) {
            throw notPreviousDatabase(source, e.description(), e.number());
        }
        if (present.empty())
            throw notPreviousDatabase(source, std::string("no table ") + table.table);
        for (const auto& column : columnNames(table.columns))
            if (!present.contains(column))
                throw notPreviousDatabase(source, std::string(table.table) + " has no column " + column);
    }
}

void copyData(Database& db, const fs::path& source, const std::string& strRelDate) {
    Transaction transaction(db);
    db.execute("DELETE FROM tbl_Identity");
    db.execute(std::string("INSERT INTO tbl_Identity (") + kIdentityColumns + ") SELECT " + kIdentityColumns +
               " FROM " + kSchema + ".tbl_Identity");
    db.execute("UPDATE tbl_Identity SET fld_InstDate = ?, fld_SVVersion = ?", {strRelDate, "042"});
    db.execute("UPDATE tbl_Password SET fld_EffDate = ?", {strRelDate});
    db.execute("DELETE FROM tbl_Transaction");
    // The previous version had no marital status: it takes the old spouse code. Its rows arrive as they
    // were, an empty amount too: the crediting names such a row until its amount is entered.
    dropAmountGuards(db);
    db.execute(std::string("INSERT INTO tbl_Transaction (") + kTransactionColumns + ", fld_MStatus) SELECT " +
               kTransactionColumns + ", fld_WifeCode FROM " + kSchema + ".tbl_Transaction ORDER BY rowid");
    addAmountGuards(db);
    // Income-tax numbers are kept as 14 digits with leading zeros.
    db.execute("UPDATE tbl_Transaction SET fld_TxnAcNo = substr('00000000000000' || trim(fld_TxnAcNo), -14) "
               "WHERE " +
               typeCodeCondition({Category::Tax}) +
               " AND length(trim(fld_TxnAcNo)) BETWEEN 1 AND 13 AND trim(fld_TxnAcNo) NOT GLOB '*[^0-9]*'");
    db.execute("INSERT INTO tbl_MigrationDone (fld_SourceFile, fld_DoneDate) VALUES (?, ?)",
               {source.filename().string(), strRelDate});
    transaction.commit();
}

// The copy is committed: the source goes, or when it cannot be deleted it is renamed aside; the mark in
// the current database keeps it from being copied in again either way.
void retireSource(const fs::path& source) {
    try {
        removeFileDurably(source);
    } catch (const Error&) {
        try {
            renameDurably(source, datedName(source, "migrated"));
        } catch (const Error&) {
            // The mark alone keeps the source from being copied in again.
        }
    }
}

void migrate(const AppFiles& files, const fs::path& source, const std::string& strRelDate) {
    {
        // A connection of its own: whatever happens, the previous file is detached when it closes.
        Database db(files.working());
        attachSource(db, source);
        checkShape(db, source);
        copyData(db, source, strRelDate);
        db.execute("DETACH DATABASE previous");
    }
    retireSource(source);
}

} // namespace

void getSV3Identity(const AppFiles& files, const std::string& strRelDate) {
    if (!present(files, kPreviousProtectedFileName, kPreviousWorkingFileName) &&
        !present(files, kOlderProtectedFileName, kOlderWorkingFileName))
        return;
    if (migrationDone(files))
        return;
    if (const auto source = findSource(files); source && fileExists(*source))
        migrate(files, *source, strRelDate);
}

} // namespace salvora::data
