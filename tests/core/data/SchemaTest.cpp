#include "DataTestSupport.h"
#include "common/Error.h"
#include "data/ClsSalvora.h"
#include "data/Database.h"
#include "data/RecordSet.h"
#include "data/SchemaUpgrade.h"

#include <map>
#include <vector>

using namespace salvora::data;
using salvora::data::test::TempFolder;

namespace {

// Every table with its columns in order. A leading "*" marks the autonumber (or a key column), "#" an INTEGER
// column (amounts in sen, numbers); every other column is TEXT.
const std::map<std::string, std::vector<std::string>> kTables = {
    {"tbl_Identity",
     {"fld_CoCode",  "fld_CoName",   "fld_CoAcNo",    "fld_OriCoAcNo", "fld_Source",  "fld_License",
      "fld_Version", "fld_InstDate", "fld_SVVersion", "fld_CoEPF",     "fld_CoSocso", "fld_CoTaxHQ",
      "fld_CoTax",   "fld_CoPIC",    "fld_CoTel",     "fld_StateCode", "fld_ActEPF",  "fld_ActSocso",
      "fld_ActTax",  "fld_EPFMode",  "fld_SocsoMode", "fld_ProcTime",  "fld_Pflag"}},
    {"tbl_Password", {"fld_EffDate", "fld_LogPw", "fld_OldPw"}},
    {"tbl_SetPassword", {"fld_SetPW"}},
    {"tbl_Param", {"#fld_ParamType", "fld_ParamCode", "fld_ParamDesc"}},
    {"tbl_MigrationDone", {"fld_SourceFile", "fld_DoneDate"}},
    {"tbl_Transaction",
     {"fld_AcType", "fld_AcBank", "fld_OriAcNo", "fld_AcNo", "fld_TxnAcNo", "fld_EmpNo", "fld_EmpName",
      "fld_ICInd", "fld_IDNo", "fld_CountryCode", "fld_MStatus", "fld_WifeCode", "#fld_Amount1",
      "#fld_Amount2", "fld_CrDate", "fld_PayDesc", "fld_PayRef", "fld_RecStatus"}},
    {"tbl_TransactionOth", {"*fld_AcNo", "fld_AcType", "fld_TxnAcNo", "#fld_Amount1", "fld_PayDesc"}},
    {"tbl_Encrypt",
     {"fld_AcType", "fld_AcBank", "fld_OriAcNo", "fld_AcNo", "fld_TxnAcNo", "fld_EmpNo", "fld_EmpName",
      "fld_ICInd", "fld_IDNo", "fld_WifeCode", "fld_CountryCode", "#fld_Amount1", "#fld_Amount2",
      "fld_CrDate", "fld_PayDesc", "fld_PayRef"}},
    {"tbl_EncRpt",
     {"*fld_RecNo", "fld_AcType", "fld_AcBank", "fld_OriAcNo", "fld_TxnAcNo", "fld_EmpNo", "fld_EmpName",
      "#fld_Amount1", "#fld_Amount2", "fld_CrDate", "fld_IDNo", "fld_WifeCode", "fld_CountryCode",
      "fld_StsDesc"}},
    {"tbl_Master", {"fld_AcType",  "fld_AcBank",  "fld_OriAcNo", "fld_EmpNo",    "fld_EmpName",
                    "#fld_TotSal", "#fld_TotEPF", "#fld_EPF1",   "#fld_EPF2",    "#fld_TotSocso",
                    "#fld_Socso1", "#fld_Socso2", "#fld_TotEIS", "#fld_EIS1",    "#fld_EIS2",
                    "#fld_TotTax", "#fld_Tax1",   "#fld_Tax2",   "#fld_TotLoan", "fld_RecStatus"}},
    {"tbl_MasterTemp", {"fld_OriAcNo", "#fld_TotAmount", "#fld_Amount1", "#fld_Amount2"}},
    {"tbl_MasterTxn",
     {"*fld_RowNo",  "#fld_PageNo", "fld_AcType",   "fld_AcBank",   "fld_OriAcNo", "fld_EmpNo",
      "fld_EmpName", "#fld_TotSal", "#fld_TotEPF",  "#fld_EPF1",    "#fld_EPF2",   "#fld_TotSocso",
      "#fld_Socso1", "#fld_Socso2", "#fld_TotEIS",  "#fld_EIS1",    "#fld_EIS2",   "#fld_TotTax",
      "#fld_Tax1",   "#fld_Tax2",   "#fld_TotLoan", "fld_RecStatus"}},
    {"tbl_MasterFilter",
     {"*fld_RowNo", "#fld_PageNo", "fld_AcType", "fld_AcBank", "fld_OriAcNo", "fld_EmpName", "#fld_TotSal",
      "#fld_TotEPF", "#fld_TotSocso", "#fld_TotTax", "#fld_TotLoan", "#fld_TotEIS", "fld_RecStatus"}},
    {"tbl_PaymentTxn",
     {"*fld_RowNo", "#fld_PageNo", "fld_AcType", "fld_AcBank", "fld_OriAcNo", "fld_TxnAcNo", "#fld_Amount1",
      "#fld_Amount2", "fld_WifeCode"}},
    {"tbl_RptLoan",
     {"*fld_RowNo", "fld_AcType", "fld_TxnAcNo", "fld_EmpNo", "fld_EmpName", "#fld_TotLoan", "fld_LoanDesc"}},
    {"tbl_RptOth", {"*fld_RowNo", "fld_AcNo", "fld_AcType", "fld_TxnAcNo", "#fld_Amount1", "fld_PayDesc"}},
    {"tbl_CreditLog",
     {"*fld_LogNo", "fld_WriteTime", "fld_FileName", "fld_CrDate", "fld_Categories", "fld_Months",
      "#fld_RecCount", "#fld_TotalAmount", "#fld_HashTotal", "fld_FileSha256", "fld_LinesSha256",
      "fld_Digest"}},
    {"tbl_CreditLogLine",
     {"*fld_LogNo", "*fld_LineNo", "fld_AcType", "fld_AcBank", "fld_OriAcNo", "fld_TxnAcNo", "fld_EmpNo",
      "fld_EmpName", "fld_IDNo", "#fld_Amount1", "#fld_Amount2", "fld_CrDate"}},
};

// The same notation read back from the database.
std::vector<std::string> columnsOf(const ClsSalvora& db, const std::string& table) {
    std::vector<std::string> columns;
    // The table name is bound as a parameter, and ORDER BY cid gives declaration order, matching
    // the order of the vectors in kTables.
    auto set = db.returnRS("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid", {table});
    for (; !set.eof(); set.moveNext()) {
        const auto type = set.field("type").text();
        // A key column is marked "*" whatever its type, so both key columns of tbl_CreditLogLine,
        // with pk 1 and 2, read "*".
        const std::string mark = set.field("pk").integer() ? "*" : type == "INTEGER" ? "#" : "";
        // Any other declared type fails the check, but the column is still listed.
        EXPECT_TRUE(type == "TEXT" || type == "INTEGER") << table << " " << type;
        columns.push_back(mark + set.field("name").text());
    }
    return columns;
}

} // namespace

TEST(Schema, EveryTableWithItsColumnsAndNothingElse) {
    TempFolder folder;
    salvora::data::test::createWorkingDatabase(folder);
    const ClsSalvora db(folder.files());

    std::vector<std::string> tables;
    // ESCAPE '!' makes the underscore literal; unescaped it would match any character. The tbl_
    // prefix also leaves out SQLite's own tables, such as sqlite_sequence, which AUTOINCREMENT
    // creates.
    auto set =
        db.returnRS("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'tbl!_%' ESCAPE '!' "
                    "ORDER BY name");
    for (; !set.eof(); set.moveNext())
        tables.push_back(set.field("name").text());
    // std::map iterates keys in byte order, the same order SQLite's default BINARY collation gives
    // ORDER BY name, so the two lists compare directly.
    std::vector<std::string> expected;
    for (const auto& [name, columns] : kTables)
        expected.push_back(name);
    EXPECT_EQ(tables, expected);

    // A missing, extra, retyped or moved column fails its table's comparison.
    for (const auto& [name, columns] : kTables)
        EXPECT_EQ(columnsOf(db, name), columns) << name;
}

TEST(Schema, AutonumbersAreAutoincrementSoNumbersAreNeverReused) {
    TempFolder folder;
    salvora::data::test::createWorkingDatabase(folder);
    const ClsSalvora db(folder.files());
    db.runSQL("INSERT INTO tbl_TransactionOth (fld_AcType, fld_Amount1) VALUES ('B', 1), ('C', 1)");
    db.runSQL("DELETE FROM tbl_TransactionOth WHERE fld_AcNo = 2");
    // Without AUTOINCREMENT SQLite would give this row max(rowid)+1, which is 2 after the delete;
    // with it the number is 3.
    db.runSQL("INSERT INTO tbl_TransactionOth (fld_AcType, fld_Amount1) VALUES ('D', 1)");
    auto set = db.returnRS("SELECT fld_AcNo FROM tbl_TransactionOth WHERE fld_AcType = 'D'");
    EXPECT_EQ(set.field("fld_AcNo").integer(), 3);
}

// A file made before versions were kept is brought up to date when opened, once, and keeps its data.
TEST(Schema, AnOlderFileIsUpgradedOnceAndKeepsItsData) {
    TempFolder folder;
    salvora::data::test::createWorkingDatabase(folder);
    Database db(folder.files().working());
    EXPECT_EQ(schemaVersion(db), latestSchemaVersion());
    // Dropping tbl_MigrationDone and setting user_version to 0 makes the file look like one made
    // before versions were kept.
    db.executeScript("DROP TABLE tbl_MigrationDone; PRAGMA user_version = 0");
    // With the guards gone, a row without amounts can be inserted.
    dropAmountGuards(db);
    db.execute("INSERT INTO tbl_Transaction (fld_EmpName) VALUES ('KEPT')");
    ASSERT_EQ(schemaVersion(db), 0);
    upgradeSchema(db);
    EXPECT_EQ(schemaVersion(db), latestSchemaVersion());
    // This insert works only because the upgrade recreated tbl_MigrationDone.
    db.execute("INSERT INTO tbl_MigrationDone (fld_SourceFile, fld_DoneDate) VALUES ('DBSalv4.accdb', '')");
    // A second upgrade at the latest version leaves the table and its one row as they are.
    upgradeSchema(db);
    EXPECT_EQ(RecordSet::load(db, "SELECT count(*) AS n FROM tbl_MigrationDone").field("n").integer(), 1);
    EXPECT_EQ(RecordSet::load(db, "SELECT fld_EmpName FROM tbl_Transaction").field("fld_EmpName").text(),
              "KEPT");
}

// A payment row is never written without the amount it would be paid; a salary or loan row pays its
// first amount alone, so its second may be empty.
TEST(Schema, APaymentRowWithoutItsAmountIsRefused) {
    struct Case {
        const char* sql;
        bool refused;
    };
    // fld_Amount1 is always required; fld_Amount2 is also required except for types 0 and 7,
    // unlisted types such as A included; tbl_TransactionOth requires fld_Amount1. Updates are
    // checked like inserts, so turning the type 0 row, which has no fld_Amount2, into type 5 is
    // refused.
    const Case cases[] = {
        {"INSERT INTO tbl_Transaction (fld_AcType, fld_Amount1, fld_Amount2) VALUES ('0', NULL, 0)", true},
        {"INSERT INTO tbl_Transaction (fld_AcType, fld_Amount1) VALUES ('0', 250000)", false},
        {"INSERT INTO tbl_Transaction (fld_AcType, fld_Amount1) VALUES ('7', 15000)", false},
        {"INSERT INTO tbl_Transaction (fld_AcType, fld_Amount1) VALUES ('3', 11000)", true},
        {"INSERT INTO tbl_Transaction (fld_AcType, fld_Amount1) VALUES ('A', 500)", true},
        {"INSERT INTO tbl_Transaction (fld_AcType, fld_Amount1, fld_Amount2) VALUES ('4', 0, 0)", false},
        {"UPDATE tbl_Transaction SET fld_Amount1 = NULL WHERE fld_AcType = '7'", true},
        {"UPDATE tbl_Transaction SET fld_Amount2 = NULL WHERE fld_AcType = '4'", true},
        {"UPDATE tbl_Transaction SET fld_AcType = '5' WHERE fld_AcType = '0'", true},
        {"UPDATE tbl_Transaction SET fld_EmpName = 'ALI' WHERE fld_AcType = '0'", false},
        {"INSERT INTO tbl_TransactionOth (fld_AcType, fld_TxnAcNo) VALUES ('B', 'F0001')", true},
        {"INSERT INTO tbl_TransactionOth (fld_AcType, fld_Amount1) VALUES ('B', 5000)", false},
        {"UPDATE tbl_TransactionOth SET fld_Amount1 = NULL", true},
    };
    TempFolder folder;
    salvora::data::test::createWorkingDatabase(folder);
    Database db(folder.files().working());
    // Cases run in order on one database, so each UPDATE acts on the rows the accepted INSERTs
    // above left.
    for (const Case& c : cases) {
        if (!c.refused) {
            EXPECT_NO_THROW(db.execute(c.sql)) << c.sql;
            continue;
        }
        try {
            db.execute(c.sql);
            ADD_FAILURE() << "not refused: " << c.sql;
        } catch (const salvora::Error& e) {
            // Every refusal carries the same message text.
            EXPECT_NE(e.description().find("A payment row cannot be saved without its amount"),
                      std::string::npos)
                << e.description();
        }
    }
    // Three accepted transaction rows, of types 0, 7 and 4, and one tbl_TransactionOth row remain;
    // refused statements left nothing behind.
    EXPECT_EQ(RecordSet::load(db, "SELECT (SELECT count(*) FROM tbl_Transaction) || '/' || "
                                  "(SELECT count(*) FROM tbl_TransactionOth) AS n")
                  .field("n")
                  .text(),
              "3/1");
    // No stored row breaks the amount rule.
    EXPECT_EQ(RecordSet::load(db, "SELECT count(*) AS n FROM tbl_Transaction WHERE fld_Amount1 IS NULL OR "
                                  "(fld_AcType NOT IN ('0', '7') AND fld_Amount2 IS NULL)")
                  .field("n")
                  .integer(),
              0);
}

// A file written before the guard keeps its rows without an amount when it is opened: they are named
// at the crediting, never given a made-up amount; new rows are guarded from then on.
TEST(Schema, AnOlderFileKeepsItsEmptyAmountsAndIsGuardedFromThenOn) {
    TempFolder folder;
    salvora::data::test::createWorkingDatabase(folder);
    Database db(folder.files().working());
    // Dropping the guards and setting user_version to 2 give a file from before the guard.
    dropAmountGuards(db);
    db.executeScript("PRAGMA user_version = 2");
    // This row has no amounts at all.
    db.execute("INSERT INTO tbl_Transaction (fld_AcType, fld_EmpName) VALUES ('0', 'EMPTY')");
    // The upgrade brings the guard back without rejecting or changing the row already stored.
    upgradeSchema(db);
    EXPECT_EQ(schemaVersion(db), latestSchemaVersion());
    EXPECT_TRUE(RecordSet::load(db, "SELECT fld_Amount1 FROM tbl_Transaction WHERE fld_EmpName = 'EMPTY'")
                    .field("fld_Amount1")
                    .isNull());
    // The same insert is now refused.
    EXPECT_THROW(db.execute("INSERT INTO tbl_Transaction (fld_AcType, fld_EmpName) VALUES ('0', 'NEW')"),
                 salvora::Error);
}
