#pragma once

#include "session/Session.h"

#include <string>
#include <string_view>

namespace salvora::profile {

// The controls of the company profile screen, named as the focus fields of the rules' outcomes.
inline constexpr const char* kCoCode = "txtCoCode";
inline constexpr const char* kCoName = "txtCoName";
inline constexpr const char* kCoAcNo = "txtCoAcNo";
inline constexpr const char* kEPFAct = "dcEPFAct";
inline constexpr const char* kMode = "dcMode";
inline constexpr const char* kCoEPF = "txtCoEPF";
inline constexpr const char* kSocsoAct = "dcSocsoAct";
inline constexpr const char* kModeSocso = "dcModeSocso";
inline constexpr const char* kCoSocso = "txtCoSocso";
inline constexpr const char* kTaxAct = "dcTaxAct";
inline constexpr const char* kCoTaxHQ = "txtCoTaxHQ";
inline constexpr const char* kCoTax = "txtCoTax";
inline constexpr const char* kState = "dcState";
inline constexpr const char* kCoPIC = "txtCoPIC";
inline constexpr const char* kCoTel = "txtCoTel";

inline constexpr const char* kYes = "Y";
inline constexpr const char* kNo = "N";

// The employer numbers, each with its activation list, its number field(s) and, for EPF and SOCSO,
// its first-time registration list.
enum class Group { Epf, Socso, Tax };

// One group's switches: the activation code shown in its list, whether its number field(s) and its
// registration list are enabled. The tax group has no registration list.
struct GroupState {
    std::string act;
    bool numberEnabled = false;
    bool modeEnabled = false;
};

// The screen's working state: the text of every field, the code of every list, the groups' switches.
// The mode (first setup or maintenance) is fixed when the screen loads.
struct CoProfile {
    bool firstSetup = false;
    std::string coCode;
    std::string coName;
    std::string coAcNo;
    std::string coEPF;
    std::string coSocso;
    std::string coTaxHQ;
    std::string coTax;
    std::string coPIC;
    std::string coTel;
    std::string stateCode;
    std::string epfMode;
    std::string socsoMode;
    GroupState epf;
    GroupState socso;
    GroupState tax;

    // Code and name can be changed only while the initial identity is set up.
    bool codeNameEditable() const { return firstSetup; }
};

// The screen's state when it loads: in maintenance the session values with the account in its display
// mask; in first setup everything empty, both registrations "Y" and every group switched off.
CoProfile loadCoProfile(const session::Session& session, bool firstSetup);

// The account shown in its display mask: "000-0-00000000-0" for a 13-digit number of the "8881" series,
// "000-000-000000-0" for any other 13-digit number; anything else as cleaned.
std::string maskedCoAcNo(std::string_view cleaned);

// A list code as it is compared and stored: trimmed and upper-cased.
std::string listCode(const std::string& code);

GroupState& groupState(CoProfile& profile, Group group);
// The number field whose emptiness switches a group off: the EPF, the SOCSO and the tax HQ number.
const std::string& keyNumber(const CoProfile& profile, Group group);

// Activation "N", number field(s) and registration list disabled; the texts are kept.
void switchOff(CoProfile& profile, Group group);

// chkcoref: every group whose key number is exactly empty is switched off.
void chkcoref(CoProfile& profile);

// A click in a group's activation list: the other groups with an empty key number are switched off,
// then the group follows its list ("Y" on, "N" off). The SOCSO registration list comes on only for an
// empty or a 12-character SOCSO number.
void activationClicked(CoProfile& profile, Group group);

} // namespace salvora::profile
