/*
 * Tests the login step on a freshly loaded session: which screen a correct password leads to, the
 * icon and text of each refusal, and that the terms check comes before any database read. It also
 * checks that legacy encoded passwords are replaced by hashes on a successful login. Both exits
 * are checked to confirm with the user and to put the database under its protected name, and an
 * exit still ends when that protection fails.
 */
#include "SessionFixture.h"

#include "crypto/PasswordHash.h"
#include "session/EbcPass.h"
#include "session/LoadStep.h"
#include "session/Login.h"

namespace salvora::session {
namespace {

class Login : public testing::SessionFixture {
protected:
    // The load step's own messages are cleared so each test sees only what login shows.
    Session loaded() {
        Session s;
        runLoadStep(s, files(), m_dialogs);
        m_dialogs.clear();
        return s;
    }
    // Each call loads a new session, so database edits made between calls take effect on the next
    // login.
    Step loginWith(const std::string& typed, bool terms = true) {
        return login(files(), loaded(), typed, terms, m_settings, m_dialogs);
    }
    // The fixed effective date means no change is due, so a correct legacy password routes to the
    // main menu rather than the change screen.
    void setLegacy(const std::string& license, const std::string& version) const {
        db().runSQL("UPDATE tbl_Identity SET fld_License = ?, fld_Version = ?",
                    {encodePassword(license), encodePassword(version)});
        db().runSQL("UPDATE tbl_Password SET fld_EffDate = '01/01/2020'");
    }
    std::string stored(const char* column) const {
        return db().returnRS(std::string("SELECT ") + column + " AS v FROM tbl_Identity").field("v").text();
    }
};

TEST(LanguageCheck, OnlyTheFourEnglishSettingsAllowALogin) {
    EXPECT_TRUE(checkLanguage(systemLanguage("en_MY.UTF-8")).ok);
    const auto refused = checkLanguage(systemLanguage("en_AU.UTF-8"));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.icon, Icon::Critical);
    EXPECT_EQ(refused.message, "The current Language for non-unicode programs is English (Australia).\r"
                               "Please change the language setting to English (United States)");
}

TEST_F(Login, Routing) {
    struct Case {
        const char* name;
        const char* typed;
        bool dueChange;
        Screen expected;
    };
    const Case cases[] = {
        {"login password, change due", "246135", true, Screen::ChangePass},
        {"login password", "246135", false, Screen::MainMenu},
        {"set-up password", "Sv2019", false, Screen::CoProfile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ten spaces as the effective date make a change due, which turns the correct login
        // password into the ChangePass screen; a real date gives MainMenu.
        db().runSQL("UPDATE tbl_Password SET fld_EffDate = ?", {c.dueChange ? "          " : "01/01/2020"});
        const auto step = loginWith(c.typed);
        EXPECT_TRUE(step.ok);
        EXPECT_EQ(step.next, c.expected);
        EXPECT_TRUE(m_dialogs.texts().empty());
    }
}

// The set-up password wins even when the license column holds the same value, and it needs no
// identity row at all.
TEST_F(Login, SetupPasswordOpensTheProfileEvenWhenItIsAlsoTheLoginPasswordOrThereIsNoIdentity) {
    db().runSQL("UPDATE tbl_Identity SET fld_License = (SELECT fld_SetPW FROM tbl_SetPassword)");
    EXPECT_EQ(loginWith("Sv2019").next, Screen::CoProfile);
    db().runSQL("DELETE FROM tbl_Identity");
    EXPECT_EQ(loginWith("Sv2019").next, Screen::CoProfile);
}

TEST_F(Login, Refusals) {
    struct Case {
        const char* typed;
        Icon icon;
        const char* message;
    };
    // Only inputs shorter than six characters get the length message. A seven-character input and
    // a six-character one in the wrong case both reach the comparison and get the critical
    // refusal, so the match is case-sensitive.
    const Case cases[] = {
        {"24613", Icon::Information, "Invalid password! Your password must be exactly 6 characters."},
        {"", Icon::Information, "Invalid password! Your password must be exactly 6 characters."},
        {"246136", Icon::Critical, "Invalid password! Please try again!"},
        {"SV2019", Icon::Critical, "Invalid password! Please try again!"},
        {"2461357", Icon::Critical, "Invalid password! Please try again!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        m_dialogs.clear();
        const auto step = loginWith(c.typed);
        EXPECT_FALSE(step.ok);
        EXPECT_EQ(step.next, Screen::None);
        EXPECT_EQ(step.focus, "txtPassword");
        ASSERT_EQ(m_dialogs.shown().size(), 1u);
        EXPECT_EQ(m_dialogs.shown()[0].icon, c.icon);
        EXPECT_EQ(m_dialogs.shown()[0].text, c.message);
    }
}

// The working file is removed after loading, yet the only dialog is the terms warning, so the
// database is not opened while the box is unticked.
TEST_F(Login, TermsAreCheckedBeforeTheDatabaseIsRead) {
    const auto s = loaded();
    std::filesystem::remove(m_folder / "DBSalv5.accdb");
    const auto step = login(files(), s, "246135", false, m_settings, m_dialogs);
    EXPECT_FALSE(step.ok);
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(m_dialogs.shown()[0].text, "Please click on the Terms and Conditions checkbox!");
}

TEST_F(Login, LegacyEncodedPasswordsAreAcceptedAndReplacedByHashes) {
    setLegacy("abc123", "old999");
    // ABC123 is refused, and the stored legacy value stays as it was; only a successful login
    // rewrites it.
    EXPECT_EQ(loginWith("ABC123").next, Screen::None);
    EXPECT_EQ(stored("fld_License"), encodePassword("abc123"));

    EXPECT_EQ(loginWith("abc123").next, Screen::MainMenu);
    EXPECT_TRUE(crypto::isPasswordHash(stored("fld_License")));
    EXPECT_TRUE(crypto::verifyPassword(stored("fld_License"), "abc123"));
    // The version column, never typed here, is hashed from its own legacy value in the same
    // successful login.
    EXPECT_TRUE(crypto::verifyPassword(stored("fld_Version"), "old999"));
    // The hash keeps working, in the same letter case only.
    EXPECT_EQ(loginWith("abc123").next, Screen::MainMenu);
    EXPECT_EQ(loginWith("ABC123").next, Screen::None);
}

TEST_F(Login, LegacySetupPasswordsAreCheckedRowByRowAndUpgraded) {
    db().runSQL("INSERT INTO tbl_SetPassword (fld_SetPW) VALUES (?), (?)",
                {encodePassword("Setup1"), encodePassword("Setup2")});
    // Only the row that matched is upgraded; the first added row keeps its encoded form.
    EXPECT_EQ(loginWith("Setup2").next, Screen::CoProfile);
    auto rs = db().returnRS("SELECT fld_SetPW FROM tbl_SetPassword ORDER BY rowid");
    rs.moveNext();
    EXPECT_EQ(rs.field("fld_SetPW").text(), encodePassword("Setup1"));
    rs.moveNext();
    EXPECT_TRUE(crypto::verifyPassword(rs.field("fld_SetPW").text(), "Setup2"));
}

TEST_F(Login, EmptyStoredPasswordMatchesNothing) {
    db().runSQL("UPDATE tbl_Identity SET fld_License = ''");
    EXPECT_EQ(loginWith("").next, Screen::None);
    // Six spaces pass the length rule but still match nothing against the empty stored value.
    EXPECT_EQ(loginWith("      ").next, Screen::None);
}

TEST_F(Login, ForeignCharactersNeverMatchALegacyValue) {
    setLegacy("abc123", "old999");
    // Such an input encodes to a 15-character value, and the login is refused rather than matched.
    EXPECT_EQ(encodePassword("abc12!").size(), 15u);
    EXPECT_EQ(loginWith("abc12!").next, Screen::None);
}

TEST_F(Login, ExitsPutTheDatabaseUnderItsProtectedName) {
    // The scripted no answers only the first confirmation, so nothing moves and the screen stays.
    // The next confirmation is a yes, so the run ends and the file takes its protected name.
    m_dialogs.answer(false);
    EXPECT_EQ(exitFromMainMenu(files(), m_dialogs).next, Screen::None);
    EXPECT_TRUE(exists("DBSalv5.accdb"));
    EXPECT_EQ(exitFromMainMenu(files(), m_dialogs).next, Screen::End);
    EXPECT_TRUE(exists("SecureDB5.exe"));
    EXPECT_FALSE(exists("DBSalv5.accdb"));
    data::unSecureFile(files());
    // exitFromLogin protects the file as well and leaves no Temp.accdb; each of the three exit
    // calls asked the same question.
    EXPECT_EQ(exitFromLogin(files(), m_dialogs).next, Screen::End);
    EXPECT_TRUE(exists("SecureDB5.exe"));
    EXPECT_FALSE(exists("DBSalv5.accdb"));
    EXPECT_FALSE(exists("Temp.accdb"));
    EXPECT_EQ(m_dialogs.texts(),
              std::vector<std::string>(3, "Are you sure you want to exit Salvora System?"));
}

// A database that cannot be put under its protected name is reported as that routine's error, and the
// run ends all the same: the next start takes the working file as it is.
TEST_F(Login, AnExitWhoseProtectionFailsStillEnds) {
    // A protected name that cannot even be looked at: a link to itself.
    std::error_code code;
    // The relative target resolves to the link itself, so any look through it fails; where links
    // cannot be made, the test is skipped.
    std::filesystem::create_symlink("SecureDB5.exe", m_folder / "SecureDB5.exe", code);
    if (code)
        GTEST_SKIP() << "no symbolic links here: " << code.message();
    EXPECT_EQ(exitFromLogin(files(), m_dialogs).next, Screen::End);
    EXPECT_EQ(exitFromMainMenu(files(), m_dialogs).next, Screen::End);
    const auto texts = m_dialogs.texts();
    // Each exit shows its confirmation and then the SecureFile error, so the errors sit at
    // positions 1 and 3.
    ASSERT_EQ(texts.size(), 4u);
    for (const std::size_t i : {1u, 3u})
        EXPECT_EQ(texts[i].rfind("Error Modules-SecureFile: ", 0), 0u) << texts[i];
    EXPECT_TRUE(exists("DBSalv5.accdb"));
}

} // namespace
} // namespace salvora::session
