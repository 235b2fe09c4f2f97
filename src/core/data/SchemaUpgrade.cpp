#include "data/SchemaUpgrade.h"

#include "data/Database.h"
#include "data/RecordSet.h"
#include "data/Transaction.h"
#include "rules/PaidAmount.h"

#include <array>
#include <string>

namespace salvora::data {

namespace {

// Version 1: the current database records that a previous version's database was taken over, so that a
// source left in place is never copied in a second time.
void addMigrationMark(Database& db) {
    db.executeScript("CREATE TABLE IF NOT EXISTS tbl_MigrationDone ("
                     "fld_SourceFile TEXT NOT NULL, fld_DoneDate TEXT NOT NULL)");
}

// Version 2: the register of crediting files (tbl_CreditLog, one row per file, and its payee lines).
// A database migrated from a previous version starts with an empty register.
void addCreditLog(Database& db) {
    db.executeScript(R"sql(
CREATE TABLE IF NOT EXISTS tbl_CreditLog (
    fld_LogNo INTEGER PRIMARY KEY AUTOINCREMENT,
    fld_WriteTime TEXT NOT NULL,
    fld_FileName TEXT NOT NULL,
    fld_CrDate TEXT NOT NULL,
    fld_Categories TEXT NOT NULL,
    fld_Months TEXT NOT NULL,
    fld_RecCount INTEGER NOT NULL,
    fld_TotalAmount INTEGER NOT NULL,
    fld_HashTotal INTEGER NOT NULL,
    fld_FileSha256 TEXT NOT NULL,
    fld_LinesSha256 TEXT NOT NULL,
    fld_Digest TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS idx_CreditLog_CrDate ON tbl_CreditLog (fld_CrDate);
CREATE INDEX IF NOT EXISTS idx_CreditLog_Lines ON tbl_CreditLog (fld_LinesSha256);
CREATE TABLE IF NOT EXISTS tbl_CreditLogLine (
    fld_LogNo INTEGER NOT NULL,
    fld_LineNo INTEGER NOT NULL,
    fld_AcType TEXT,
    fld_AcBank TEXT,
    fld_OriAcNo TEXT,
    fld_TxnAcNo TEXT,
    fld_EmpNo TEXT,
    fld_EmpName TEXT,
    fld_IDNo TEXT,
    fld_Amount1 INTEGER NOT NULL,
    fld_Amount2 INTEGER NOT NULL,
    fld_CrDate TEXT,
    PRIMARY KEY (fld_LogNo, fld_LineNo)
);
)sql");
}

// The message of a refused write; the screens and the upload check amounts before they write, so it
// is met only by a write that bypasses them.
constexpr const char* kNoAmount = "A payment row cannot be saved without its amount";

struct GuardedTable {
    const char* table;
    PaymentTable kind;
};

constexpr std::array kGuardedTables = {
    GuardedTable{"tbl_Transaction", PaymentTable::Transaction},
    GuardedTable{"tbl_TransactionOth", PaymentTable::Other},
};

std::string guardSql(const GuardedTable& guarded, const std::string& event, const char* suffix) {
    return std::string("CREATE TRIGGER IF NOT EXISTS ") + guarded.table + "_Amount" + suffix + " BEFORE " +
           event + " ON " + guarded.table + " WHEN " + emptyAmountCondition(guarded.kind, "NEW.") +
           " BEGIN SELECT RAISE(ABORT, '" + kNoAmount + "'); END;";
}

struct UpgradeStep {
    int version;
    void (*apply)(Database&);
};

constexpr std::array kSteps = {
    UpgradeStep{1, addMigrationMark},
    UpgradeStep{2, addCreditLog},
    // A payment row written without the amount it would be paid is refused by the database itself. Rows
    // already without one stay as they are, so that the crediting names them instead of a made-up amount
    // being paid.
    UpgradeStep{3, addAmountGuards},
};

} // namespace

int latestSchemaVersion() {
    return kSteps.back().version;
}

int schemaVersion(Database& db) {
    auto row = RecordSet::load(db, "PRAGMA user_version");
    return static_cast<int>(row.field("user_version").integer());
}

void upgradeSchema(Database& db) {
    for (const auto& step : kSteps) {
        if (step.version <= schemaVersion(db))
            continue;
        Transaction transaction(db);
        step.apply(db);
        // PRAGMA takes no bound value; the version is a constant of the list above.
        db.executeScript("PRAGMA user_version = " + std::to_string(step.version));
        transaction.commit();
    }
}

void upgradeSchema(const std::filesystem::path& databaseFile) {
    Database db(databaseFile);
    upgradeSchema(db);
}

void addAmountGuards(Database& db) {
    for (const auto& guarded : kGuardedTables) {
        // A database that holds only part of the schema (the register alone) has nothing to guard.
        if (RecordSet::load(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?",
                            {guarded.table})
                .eof())
            continue;
        const char* amounts =
            guarded.kind == PaymentTable::Other ? "fld_Amount1" : "fld_Amount1, fld_Amount2";
        db.executeScript(guardSql(guarded, "INSERT", "Insert") +
                         guardSql(guarded, std::string("UPDATE OF fld_AcType, ") + amounts, "Update"));
    }
}

void dropAmountGuards(Database& db) {
    for (const auto& guarded : kGuardedTables)
        db.executeScript(std::string("DROP TRIGGER IF EXISTS ") + guarded.table + "_AmountInsert; " +
                         "DROP TRIGGER IF EXISTS " + guarded.table + "_AmountUpdate;");
}

} // namespace salvora::data
