/*
 * Tests the company-profile save. checkSave checks a CoProfile in a fixed order and returns an
 * Outcome with a message, an icon and the field to focus. profileRow turns the typed values into
 * the trimmed, upper-cased row that is stored. saveCoProfile runs the check, asks for confirmation
 * through the dialog stub, writes tbl_Identity and reports success or an error. complete() gives a
 * profile that passes, and each test breaks one part of it; the fixture's stored identity starts
 * with an empty company code, and the last test carries that state through loading, login, the
 * save and the next login.
 */
#include "session/SessionFixture.h"

#include "profile/LeaveRules.h"
#include "profile/ParamList.h"
#include "profile/SaveProfile.h"
#include "session/LoadStep.h"
#include "session/Login.h"

namespace salvora::profile {
namespace {

// A profile that passes every check of the save.
CoProfile complete() {
    // The stray blanks, lower case and dashes here are what StoredForms checks profileRow removes:
    // "ab12 " is stored as "AB12" and " 12345678" as "12345678".
    CoProfile p;
    p.coCode = "ab12 ";
    p.coName = " acme trading";
    p.coAcNo = "123-012-345678-3";
    p.coEPF = " 12345678";
    p.coSocso = "b32012345678";
    p.coTaxHQ = "1234567890";
    p.coTax = "1234567891";
    p.coPIC = "ali";
    p.coTel = "03-1234 ext";
    p.stateCode = "14";
    p.epfMode = "y";
    p.socsoMode = "N";
    // All three groups start activated, so their numbers are checked;
    // EmptyNumbersSwitchTheirGroupsOff reads the act member of each of them.
    p.epf = {"Y", true, true};
    p.socso = {"Y", true, true};
    p.tax = {"Y", true, false};
    return p;
}

// One refusal of checkSave: change breaks the complete profile, and the Outcome must carry
// message, Icon::Information and focus. emptied, when not null, names the member that checkSave
// must have cleared in the profile it was given, as it does for a blank EPF or a refused Socso
// number.
struct RefusalCase {
    const char* name;
    void (*change)(CoProfile&);
    const char* message;
    const char* focus;
    std::string CoProfile::*emptied;
};

// In the order the save checks them: each case also breaks every later rule, so a refusal out of
// order shows.
const RefusalCase kRefusalCases[] = {
    {"code", [](CoProfile& p) { p.coCode = " ", p.coName = "", p.coPIC = ""; }, "Kindly enter Company Code. ",
     kCoCode, nullptr},
    {"name", [](CoProfile& p) { p.coName = " ", p.coAcNo = ""; }, "Kindly change Company Name. ", kCoCode,
     nullptr},
    {"account", [](CoProfile& p) { p.coAcNo = "-_-", p.coEPF = "1A"; },
     "Kindly enter a valid Company Orvane Account No. ", kCoAcNo, nullptr},
    {"epf blank", [](CoProfile& p) { p.coEPF = "  ", p.coSocso = "X"; }, kInvalidEPF, kCoEPF,
     &CoProfile::coEPF},
    {"epf not numeric", [](CoProfile& p) { p.coEPF = "12-34"; }, kInvalidEPF, kCoEPF, &CoProfile::coEPF},
    {"socso short", [](CoProfile& p) { p.coSocso = "B3201234567", p.coTaxHQ = " "; }, kInvalidSocso, kCoSocso,
     &CoProfile::coSocso},
    {"socso placeholder", [](CoProfile& p) { p.coSocso = "B7265013K"; }, kInvalidSocso, kCoSocso,
     &CoProfile::coSocso},
    {"tax hq", [](CoProfile& p) { p.coTaxHQ = " ", p.stateCode = ""; }, "Kindly enter Company Tax HQ No. ",
     kCoTaxHQ, nullptr},
    {"state", [](CoProfile& p) { p.stateCode = " ", p.coPIC = " "; },
     "Kindly enter Company State Incorporation. ", kState, nullptr},
    {"contact", [](CoProfile& p) { p.coPIC = " ", p.coTel = ""; },
     "Kindly enter Company Contact Person Name.", kCoPIC, nullptr},
    {"telephone", [](CoProfile& p) { p.coTel = "  "; }, "Kindly enter Company Contact Person Telephone No. ",
     kCoTel, nullptr},
};

// Each case starts from a fresh complete(), so only its own change is in force; the profile is
// passed by reference because checkSave can empty a field in it.
TEST(CheckSave, RefusalsInOrder) {
    for (const auto& c : kRefusalCases) {
        CoProfile p = complete();
        c.change(p);
        const Outcome o = checkSave(p);
        EXPECT_FALSE(o.ok) << c.name;
        EXPECT_EQ(o.message, c.message) << c.name;
        EXPECT_EQ(o.icon, Icon::Information) << c.name;
        EXPECT_EQ(o.focusField, c.focus) << c.name;
        // Only for cases that name a member: p.*c.emptied reads the string through the pointer to
        // member, e.g. coEPF for "epf blank", whose "  " must come back as "".
        if (c.emptied) {
            EXPECT_EQ(p.*c.emptied, "") << c.name;
        }
    }
    // After all the refusals, the untouched profile must pass, so the cases cannot all fail for a
    // reason they share with complete().
    CoProfile p = complete();
    EXPECT_TRUE(checkSave(p).ok);
}

// An activated group whose number was deleted is saved switched off, without a message; numbers of a
// switched-off group are not checked.
TEST(CheckSave, EmptyNumbersSwitchTheirGroupsOff) {
    // Clearing is not the same as blanking: coEPF "" passes here and switches EPF off, while "  "
    // in the "epf blank" case is refused with kInvalidEPF.
    CoProfile p = complete();
    p.coEPF.clear();
    p.coSocso.clear();
    p.coTaxHQ.clear();
    EXPECT_TRUE(checkSave(p).ok);
    // One flag per group, in the order EPF, Socso, tax; each of them was "Y" in complete().
    EXPECT_EQ(p.epf.act + p.socso.act + p.tax.act, "NNN");

    // Socso is switched off, so its placeholder number, refused in the "socso placeholder" case,
    // is let through.
    p = complete();
    p.socso.act = "N";
    p.coSocso = "B7265013K";
    EXPECT_TRUE(checkSave(p).ok);
}

// Stored forms are trimmed and upper-cased, with apostrophes kept as typed; the account
// "123-012-345678-3" keeps its 13 digits in fld_OriCoAcNo, and fld_CoAcNo holds an 18-character
// form of it.
TEST(ProfileRow, StoredForms) {
    CoProfile p = complete();
    p.coName = " o'brien & sons' ";
    p.coPIC = "d'souza";
    const ProfileRow row = profileRow(p);
    EXPECT_EQ(row.fld_CoCode, "AB12");
    EXPECT_EQ(row.fld_CoName, "O'BRIEN & SONS'");
    EXPECT_EQ(row.fld_CoPIC, "D'SOUZA");
    EXPECT_EQ(row.fld_CoEPF, "12345678");
    EXPECT_EQ(row.fld_CoSocso, "B32012345678");
    EXPECT_EQ(row.fld_CoTel, "03-1234 EXT");
    EXPECT_EQ(row.fld_EPFMode, "Y");
    EXPECT_EQ(row.fld_OriCoAcNo, "1230123456783");
    EXPECT_EQ(row.fld_CoAcNo, "011230000123456783");
}

// Digit strings that checkSave accepts can still fail profileRow's account test: one differs from
// the valid number only in its last digit, and the others have 6 and 14 digits. Both account
// columns are then stored empty, and the save is not refused.
TEST(ProfileRow, InvalidAccountIsStoredEmpty) {
    for (const char* typed : {"1230123456784", "123456", "12345678901234"}) {
        CoProfile p = complete();
        p.coAcNo = typed;
        EXPECT_TRUE(checkSave(p).ok);
        const ProfileRow row = profileRow(p);
        EXPECT_EQ(row.fld_OriCoAcNo, "") << typed;
        EXPECT_EQ(row.fld_CoAcNo, "") << typed;
    }
}

// Fixture over the session database: addTransaction puts one row into tbl_Transaction so a test
// can see whether a save empties it, and column reads any SQL expression over tbl_Identity, which
// lets one query compare many columns joined with '|'.
class SaveProfile : public testing::SessionFixture {
protected:
    void addTransaction() const {
        db().runSQL("INSERT INTO tbl_Transaction (fld_AcType, fld_AcBank, fld_OriAcNo, fld_Amount1) "
                    "VALUES ('0', 'ORVB', '1230123456783', 100)");
    }
    // Reads the value field of the first row returned; the tests keep a single identity row, so
    // that row is the company's.
    std::string column(const std::string& name) const {
        return db().returnRS("SELECT " + name + " AS value FROM tbl_Identity").field("value").text();
    }
};

TEST_F(SaveProfile, EveryColumnWrittenWithApostrophesIntact) {
    CoProfile p = complete();
    p.coPIC = "o'neil";
    // The stub's next question is answered yes, so the save goes past kConfirmSave.
    m_dialogs.answer(true);
    const session::Step step = saveCoProfile(p, db(), m_dialogs);
    EXPECT_TRUE(step.ok);
    EXPECT_EQ(step.next, session::Screen::Login);
    // Exactly two dialogs: the question, then the success message; the step then leads on to
    // Login.
    ASSERT_EQ(m_dialogs.shown().size(), 2u);
    EXPECT_EQ(m_dialogs.shown()[0].text, kConfirmSave);
    EXPECT_EQ(m_dialogs.shown()[0].icon, Icon::Question);
    EXPECT_EQ(m_dialogs.shown()[1].text, "Company Profile successfully saved!");
    EXPECT_EQ(m_dialogs.shown()[1].icon, Icon::Information);
    // A stored O'NEIL shows that the quote inside the value neither ended nor broke the statement.
    EXPECT_EQ(column("fld_CoPIC"), "O'NEIL");
    // All the other columns in one string: the three act flags run together as "YYY", and both
    // account columns hold the forms shown in StoredForms.
    EXPECT_EQ(
        column("fld_CoCode || '|' || fld_CoName || '|' || fld_CoEPF || '|' || fld_EPFMode || '|' || "
               "fld_CoTaxHQ || '|' || fld_CoTax || '|' || fld_CoSocso || '|' || fld_StateCode || '|' || "
               "fld_CoTel || '|' || fld_ActEPF || fld_ActSocso || fld_ActTax || '|' || fld_SocsoMode || "
               "'|' || fld_CoAcNo || '|' || fld_OriCoAcNo"),
        "AB12|ACME TRADING|12345678|Y|1234567890|1234567891|B32012345678|14|03-1234 EXT|YYY|N|"
        "011230000123456783|1230123456783");
}

TEST_F(SaveProfile, InvalidAccountInTheFieldIsStoredEmptyWithoutAMessage) {
    // A valid account is stored first, so empty columns afterwards prove that the save overwrote
    // them and did not skip the account.
    db().runSQL("UPDATE tbl_Identity SET fld_OriCoAcNo = '1230123456783', fld_CoAcNo = '011230000123456783'");
    CoProfile p = complete();
    p.coAcNo = "1230123456784";
    m_dialogs.answer(true);
    EXPECT_TRUE(saveCoProfile(p, db(), m_dialogs).ok);
    // Only the question and the success message appear: an invalid account gives no warning.
    EXPECT_EQ(m_dialogs.texts(), (std::vector<std::string>{kConfirmSave, kSaved}));
    EXPECT_EQ(column("fld_OriCoAcNo") + column("fld_CoAcNo"), "");
}

// A first-setup save against the initial identity deletes every transaction row while it writes
// the profile.
TEST_F(SaveProfile, FirstSetupEmptiesTheTransactions) {
    addTransaction();
    CoProfile p = complete();
    p.firstSetup = true;
    m_dialogs.answer(true);
    EXPECT_TRUE(saveCoProfile(p, db(), m_dialogs).ok);
    EXPECT_EQ(count("tbl_Transaction"), 0);
    EXPECT_EQ(column("fld_CoCode"), "AB12");

    // Once the company is set up, a save keeps the month's rows.
    addTransaction();
    // p.firstSetup is still true, yet the row survives, now that the stored code is AB12.
    m_dialogs.answer(true);
    EXPECT_TRUE(saveCoProfile(p, db(), m_dialogs).ok);
    EXPECT_EQ(count("tbl_Transaction"), 1);
}

// The update and the emptying are one transaction: when the emptying fails, the identity stays the
// initial one and the rows stay, and no success is reported.
TEST_F(SaveProfile, FirstSetupIsAllOrNothing) {
    // The trigger aborts any DELETE on tbl_Transaction, which makes the emptying fail inside the
    // save.
    addTransaction();
    db().runSQL(
        "CREATE TRIGGER keep BEFORE DELETE ON tbl_Transaction BEGIN SELECT RAISE(ABORT, 'kept'); END");
    // firstSetup is left unset here, yet the trigger fires, so the delete runs while the stored
    // code is still empty.
    CoProfile p = complete();
    m_dialogs.answer(true);
    const session::Step step = saveCoProfile(p, db(), m_dialogs);
    EXPECT_FALSE(step.ok);
    EXPECT_EQ(step.next, session::Screen::None);
    ASSERT_EQ(m_dialogs.shown().size(), 2u);
    EXPECT_EQ(m_dialogs.shown()[1].icon, Icon::Critical);
    // rfind(prefix, 0) == 0 tests that the text starts with kSaveErrorPrefix.
    EXPECT_EQ(m_dialogs.shown()[1].text.rfind(kSaveErrorPrefix, 0), 0u) << m_dialogs.shown()[1].text;
    // The empty code and the kept row show that the update and the delete were undone together.
    EXPECT_EQ(column("fld_CoCode"), "");
    EXPECT_EQ(count("tbl_Transaction"), 1);
}

TEST_F(SaveProfile, NoKeepsEverything) {
    addTransaction();
    CoProfile p = complete();
    // Answering no ends the save after the question: nothing is written, and the step is not ok.
    m_dialogs.answer(false);
    const session::Step step = saveCoProfile(p, db(), m_dialogs);
    EXPECT_FALSE(step.ok);
    EXPECT_EQ(step.next, session::Screen::None);
    EXPECT_EQ(m_dialogs.texts(), std::vector<std::string>{kConfirmSave});
    EXPECT_EQ(column("fld_CoCode"), "");
    EXPECT_EQ(count("tbl_Transaction"), 1);
}

TEST_F(SaveProfile, RefusalIsShownAndNothingAsked) {
    CoProfile p = complete();
    // An empty telephone breaks only the last rule, so every earlier check passed; the refusal is
    // shown at once, and no answer is queued because no question may be asked.
    p.coTel = "";
    const session::Step step = saveCoProfile(p, db(), m_dialogs);
    EXPECT_FALSE(step.ok);
    EXPECT_EQ(step.focus, kCoTel);
    EXPECT_EQ(m_dialogs.texts(),
              std::vector<std::string>{"Kindly enter Company Contact Person Telephone No. "});
}

// An update of no row at all would report a save that did not happen.
TEST_F(SaveProfile, MissingIdentityIsAnError) {
    // With no identity row the update touches nothing, and the save must count that as an error
    // instead of reporting success.
    db().runSQL("DELETE FROM tbl_Identity");
    CoProfile p = complete();
    m_dialogs.answer(true);
    EXPECT_FALSE(saveCoProfile(p, db(), m_dialogs).ok);
    // The whole text is compared, so any change to its wording or its blanks fails here.
    EXPECT_EQ(m_dialogs.texts().back(),
              "Error in  frmCoProfile-Click btnSave: 0 The company identity is missing: "
              "the profile cannot be stored Salvora");
}

TEST_F(SaveProfile, ListsOfTheScreen) {
    // kYesNoList must hold exactly N/NO then Y/YES, compared as one joined string.
    const auto yesNo = readParamList(db(), kYesNoList);
    ASSERT_EQ(yesNo.size(), 2u);
    EXPECT_EQ(yesNo[0].code + yesNo[0].desc + yesNo[1].code + yesNo[1].desc, "NNOYYES");
    // A state row written with blanks and lower case must come back trimmed and upper-cased, and
    // first in the list.
    db().runSQL(
        "INSERT INTO tbl_Param (fld_ParamType, fld_ParamCode, fld_ParamDesc) VALUES (1, ' zz ', 'aaa')");
    const auto states = readParamList(db(), kStateList);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front().code, "ZZ");
    EXPECT_EQ(states.front().desc, "AAA");
}

// From a new database to the first real login: the set-up password opens the profile in first setup,
// the save makes it the company's, and the initial password then asks for its change.
TEST_F(SaveProfile, FirstLoginFlow) {
    // A new Session is filled by runLoadStep from files(); the set-up password opens the profile
    // screen while the identity is still the initial one.
    session::Session s;
    session::runLoadStep(s, files(), m_dialogs);
    EXPECT_EQ(session::login(files(), s, "Sv2019", true, m_settings, m_dialogs).next,
              session::Screen::CoProfile);
    ASSERT_TRUE(data::isInitialIdentity(s.strCoCode));

    CoProfile p = complete();
    p.firstSetup = true;
    m_dialogs.answer(true);
    // The first-setup save must succeed for the rest of the flow to mean anything.
    ASSERT_TRUE(saveCoProfile(p, db(), m_dialogs).ok);

    // A fresh Session reloads from files(), so the code AB12 proves the save reached the database
    // that the next load reads.
    session::Session next;
    session::runLoadStep(next, files(), m_dialogs);
    EXPECT_EQ(next.strCoCode, "AB12");
    EXPECT_FALSE(data::isInitialIdentity(next.strCoCode));
    // With a real company stored, the initial password no longer opens the profile but asks for a
    // new password.
    EXPECT_EQ(session::login(files(), next, "246135", true, m_settings, m_dialogs).next,
              session::Screen::ChangePass);
    // Over the whole flow only the save's two dialogs appear: loading and both logins show none.
    EXPECT_EQ(m_dialogs.texts(), (std::vector<std::string>{kConfirmSave, kSaved}));
}

} // namespace
} // namespace salvora::profile
