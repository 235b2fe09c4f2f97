/*
 * Runs runLoadStep over the fixture's delivered database and checks the session fields it fills,
 * and the fallbacks it uses when the identity, release-date parameter or password rows are gone.
 * Each reading routine's error becomes one dialog text while the load goes on. Tests that call
 * data::secureFile first start from the protected name, so they also check that the step brings
 * back the working name.
 */
#include "SessionFixture.h"

#include "rules/Text.h"
#include "session/LoadStep.h"

namespace salvora::session {
namespace {

using LoadStep = testing::SessionFixture;

TEST_F(LoadStep, DeliveredDatabase) {
    data::secureFile(files());
    Session s;
    runLoadStep(s, files(), m_dialogs);
    EXPECT_TRUE(m_dialogs.texts().empty());
    EXPECT_TRUE(exists("DBSalv5.accdb"));
    EXPECT_FALSE(exists("SecureDB5.exe"));
    EXPECT_EQ(s.strRelDate, "15/12/2019");
    EXPECT_EQ(s.strCurDate, salvora::getCurrentDate());
    EXPECT_EQ(s.strSVType, "[Manual]");
    EXPECT_TRUE(passwordChangeDue(s));
    // The delivered placeholders count as "not set".
    EXPECT_EQ(s.strCoEPF + s.strCoSocso + s.strCoTaxHQ + s.strCoTax, "");
    EXPECT_EQ(s.strEPFMode + s.strSocsoMode, "YY");
}

TEST_F(LoadStep, ADatabaseFromBeforeTheRegisterGetsIt) {
    // Dropping both credit log tables and setting user_version to 1 makes the file look older than
    // the register; the load step must create the tables again, empty.
    db().runSQL("DROP TABLE tbl_CreditLogLine");
    db().runSQL("DROP TABLE tbl_CreditLog");
    db().runSQL("PRAGMA user_version = 1");
    data::secureFile(files());
    Session s;
    runLoadStep(s, files(), m_dialogs);
    EXPECT_TRUE(m_dialogs.texts().empty());
    EXPECT_EQ(count("tbl_CreditLog"), 0);
    EXPECT_EQ(count("tbl_CreditLogLine"), 0);
}

TEST_F(LoadStep, WithoutIdentityOrReleaseDate) {
    db().runSQL("DELETE FROM tbl_Identity");
    db().runSQL("DELETE FROM tbl_Param WHERE fld_ParamType = 7");
    db().runSQL("DELETE FROM tbl_Password");
    Session s;
    runLoadStep(s, files(), m_dialogs);
    EXPECT_TRUE(m_dialogs.texts().empty());
    // With neither the type 7 parameter nor an identity row, the release date falls back to
    // 30/06/2018 and the version to 004.
    EXPECT_EQ(s.strRelDate, "30/06/2018");
    EXPECT_EQ(s.strSVType, "[Identity Error]");
    EXPECT_EQ(s.strSVVersion, "004");
    EXPECT_EQ(s.strEffDate, "");
}

TEST_F(LoadStep, ReleaseDateFromTheIdentityWhenTheParameterIsMissing) {
    db().runSQL("DELETE FROM tbl_Param WHERE fld_ParamType = 7");
    db().runSQL("UPDATE tbl_Identity SET fld_InstDate = '01/02/2020'");
    Session s;
    runLoadStep(s, files(), m_dialogs);
    EXPECT_EQ(s.strRelDate, "01/02/2020");
}

TEST_F(LoadStep, NonNumericEmployerNumberIsReportedAndTheLoadGoesOn) {
    db().runSQL("UPDATE tbl_Identity SET fld_CoEPF = '12AB'");
    db().runSQL("UPDATE tbl_Password SET fld_EffDate = '01/01/2020'");
    Session s;
    runLoadStep(s, files(), m_dialogs);
    // Error 13 from getIdentityInfo does not stop the load: the raw text is still kept, and the
    // password routine that follows still fills the effective date.
    ASSERT_EQ(m_dialogs.texts(),
              std::vector<std::string>{"Error Modules-getIdentityInfo: 13 Type mismatch Salvora"});
    EXPECT_EQ(s.strCoEPF, "12AB");
    EXPECT_EQ(s.strEffDate, "01/01/2020");
}

TEST_F(LoadStep, MissingDatabaseGivesOneMessagePerReadingRoutine) {
    std::filesystem::remove(m_folder / "DBSalv5.accdb");
    Session s;
    s.strCoCode = "KEPT";
    runLoadStep(s, files(), m_dialogs);
    const auto texts = m_dialogs.texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_TRUE(texts[0].starts_with("Error Modules-getSVRDateInfo: "));
    EXPECT_TRUE(texts[1].starts_with("Error Modules-getIdentityInfo: "));
    EXPECT_TRUE(texts[2].starts_with("Error Modules-getPasswordInfo: "));
    // Fields set before the load survive when every read fails, and the step does not create a
    // missing working file.
    EXPECT_EQ(s.strCoCode, "KEPT");
    EXPECT_FALSE(exists("DBSalv5.accdb"));
}

} // namespace
} // namespace salvora::session
