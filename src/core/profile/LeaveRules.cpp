/*
 * Applies the rules that run when the user leaves a number field of the profile screen. The EPF
 * and SOCSO fields share leaveEmployerNo. It gets an EmployerField that names the group's members
 * through member pointers, along with its validator, message and focus field. The tax HQ field,
 * the tax branch field and the account field each have their own rule. Every rule rewrites the
 * CoProfile in place and returns an Outcome. A refused number is emptied through refuse; a refused
 * account is left as typed.
 */
#include "profile/LeaveRules.h"

#include "rules/AccountNo.h"
#include "rules/Statutory.h"
#include "rules/Text.h"

namespace salvora::profile {

namespace {

// What differs between leaving the EPF and the SOCSO field.
struct EmployerField {
    Group group;
    // Member pointers to the number and the registration code let one routine read and write
    // either group's fields.
    std::string CoProfile::*number;
    std::string CoProfile::*registration;
    bool (*valid)(std::string_view);
    const char* message;
    const char* field;
};

const EmployerField kEpfField{Group::Epf, &CoProfile::coEPF, &CoProfile::epfMode,
                              validCoEPF, kInvalidEPF,       kCoEPF};
const EmployerField kSocsoField{Group::Socso, &CoProfile::coSocso, &CoProfile::socsoMode,
                                validCoSocso, kInvalidSocso,       kCoSocso};

// The field is emptied before the outcome is returned, so the profile never keeps a refused
// number.
Outcome refuse(std::string& number, const char* message, const char* field) {
    number.clear();
    return Outcome::fail(message, Icon::Information, field);
}

Outcome leaveEmployerNo(CoProfile& profile, const EmployerField& rule, const std::string& stored) {
    std::string& number = profile.*rule.number;
    const std::string typed = trim(number);
    // A blank number switches the group off, empties the text and resets the registration to "Y".
    if (typed.empty()) {
        switchOff(profile, rule.group);
        number.clear();
        profile.*rule.registration = kYes;
        return Outcome::pass();
    }
    // Numbers of a group that is not "Y" are never validated.
    if (groupState(profile, rule.group).act != kYes)
        return Outcome::pass();
    // The validator sees the text as typed, spaces included, while the comparison below uses the
    // trimmed text.
    if (!rule.valid(number))
        return refuse(number, rule.message, rule.field);
    // For example, with stored "123" and typed "124", the registration becomes "Y"; retyping "123"
    // keeps the chosen registration.
    if (stored.empty() || stored != typed)
        profile.*rule.registration = kYes;
    return Outcome::pass();
}

} // namespace

Outcome leaveCoEPF(CoProfile& profile, const std::string& storedEPF) {
    return leaveEmployerNo(profile, kEpfField, storedEPF);
}

Outcome leaveCoSocso(CoProfile& profile, const std::string& storedSocso) {
    // Upper-casing comes first, so the validator and the stored text both see capitals.
    profile.coSocso = upper(profile.coSocso);
    return leaveEmployerNo(profile, kSocsoField, storedSocso);
}

Outcome leaveCoTaxHQ(CoProfile& profile) {
    // A blank HQ number also empties the branch number, because the branch number follows the HQ
    // one.
    if (trim(profile.coTaxHQ).empty()) {
        switchOff(profile, Group::Tax);
        profile.coTaxHQ.clear();
        profile.coTax.clear();
        return Outcome::pass();
    }
    if (profile.tax.act != kYes)
        return Outcome::pass();
    if (!validCoTaxHQ(profile.coTaxHQ))
        return refuse(profile.coTaxHQ, kInvalidTaxHQ, kCoTaxHQ);
    // For example, a valid HQ number typed while the branch field is blank also fills the branch
    // field.
    if (trim(profile.coTax).empty())
        profile.coTax = profile.coTaxHQ;
    return Outcome::pass();
}

Outcome leaveCoTax(CoProfile& profile) {
    // A blank branch number takes the HQ number even when the tax group is off, and it is not
    // validated.
    if (trim(profile.coTax).empty()) {
        if (!trim(profile.coTaxHQ).empty())
            profile.coTax = profile.coTaxHQ;
        return Outcome::pass();
    }
    if (profile.tax.act != kYes)
        return Outcome::pass();
    if (!validCoTax(profile.coTax))
        return refuse(profile.coTax, kInvalidTax, kCoTax);
    // This mirrors leaveCoTaxHQ: a valid branch number fills a blank HQ field.
    if (trim(profile.coTaxHQ).empty())
        profile.coTaxHQ = profile.coTax;
    return Outcome::pass();
}

Outcome leaveCoAcNo(CoProfile& profile) {
    const std::string digits = cleanAcNo(profile.coAcNo);
    // An empty account passes here, but checkSave refuses it at save.
    if (digits.empty())
        return Outcome::pass();
    // The critical icon is used and the text is not cleared, unlike the number rules.
    if (!depositInternalForm(digits))
        return Outcome::fail(kInvalidAcNo, Icon::Critical, kCoAcNo);
    profile.coAcNo = maskedCoAcNo(digits);
    return Outcome::pass();
}

} // namespace salvora::profile
