/*
 * Tests the company profile form logic. loadCoProfile builds a CoProfile from a stored session.
 * The leave and activation functions run when a field is left or a group is switched, and they
 * rewrite fields and enable flags. They return an Outcome that, on refusal, carries a message, an
 * icon and the field to focus. The EPF, SOCSO and tax groups each keep an act value plus number
 * and mode enable flags, which these functions keep consistent. Every test starts from
 * storedSession, and loadCoProfile's second argument chooses between keeping the stored values and
 * first setup.
 */
#include "profile/CoProfile.h"
#include "profile/LeaveRules.h"

#include <gtest/gtest.h>

namespace salvora::profile {
namespace {

// The stored activations are EPF "Y", SOCSO "N" and tax empty, so loading meets an on value, an
// off value and a blank one.
session::Session storedSession() {
    session::Session s;
    s.strCoCode = "AB12";
    s.strCoName = "ACME TRADING";
    s.strOriCoAcNo = "8881123456781";
    s.strCoEPF = "12345678";
    s.strCoSocso = "B32012345678";
    s.strCoTaxHQ = "1234567890";
    s.strCoTax = "1234567890";
    s.strCoPIC = "ALI";
    s.strCoTel = "03-1234";
    s.strStateCode = "14";
    s.strEPFMode = "N";
    s.strSocsoMode = "N";
    s.strActEPF = "Y";
    s.strActSocso = "N";
    s.strActTax = "";
    return s;
}

TEST(CoProfileLoad, MaintenanceFollowsTheStoredFlags) {
    const CoProfile p = loadCoProfile(storedSession(), false);
    EXPECT_FALSE(p.codeNameEditable());
    // On load a stored 13-digit account comes back masked: 8881123456781 becomes 888-1-12345678-1.
    EXPECT_EQ(p.coAcNo, "888-1-12345678-1");
    EXPECT_TRUE(p.epf.numberEnabled);
    EXPECT_TRUE(p.epf.modeEnabled);
    // An act value of "N" disables both the number and the registration mode of its group.
    EXPECT_FALSE(p.socso.numberEnabled);
    EXPECT_FALSE(p.socso.modeEnabled);
    // Anything but "N" leaves the numbers enabled.
    EXPECT_TRUE(p.tax.numberEnabled);
}

TEST(CoProfileLoad, FirstSetupStartsEmptyAndSwitchedOff) {
    const CoProfile p = loadCoProfile(storedSession(), true);
    EXPECT_TRUE(p.codeNameEditable());
    EXPECT_EQ(p.coCode + p.coName + p.coAcNo + p.coEPF + p.coSocso + p.coTaxHQ + p.coTax + p.coPIC + p.coTel +
                  p.stateCode,
              "");
    // First setup starts both registration modes at "Y", even though every group is off.
    EXPECT_EQ(p.epfMode + p.socsoMode, "YY");
    for (const GroupState* g : {&p.epf, &p.socso, &p.tax}) {
        EXPECT_EQ(g->act, "N");
        EXPECT_FALSE(g->numberEnabled);
        EXPECT_FALSE(g->modeEnabled);
    }
}

TEST(CoProfileLoad, AccountMaskByKind) {
    // The grouping depends on the digits. 1230123456783 splits 3-3-6-1, while 8881123456781 splits
    // 3-1-8-1.
    EXPECT_EQ(maskedCoAcNo("1230123456783"), "123-012-345678-3");
    EXPECT_EQ(maskedCoAcNo("8881123456781"), "888-1-12345678-1");
    // A value that is no 13-digit number is shown as it is, never cut or padded.
    EXPECT_EQ(maskedCoAcNo("12345"), "12345");
    EXPECT_EQ(maskedCoAcNo(""), "");
}

TEST(Chkcoref, SwitchesOffEveryGroupWithAnExactlyEmptyNumber) {
    CoProfile p = loadCoProfile(storedSession(), false);
    p.socso.act = "Y";
    p.coEPF.clear();
    // A single space is not exactly empty, so chkcoref leaves SOCSO switched on.
    p.coSocso = " ";
    p.coTaxHQ.clear();
    chkcoref(p);
    EXPECT_EQ(p.epf.act, "N");
    EXPECT_FALSE(p.epf.numberEnabled);
    EXPECT_FALSE(p.epf.modeEnabled);
    EXPECT_EQ(p.socso.act, "Y");
    EXPECT_EQ(p.tax.act, "N");
    EXPECT_FALSE(p.tax.numberEnabled);
    EXPECT_EQ(p.coTax, "1234567890"); // texts are kept
}

TEST(ActivationList, SwitchesOffTheOtherEmptyGroupsThenFollowsTheList) {
    CoProfile p = loadCoProfile(storedSession(), true);
    p.epf.act = "Y";
    p.coSocso.clear();
    p.socso = {"Y", true, true};
    // Clicking EPF on enables its controls. It also switches off SOCSO because SOCSO's number is
    // empty, even though SOCSO's act was "Y".
    activationClicked(p, Group::Epf);
    EXPECT_TRUE(p.epf.numberEnabled);
    EXPECT_TRUE(p.epf.modeEnabled);
    EXPECT_EQ(p.socso.act, "N");
    EXPECT_FALSE(p.socso.numberEnabled);

    p.epf.act = "N";
    // Once act is "N", the same click disables both EPF controls.
    activationClicked(p, Group::Epf);
    EXPECT_FALSE(p.epf.numberEnabled);
    EXPECT_FALSE(p.epf.modeEnabled);

    p.coEPF = "1";
    p.tax.act = "Y";
    // Switching tax on enables its number, but its mode flag stays off.
    activationClicked(p, Group::Tax);
    EXPECT_TRUE(p.tax.numberEnabled);
    EXPECT_FALSE(p.tax.modeEnabled);
}

// The SOCSO registration list comes on only with an empty or a complete 12-character number.
TEST(ActivationList, SocsoRegistrationByNumberLength) {
    const struct {
        const char* socso;
        bool modeEnabled;
    } cases[] = {
        {"", true}, {"B", false}, {"B3201234567", false}, {"B32012345678", true}, {"B320123456789", false}};
    for (const auto& c : cases) {
        CoProfile p = loadCoProfile(storedSession(), false);
        p.coSocso = c.socso;
        p.socso.act = "Y";
        activationClicked(p, Group::Socso);
        EXPECT_TRUE(p.socso.numberEnabled) << c.socso;
        EXPECT_EQ(p.socso.modeEnabled, c.modeEnabled) << c.socso;
    }
}

TEST(LeaveEmployerNo, NewNumberNeedsANewRegistration) {
    const session::Session s = storedSession();
    const struct {
        const char* typed;
        const char* mode;
    } cases[] = {{"12345678", "N"}, {" 12345678 ", "N"}, {"87654321", "Y"}};
    for (const auto& c : cases) {
        CoProfile p = loadCoProfile(s, false);
        p.coEPF = c.typed;
        EXPECT_TRUE(leaveCoEPF(p, s.strCoEPF).ok);
        EXPECT_EQ(p.epfMode, c.mode) << c.typed;
    }
    CoProfile p = loadCoProfile(s, false);
    p.socso.act = "Y";
    // The typed lowercase letter is uppercased. The result differs from the stored number, so the
    // SOCSO mode becomes "Y".
    p.coSocso = "b32012345679";
    EXPECT_TRUE(leaveCoSocso(p, s.strCoSocso).ok);
    EXPECT_EQ(p.coSocso, "B32012345679");
    EXPECT_EQ(p.socsoMode, "Y");
}

TEST(LeaveEmployerNo, RefusalsEmptyTheField) {
    const session::Session s = storedSession();
    const struct {
        Group group;
        const char* typed;
        const char* message;
    } cases[] = {
        {Group::Epf, "472805", kInvalidEPF},
        {Group::Epf, "12.3.4", kInvalidEPF},
        {Group::Socso, "B7265013K", kInvalidSocso},
        {Group::Socso, "B3201234567", kInvalidSocso},
    };
    for (const auto& c : cases) {
        CoProfile p = loadCoProfile(s, false);
        p.socso.act = "Y";
        // The reference lets one loop fill and check whichever field the case names.
        std::string& field = c.group == Group::Epf ? p.coEPF : p.coSocso;
        field = c.typed;
        const Outcome o = c.group == Group::Epf ? leaveCoEPF(p, s.strCoEPF) : leaveCoSocso(p, s.strCoSocso);
        EXPECT_FALSE(o.ok) << c.typed;
        EXPECT_EQ(o.message, c.message);
        EXPECT_EQ(o.icon, Icon::Information);
        EXPECT_EQ(o.focusField, c.group == Group::Epf ? kCoEPF : kCoSocso);
        // After a refusal the field is emptied, and focus goes back to it with an information
        // icon.
        EXPECT_EQ(field, "") << c.typed;
    }
}

TEST(LeaveEmployerNo, EmptiedNumberSwitchesItsGroupOff) {
    CoProfile p = loadCoProfile(storedSession(), false);
    p.epfMode = "N";
    p.coEPF = "   ";
    // Spaces alone trim to empty. The EPF group then switches off and its mode goes back to "Y".
    EXPECT_TRUE(leaveCoEPF(p, "12345678").ok);
    EXPECT_EQ(p.coEPF, "");
    EXPECT_EQ(p.epf.act, "N");
    EXPECT_FALSE(p.epf.numberEnabled);
    EXPECT_FALSE(p.epf.modeEnabled);
    EXPECT_EQ(p.epfMode, "Y");
}

TEST(LeaveEmployerNo, NotCheckedWhileTheGroupIsOff) {
    CoProfile p = loadCoProfile(storedSession(), false);
    p.coSocso = "B7265013K";
    // SOCSO is off in the stored session, so its number is not checked and stays as typed.
    EXPECT_TRUE(leaveCoSocso(p, "").ok);
    EXPECT_EQ(p.coSocso, "B7265013K");
}

TEST(LeaveTax, HeadOfficeAndBranchCopying) {
    CoProfile p = loadCoProfile(storedSession(), false);
    p.tax.act = "Y";
    p.coTax.clear();
    p.coTaxHQ = "1122334455";
    EXPECT_TRUE(leaveCoTaxHQ(p).ok);
    // With the branch number empty, leaving the HQ field copies the HQ number into it.
    EXPECT_EQ(p.coTax, "1122334455");

    // A branch number of its own is kept when the HQ number changes.
    p.coTax = "9988776655";
    p.coTaxHQ = "1122334466";
    EXPECT_TRUE(leaveCoTaxHQ(p).ok);
    EXPECT_EQ(p.coTax, "9988776655");

    // An emptied branch number takes the HQ number back.
    p.coTax = "  ";
    EXPECT_TRUE(leaveCoTax(p).ok);
    EXPECT_EQ(p.coTax, "1122334466");

    // A valid branch number fills an empty HQ field.
    p.coTaxHQ = "";
    p.coTax = "5566778899";
    EXPECT_TRUE(leaveCoTax(p).ok);
    EXPECT_EQ(p.coTaxHQ, "5566778899");

    // Emptying the HQ number empties both and switches the group off.
    p.coTaxHQ = " ";
    EXPECT_TRUE(leaveCoTaxHQ(p).ok);
    EXPECT_EQ(p.coTaxHQ + p.coTax, "");
    EXPECT_EQ(p.tax.act, "N");
    EXPECT_FALSE(p.tax.numberEnabled);
}

TEST(LeaveTax, Refusals) {
    const struct {
        bool headOffice;
        const char* typed;
    } cases[] = {{true, "0581027364"},  {true, "581027364"},   {true, "12345"},
                 {false, "0000000000"}, {false, "0581027364"}, {false, "12345678901"}};
    for (const auto& c : cases) {
        CoProfile p = loadCoProfile(storedSession(), false);
        p.tax.act = "Y";
        std::string& field = c.headOffice ? p.coTaxHQ : p.coTax;
        field = c.typed;
        const Outcome o = c.headOffice ? leaveCoTaxHQ(p) : leaveCoTax(p);
        EXPECT_FALSE(o.ok) << c.typed;
        EXPECT_EQ(o.message, c.headOffice ? kInvalidTaxHQ : kInvalidTax);
        EXPECT_EQ(o.focusField, c.headOffice ? kCoTaxHQ : kCoTax);
        // As with employer numbers, a refused tax number empties its own field.
        EXPECT_EQ(field, "");
    }
}

TEST(LeaveAccount, MaskOrRefusal) {
    const struct {
        const char* typed;
        bool ok;
        const char* shown;
    } cases[] = {
        {"1230123456783", true, "123-012-345678-3"},
        {"888-1-12345678-1", true, "888-1-12345678-1"},
        {"8881123456781", true, "888-1-12345678-1"},
        {"4562123456787", true, "456-212-345678-7"},
        {"1230123456784", false, "1230123456784"},
        {"8881123456782", false, "8881123456782"},
        {"123456", false, "123456"},
        {"", true, ""},
        {"-", true, "-"},
    };
    for (const auto& c : cases) {
        CoProfile p;
        // A default CoProfile is enough, since leaveCoAcNo reads only coAcNo here.
        p.coAcNo = c.typed;
        const Outcome o = leaveCoAcNo(p);
        EXPECT_EQ(o.ok, c.ok) << c.typed;
        EXPECT_EQ(p.coAcNo, c.shown) << c.typed;
        // Changing only the last digit turns an accepted number into a refused one, so that digit
        // is checked against the rest. A refusal keeps the typed text, unlike the employer-number
        // refusals, and uses the critical icon. Empty and "-" are accepted unchanged.
        if (!c.ok) {
            EXPECT_EQ(o.message, "Invalid Orvane Deposit Account No.!");
            EXPECT_EQ(o.icon, Icon::Critical);
            EXPECT_EQ(o.focusField, kCoAcNo);
        }
    }
}

} // namespace
} // namespace salvora::profile
