#include "data/SchemaUpgrade.h"

#include "data/Database.h"
#include "data/RecordSet.h"
#include "data/Transaction.h"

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

struct UpgradeStep {
    int version;
    void (*apply)(Database&);
};

constexpr std::array kSteps = {
    UpgradeStep{1, addMigrationMark},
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

} // namespace salvora::data
