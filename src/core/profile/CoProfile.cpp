/*
 * Builds and adjusts the company profile screen's working state. loadCoProfile picks either a
 * maintenance profile copied from the session or an empty first-setup profile. After that,
 * chkcoref and activationClicked bring each group's switches in line with its key number and its
 * activation list. groupState and keyNumber map a Group to its members, so the same code serves
 * all three groups. The enabled flags are set at load by storedGroup and later by switchOff and
 * followList.
 */
#include "profile/CoProfile.h"

#include "rules/AccountNo.h"
#include "rules/Text.h"

#include <array>

namespace salvora::profile {

namespace {

constexpr std::array<Group, 3> kGroups = {Group::Epf, Group::Socso, Group::Tax};
// The exact digit count an account needs before maskedCoAcNo gives it a display mask.
constexpr std::size_t kDepositLength = 13;
// The SOCSO number length at which followList enables the SOCSO registration list.
constexpr std::size_t kSocsoLength = 12;

// An empty or unknown code still enables the number field, since only "N" disables it. For
// example, " y " becomes "Y" and enables both switches when hasRegistration is true.
GroupState storedGroup(const std::string& flag, bool hasRegistration) {
    GroupState state;
    state.act = listCode(flag);
    state.numberEnabled = state.act != kNo;
    state.modeEnabled = hasRegistration && state.act == kYes;
    return state;
}

CoProfile maintenanceProfile(const session::Session& session) {
    CoProfile profile;
    profile.coCode = session.strCoCode;
    profile.coName = session.strCoName;
    // The account is rebuilt from its original stored form: it is cleaned and then masked again,
    // so only a 13-digit number shows masked.
    profile.coAcNo = maskedCoAcNo(cleanAcNo(session.strOriCoAcNo));
    profile.coEPF = session.strCoEPF;
    profile.coSocso = session.strCoSocso;
    profile.coTaxHQ = session.strCoTaxHQ;
    profile.coTax = session.strCoTax;
    profile.coPIC = session.strCoPIC;
    profile.coTel = session.strCoTel;
    profile.stateCode = listCode(session.strStateCode);
    profile.epfMode = listCode(session.strEPFMode);
    profile.socsoMode = listCode(session.strSocsoMode);
    profile.epf = storedGroup(session.strActEPF, true);
    profile.socso = storedGroup(session.strActSocso, true);
    // Tax passes false because it has no registration list, so its modeEnabled stays false
    // whatever its flag is.
    profile.tax = storedGroup(session.strActTax, false);
    return profile;
}

// Texts stay empty, and every act of "N" keeps both enabled flags at their false defaults, the
// same state switchOff leaves.
CoProfile firstSetupProfile() {
    CoProfile profile;
    profile.firstSetup = true;
    profile.epfMode = kYes;
    profile.socsoMode = kYes;
    for (Group group : kGroups)
        groupState(profile, group).act = kNo;
    return profile;
}

// Turns a group on or off as its activation list now shows; a list showing neither leaves it as it is.
void followList(CoProfile& profile, Group group) {
    GroupState& state = groupState(profile, group);
    if (state.act != kYes && state.act != kNo)
        return;
    const bool on = state.act == kYes;
    state.numberEnabled = on;
    switch (group) {
    case Group::Epf:
        state.modeEnabled = on;
        break;
    case Group::Socso:
        // An empty SOCSO number enables the list, and so does one of exactly 12 characters; for
        // example, a 10-character number leaves it disabled.
        state.modeEnabled =
            on && (profile.coSocso.empty() || characterCount(profile.coSocso) == kSocsoLength);
        break;
    case Group::Tax:
        // Tax has no registration list, so only its number field follows the list.
        break;
    }
}

} // namespace

// Only 13 digits are masked, and the "8881" prefix picks the other mask. For example, a 12-digit
// or mixed input comes back unchanged.
std::string maskedCoAcNo(std::string_view cleaned) {
    if (cleaned.size() != kDepositLength || !isDigits(cleaned))
        return std::string(cleaned);
    const bool series8881 = cleaned.starts_with(k8881Series);
    return displayAcNo(cleaned, series8881 ? BankAcCode::Deposit8881 : BankAcCode::Deposit);
}

CoProfile loadCoProfile(const session::Session& session, bool firstSetup) {
    return firstSetup ? firstSetupProfile() : maintenanceProfile(session);
}

std::string listCode(const std::string& code) {
    return upper(trim(code));
}

// Tax breaks out of the switch and is returned after it, so every path returns a member without a
// default case.
GroupState& groupState(CoProfile& profile, Group group) {
    switch (group) {
    case Group::Epf:
        return profile.epf;
    case Group::Socso:
        return profile.socso;
    case Group::Tax:
        break;
    }
    return profile.tax;
}

const std::string& keyNumber(const CoProfile& profile, Group group) {
    switch (group) {
    case Group::Epf:
        return profile.coEPF;
    case Group::Socso:
        return profile.coSocso;
    case Group::Tax:
        break;
    }
    return profile.coTaxHQ;
}

void switchOff(CoProfile& profile, Group group) {
    GroupState& state = groupState(profile, group);
    state.act = kNo;
    state.numberEnabled = false;
    state.modeEnabled = false;
}

// The emptiness test is exact, not trimmed, so a key number made only of spaces keeps its group
// on.
void chkcoref(CoProfile& profile) {
    for (Group group : kGroups)
        if (keyNumber(profile, group).empty())
            switchOff(profile, group);
}

// The clicked group itself is never switched off here, so choosing "Y" with an empty number turns
// it on until chkcoref or a leave rule runs.
void activationClicked(CoProfile& profile, Group group) {
    for (Group other : kGroups)
        if (other != group && keyNumber(profile, other).empty())
            switchOff(profile, other);
    followList(profile, group);
}

} // namespace salvora::profile
