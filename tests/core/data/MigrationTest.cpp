/*
 * Checks getSV3Identity, which takes over a database left by an earlier version under one of
 * several file names into the working database, and the load step, which takes it over too.
 * writePrevious builds such a database from kPreviousSchema with one identity row and three
 * transactions, and the SessionFixture helpers query the result. Tests cover which source name is
 * taken when several exist, how identity and transaction values are carried or rewritten, what
 * becomes of sources that are taken, set aside, damaged or not databases at all, rollback when the
 * copy fails, and tbl_MigrationDone keeping a source from being copied twice.
 */
#include "../session/SessionFixture.h"

#include "data/Database.h"
#include "data/Migration.h"
#include "history/CreditLog.h"
#include "session/EbcPass.h"
#include "session/LoadStep.h"

namespace salvora::data {
namespace {

// The previous version's schema: no company accounts in the identity, no marital status in the
// transactions.
constexpr const char* kPreviousSchema = R"(
CREATE TABLE tbl_Identity (fld_CoCode TEXT, fld_CoName TEXT, fld_Source TEXT, fld_License TEXT,
    fld_Version TEXT, fld_InstDate TEXT, fld_SVVersion TEXT, fld_CoEPF TEXT, fld_CoSocso TEXT,
    fld_CoTaxHQ TEXT, fld_CoTax TEXT, fld_CoPIC TEXT, fld_CoTel TEXT, fld_StateCode TEXT, fld_ActEPF TEXT,
    fld_ActSocso TEXT, fld_ActTax TEXT, fld_EPFMode TEXT, fld_SocsoMode TEXT, fld_ProcTime TEXT, fld_Pflag TEXT);
CREATE TABLE tbl_Password (fld_EffDate TEXT, fld_LogPw TEXT, fld_OldPw TEXT);
CREATE TABLE tbl_Transaction (fld_AcType TEXT, fld_AcBank TEXT, fld_OriAcNo TEXT, fld_AcNo TEXT,
    fld_TxnAcNo TEXT, fld_EmpNo TEXT, fld_EmpName TEXT, fld_ICInd TEXT, fld_IDNo TEXT, fld_CountryCode TEXT,
    fld_WifeCode TEXT, fld_Amount1 INTEGER, fld_Amount2 INTEGER, fld_CrDate TEXT, fld_PayDesc TEXT,
    fld_PayRef TEXT, fld_RecStatus TEXT);
)";

class Migration : public testing::SessionFixture {
protected:
    // A previous-version database under the given name, for company `code`.
    void writePrevious(const std::string& name, const std::string& code) {
        // Create mode makes a fresh file; each test picks its name from the source names
        // getSV3Identity looks for.
        Database old(m_folder / name, Database::OpenMode::Create);
        old.executeScript(kPreviousSchema);
        // fld_License and fld_Version hold encoded passwords; the license value is later expected
        // to arrive unchanged.
        old.execute("INSERT INTO tbl_Identity (fld_CoCode, fld_CoName, fld_Source, fld_License, fld_Version, "
                    "fld_InstDate, fld_SVVersion, fld_CoEPF, fld_ActEPF) VALUES (?, 'OLD CO', '1', ?, ?, "
                    "'01/01/2015', '004', '1234567', 'Y')",
                    {code, session::encodePassword("abc123"), session::encodePassword("old999")});
        // One type 0 row and two type 5 rows, one with a numeric account number and one without;
        // their fld_WifeCode values 0, 2 and 1 reappear as fld_MStatus after the takeover.
        old.execute(
            "INSERT INTO tbl_Transaction (fld_AcType, fld_AcBank, fld_OriAcNo, fld_TxnAcNo, fld_EmpName, "
            "fld_WifeCode, fld_Amount1, fld_Amount2) VALUES "
            "('0', 'ORVB', '1111', '1111', 'ALI', '0', 150000, 0), "
            "('5', 'ORVB', '1111', '12345678901', 'ALI', '2', 10000, 500), "
            "('5', 'ORVB', '1111', 'SG1234', 'ALI', '1', 0, 0)");
    }
    // One row in the current database, so a test can tell whether a run replaced or kept current
    // data.
    void addCurrentRows() {
        db().runSQL("INSERT INTO tbl_Transaction (fld_AcType, fld_EmpName, fld_Amount1) VALUES ('0', "
                    "'CURRENT', 100)");
    }
    // Code, license and SV version joined with "|" give one string to compare before and after a
    // failed run.
    std::string identitySnapshot() const {
        return text(
            "SELECT fld_CoCode || '|' || fld_License || '|' || fld_SVVersion AS value FROM tbl_Identity");
    }
};

TEST_F(Migration, ProtectedPreviousDatabaseIsTakenOverOnce) {
    writePrevious("SecureDB.exe", "OLD1");
    addCurrentRows();
    getSV3Identity(files(), "15/12/2019");
    // Both previous-version names are gone: the protected file was taken over and no copy under
    // the working name is left.
    EXPECT_FALSE(exists("SecureDB.exe"));
    EXPECT_FALSE(exists("DBSalv4.accdb"));
    // The code and EPF number come from the old file, while the install date is the date argument
    // rather than the one stored there.
    EXPECT_EQ(text("SELECT fld_CoCode || fld_Source || fld_SVVersion || fld_InstDate || fld_CoEPF AS value "
                   "FROM tbl_Identity"),
              "OLD11042"
              "15/12/2019"
              "1234567");
    EXPECT_EQ(count("tbl_Identity"), 1);
    EXPECT_EQ(text("SELECT fld_License AS value FROM tbl_Identity"), session::encodePassword("abc123"));
    // The company account columns, absent from the old schema, stay empty.
    EXPECT_EQ(text("SELECT ifnull(fld_CoAcNo, '') || ifnull(fld_OriCoAcNo, '') AS value FROM tbl_Identity"),
              "");
    EXPECT_EQ(text("SELECT fld_EffDate AS value FROM tbl_Password"), "15/12/2019");
    EXPECT_EQ(count("tbl_Transaction"), 3);
    // Each old fld_WifeCode is copied into fld_MStatus; the 11-digit account number gains three
    // leading zeros to reach 14 digits, while 1111 and the non-numeric SG1234 are kept as written.
    EXPECT_EQ(text("SELECT group_concat(fld_AcType || ':' || fld_MStatus || ':' || fld_TxnAcNo || ':' || "
                   "fld_Amount1, ' ') "
                   "AS value FROM tbl_Transaction"),
              "0:0:1111:150000 5:2:00012345678901:10000 5:1:SG1234:0");
    // Nothing left to migrate: a second run changes nothing.
    db().runSQL("UPDATE tbl_Identity SET fld_CoCode = 'NEW1'");
    getSV3Identity(files(), "15/12/2019");
    EXPECT_EQ(text("SELECT fld_CoCode AS value FROM tbl_Identity"), "NEW1");
}

// A previous version's row without an amount arrives as it was, to be named at the crediting; the
// guard against new such rows is back once the copy is done.
TEST_F(Migration, ARowWithoutAnAmountIsCarriedOverAsItWas) {
    writePrevious("SecureDB.exe", "OLD1");
    {
        // Opened without Create, this adds to the file just written a type 3 row with only
        // fld_Amount1, which the current guard would refuse.
        Database old(m_folder / "SecureDB.exe");
        old.execute(
            "INSERT INTO tbl_Transaction (fld_AcType, fld_AcBank, fld_OriAcNo, fld_EmpName, fld_Amount1) "
            "VALUES ('3', 'ORVB', '1111', 'ALI', 11000)");
    }
    getSV3Identity(files(), "15/12/2019");
    EXPECT_EQ(count("tbl_Transaction"), 4);
    // The missing second amount stays null; no value is made up for it.
    EXPECT_EQ(text("SELECT fld_Amount1 || '/' || ifnull(fld_Amount2, 'empty') AS value FROM tbl_Transaction "
                   "WHERE fld_AcType = '3'"),
              "11000/empty");
    // The same row inserted now is refused, so the guard is active again after the copy.
    EXPECT_THROW(db().runSQL("INSERT INTO tbl_Transaction (fld_AcType, fld_Amount1) VALUES ('3', 11000)"),
                 Error);
}

TEST_F(Migration, TheLoadStepTakesOverThePreviousVersionWithAnEmptyRegister) {
    writePrevious("SecureDB.exe", "OLD1");
    session::Session session;
    // The load step reports nothing, takes the company code from the old file, and leaves both
    // credit log tables empty with a log that still verifies as intact.
    session::runLoadStep(session, files(), m_dialogs);
    EXPECT_TRUE(m_dialogs.texts().empty());
    EXPECT_EQ(session.strCoCode, "OLD1");
    EXPECT_EQ(count("tbl_CreditLog"), 0);
    EXPECT_EQ(count("tbl_CreditLogLine"), 0);
    Database working(files().working());
    EXPECT_TRUE(history::verifyLog(working).intact);
}

TEST_F(Migration, PreviousWinsOverOlderWhichStays) {
    writePrevious("SecSalv.mdb", "OLD2");
    writePrevious("DBSalv4.accdb", "PRV4");
    getSV3Identity(files(), "15/12/2019");
    EXPECT_EQ(text("SELECT fld_CoCode AS value FROM tbl_Identity"), "PRV4");
    EXPECT_FALSE(exists("DBSalv4.accdb"));
    EXPECT_TRUE(exists("SecSalv.mdb"));
}

// Both names of the previous version: its protected file is the one taken over, the other is set aside;
// a damaged protected file gives way to a sound working one. An older version's protected file takes its
// working name even when the previous version wins.
TEST_F(Migration, OfBothNamesTheProtectedFileIsTakenUnlessItIsDamaged) {
    // Lists names starting with the given name plus a dot, which catches a renamed copy such as
    // DBSalv4.accdb.unused- followed by a suffix, but not the file under its plain name.
    const auto setAside = [this](const std::string& name) {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            if (entry.path().filename().string().starts_with(name + "."))
                found.push_back(entry.path().filename().string());
        return found;
    };
    writePrevious("SecureDB.exe", "PROT");
    writePrevious("DBSalv4.accdb", "WORK");
    writePrevious("Security.exe", "OLD3");
    getSV3Identity(files(), "15/12/2019");
    EXPECT_EQ(text("SELECT fld_CoCode AS value FROM tbl_Identity"), "PROT");
    EXPECT_FALSE(exists("SecureDB.exe"));
    EXPECT_FALSE(exists("DBSalv4.accdb"));
    // The previous version's working file is renamed with the unused- suffix rather than deleted,
    // and only one such copy exists.
    ASSERT_EQ(setAside("DBSalv4.accdb").size(), 1u);
    EXPECT_EQ(setAside("DBSalv4.accdb")[0].rfind("DBSalv4.accdb.unused-", 0), 0u);
    // Security.exe is gone and SecSalv.mdb now exists, yet the code read is PROT, so the older
    // file was renamed but its data not taken.
    EXPECT_FALSE(exists("Security.exe"));
    EXPECT_TRUE(exists("SecSalv.mdb"));

    // Emptying tbl_MigrationDone lets these names be taken over again; with its rows kept, a later
    // run leaves them alone, as the last test shows.
    db().runSQL("DELETE FROM tbl_MigrationDone");
    // The protected name now holds 4096 bytes that are not a database, so it counts as damaged.
    std::ofstream(m_folder / "SecureDB.exe", std::ios::binary) << std::string(4096, '\x5A');
    writePrevious("DBSalv4.accdb", "WORK");
    getSV3Identity(files(), "15/12/2019");
    EXPECT_EQ(text("SELECT fld_CoCode AS value FROM tbl_Identity"), "WORK");
    EXPECT_FALSE(exists("SecureDB.exe"));
    ASSERT_EQ(setAside("SecureDB.exe").size(), 1u);
    // The damaged file is renamed with a damaged- suffix instead of being deleted.
    EXPECT_EQ(setAside("SecureDB.exe")[0].rfind("SecureDB.exe.damaged-", 0), 0u);
}

TEST_F(Migration, OlderProtectedDatabase) {
    writePrevious("Security.exe", "OLD3");
    getSV3Identity(files(), "15/12/2019");
    EXPECT_EQ(text("SELECT fld_CoCode AS value FROM tbl_Identity"), "OLD3");
    EXPECT_FALSE(exists("Security.exe"));
    // Neither older name remains: the protected file, once under the working name, was taken over
    // and deleted.
    EXPECT_FALSE(exists("SecSalv.mdb"));
}

TEST_F(Migration, SourceThatIsNotAPreviousDatabaseStaysAndChangesNothing) {
    // Captureless lambdas below convert to the plain function pointer in make.
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path&);
    };
    const Case cases[] = {
        {"not a database",
         [](const std::filesystem::path& f) {
             std::ofstream(f, std::ios::binary) << std::string(4096, '\x5A');
         }},
        {"empty file", [](const std::filesystem::path& f) { std::ofstream(f, std::ios::binary).flush(); }},
        {"no transaction table",
         [](const std::filesystem::path& f) {
             Database(f, Database::OpenMode::Create)
                 .executeScript("CREATE TABLE tbl_Identity (fld_CoCode TEXT);");
         }},
    };
    addCurrentRows();
    const auto before = identitySnapshot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(m_folder / "DBSalv4.accdb");
        try {
            getSV3Identity(files(), "15/12/2019");
            // ADD_FAILURE records the miss but lets the state checks below still run.
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_NE(e.description().find("DBSalv4.accdb"), std::string::npos) << e.description();
        }
        EXPECT_TRUE(exists("DBSalv4.accdb"));
        EXPECT_EQ(identitySnapshot(), before);
        EXPECT_EQ(text("SELECT fld_EmpName AS value FROM tbl_Transaction"), "CURRENT");
        // An empty effective date shows no part of the identity takeover was written.
        EXPECT_EQ(text("SELECT fld_EffDate AS value FROM tbl_Password"), "");
        // Removing the file keeps each case from seeing the previous case's file.
        std::filesystem::remove(m_folder / "DBSalv4.accdb");
    }
}

TEST_F(Migration, FailureDuringTheCopyRollsBackAndKeepsTheSource) {
    writePrevious("DBSalv4.accdb", "OLD5");
    addCurrentRows();
    // The trigger aborts every insert into tbl_Transaction, so the takeover fails while copying
    // rows.
    db().runSQL(
        "CREATE TRIGGER refuse BEFORE INSERT ON tbl_Transaction BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const auto before = identitySnapshot();
    EXPECT_THROW(getSV3Identity(files(), "15/12/2019"), Error);
    EXPECT_TRUE(exists("DBSalv4.accdb"));
    // Identity and the single current row are unchanged, so the whole takeover was undone, not
    // just the row copy.
    EXPECT_EQ(identitySnapshot(), before);
    EXPECT_EQ(count("tbl_Transaction"), 1);
}

// A source that could not be deleted stays in place; the month entered since must not be overwritten by
// a second copy of it.
TEST_F(Migration, ASourceLeftInPlaceIsNeverCopiedInAgain) {
    writePrevious("DBSalv4.accdb", "OLD6");
    // The copy is made before the takeover deletes the source, and is put back under each name
    // below.
    std::filesystem::copy_file(m_folder / "DBSalv4.accdb", m_folder / "kept");
    getSV3Identity(files(), "15/12/2019");
    ASSERT_EQ(text("SELECT fld_CoCode AS value FROM tbl_Identity"), "OLD6");
    EXPECT_EQ(text("SELECT fld_SourceFile AS value FROM tbl_MigrationDone"), "DBSalv4.accdb");
    db().runSQL("DELETE FROM tbl_Transaction");
    addCurrentRows();
    // Copies are not removed between iterations, so by the last name all three files sit in the
    // folder together and none is read.
    for (const char* name : {"DBSalv4.accdb", "SecureDB.exe", "SecSalv.mdb"}) {
        SCOPED_TRACE(name);
        std::filesystem::copy_file(m_folder / "kept", m_folder / name);
        getSV3Identity(files(), "15/12/2019");
        EXPECT_EQ(text("SELECT group_concat(fld_EmpName) AS value FROM tbl_Transaction"), "CURRENT");
        // The file stays in place rather than being deleted or set aside.
        EXPECT_TRUE(exists(name));
    }
}

} // namespace
} // namespace salvora::data
