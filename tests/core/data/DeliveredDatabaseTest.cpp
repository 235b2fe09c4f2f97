/*
 * Builds the delivered database with createDeliveredDatabase and checks both its contents and how
 * it treats the folder. The helpers collect the parameter codes of one tbl_Param type, or the
 * description of one code. The tests check the parameter lists, the single identity row and the
 * password rows hashed from settings. They also check the refusal when either database file
 * already exists, and that a missing folder is created holding only the protected file.
 */
#include "DataTestSupport.h"
#include "crypto/PasswordHash.h"
#include "data/ClsSalvora.h"

#include <set>

using namespace salvora::data;
using salvora::Settings;
using salvora::crypto::verifyPassword;
using salvora::data::test::TempFolder;

namespace {

// Returns the codes as a set, so order and duplicates do not affect the comparisons.
std::set<std::string> codesOf(const ClsSalvora& db, int type) {
    std::set<std::string> codes;
    auto set = db.returnRS("SELECT fld_ParamCode FROM tbl_Param WHERE fld_ParamType = ?", {type});
    for (; !set.eof(); set.moveNext())
        codes.insert(set.field("fld_ParamCode").text());
    return codes;
}

std::string descOf(const ClsSalvora& db, int type, const std::string& code) {
    auto set = db.returnRS(
        "SELECT fld_ParamDesc FROM tbl_Param WHERE fld_ParamType = ? AND fld_ParamCode = ?", {type, code});
    // A missing code gives "(none)", which shows up in the failure message instead of a throw from
    // reading a field at eof.
    return set.eof() ? "(none)" : set.field("fld_ParamDesc").text();
}

} // namespace

TEST(DeliveredDatabase, ParameterListsOfEveryType) {
    TempFolder folder;
    salvora::data::test::createWorkingDatabase(folder);
    const ClsSalvora db(folder.files());

    EXPECT_EQ(codesOf(db, 0), (std::set<std::string>{"0", "1", "2", "3", "4", "5", "A", "999"}));
    EXPECT_EQ(codesOf(db, 1).size(), 16u);
    EXPECT_EQ(codesOf(db, 2), (std::set<std::string>{"0", "1", "2"}));
    EXPECT_EQ(codesOf(db, 5), (std::set<std::string>{"0", "1"}));
    EXPECT_EQ(codesOf(db, 6), (std::set<std::string>{"Y", "N"}));
    EXPECT_EQ(codesOf(db, 9), (std::set<std::string>{"B", "C", "D", "E"}));
    EXPECT_FALSE(codesOf(db, 8).empty());
    // Type 4 holds the country list, which is checked only for size.
    EXPECT_GT(codesOf(db, 4).size(), 240u);

    const struct {
        int type;
        const char* code;
        const char* desc;
    } cases[] = {
        {0, "0", "Orvane Deposit A/C"},
        {0, "1", "Interbank GIRO"},
        {0, "2", "Orvane Prepaid Card"},
        {0, "999", "Loans Repayment"},
        {2, "0", "NEW IC"},
        {2, "1", "OLD IC"},
        {2, "2", "PASSPORT"},
        {3, "ORVB", "ORVANE BANK"},
        {3, "MBBE", "MALAYAN BANKING BERHAD (MAYBANK)"},
        {4, "MY", "MALAYSIA"},
        {4, "CI", "COTE D'IVOIRE"},
        {5, "0", "SINGLE"},
        {5, "1", "MARRIED"},
        {7, "15/12/2019", "RELEASE DATE"},
        {9, "B", "EPF - FORM F"},
        {9, "C", "EPF - LATE PAYMENT"},
        {9, "D", "EPF - DIVIDEND LOSS"},
        {9, "E", "EPF - OTHER CHARGES"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(descOf(db, c.type, c.code), c.desc) << c.type << " " << c.code;

    // Every bank code of type 3 must be exactly four characters long.
    auto banks = db.returnRS("SELECT fld_ParamCode FROM tbl_Param WHERE fld_ParamType = 3 AND "
                             "length(fld_ParamCode) <> 4");
    EXPECT_EQ(banks.recordCount(), 0u);
}

TEST(DeliveredDatabase, InitialIdentityAndPasswordsFromTheSettings) {
    TempFolder folder;
    salvora::data::test::useCheapHashes();
    Settings settings;
    settings.set("SetupPassword", "Setup1");
    settings.set("ResetPassword", "135790");
    ASSERT_TRUE(createDeliveredDatabase(folder.path(), settings).ok);
    // Opened directly on the protected file, since no working file is made here.
    const ClsSalvora db(folder.files().protectedFile());

    auto identity = db.returnRS("SELECT * FROM tbl_Identity");
    ASSERT_EQ(identity.recordCount(), 1u);
    EXPECT_TRUE(isInitialIdentity(identity.field("fld_CoCode").text()));
    // fld_License holds a hash of the ResetPassword setting, and fld_Version carries the same
    // string.
    EXPECT_TRUE(verifyPassword(identity.field("fld_License").text(), "135790"));
    EXPECT_FALSE(verifyPassword(identity.field("fld_License").text(), "246135"));
    EXPECT_EQ(identity.field("fld_Version").text(), identity.field("fld_License").text());
    const std::pair<const char*, const char*> fields[] = {
        {"fld_Source", "0"},          {"fld_CoEPF", "472805"},    {"fld_CoSocso", "B7265013K"},
        {"fld_CoTaxHQ", "581027364"}, {"fld_CoTax", "581027364"}, {"fld_ActEPF", "N"},
        {"fld_ActSocso", "N"},        {"fld_ActTax", "N"},        {"fld_EPFMode", "Y"},
        {"fld_SocsoMode", "Y"},       {"fld_SVVersion", "042"},   {"fld_InstDate", "15/12/2019"},
    };
    for (const auto& [name, value] : fields)
        EXPECT_EQ(identity.field(name).text(), value) << name;

    auto setup = db.returnRS("SELECT fld_SetPW FROM tbl_SetPassword");
    ASSERT_EQ(setup.recordCount(), 1u);
    EXPECT_TRUE(verifyPassword(setup.field("fld_SetPW").text(), "Setup1"));

    auto password = db.returnRS("SELECT * FROM tbl_Password");
    ASSERT_EQ(password.recordCount(), 1u);
    // The single password row starts with an empty effective date and an empty login password.
    EXPECT_EQ(password.field("fld_EffDate").text(), "");
    EXPECT_EQ(password.field("fld_LogPw").text(), "");
}

TEST(DeliveredDatabase, RefusesWhenADatabaseExistsAndChangesNothing) {
    // Either file alone must block creation, and each pass uses its own folder.
    for (const char* name : {kWorkingFileName, kProtectedFileName}) {
        TempFolder folder;
        salvora::data::test::useCheapHashes();
        salvora::data::test::writeBytes(folder.path() / name, "the user's data");
        const auto outcome = createDeliveredDatabase(folder.path(), Settings());
        EXPECT_FALSE(outcome.ok) << name;
        // The message names the file found, and the bytes stay as written. The folder still holds
        // only that one file, so nothing was left behind.
        EXPECT_NE(outcome.message.find(name), std::string::npos) << outcome.message;
        EXPECT_EQ(salvora::data::test::readBytes(folder.path() / name), "the user's data");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    }
}

TEST(DeliveredDatabase, CreatesAMissingFolderAndLeavesOnlyTheProtectedFile) {
    TempFolder folder;
    salvora::data::test::useCheapHashes();
    const auto home = folder.path() / "new" / "home";
    // Neither folder level exists yet, so both must be made.
    ASSERT_TRUE(createDeliveredDatabase(home, Settings()).ok);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(home))
        names.push_back(entry.path().filename().string());
    // Only the protected file remains, because this call does not make the working file.
    EXPECT_EQ(names, std::vector<std::string>{kProtectedFileName});
}
