/*
 * Saves the company profile screen. saveCoProfile runs checkSave, which first switches off groups
 * with empty key numbers and then stops at the first failing entry of kRefusals. Only when every
 * check passes and the user confirms is the profile turned into a ProfileRow of stored forms and
 * written. writeCoProfile does the write in one transaction. Inside that transaction it reads the
 * identity row to decide whether the month's transactions are cleared as well. Any exception
 * becomes a critical dialog and an empty step.
 */
#include "profile/SaveProfile.h"

#include "common/Error.h"
#include "data/ClsSalvora.h"
#include "data/DeliveredDatabase.h"
#include "data/Transaction.h"
#include "profile/LeaveRules.h"
#include "rules/AccountNo.h"
#include "rules/Statutory.h"
#include "rules/Text.h"

#include <array>

namespace salvora::profile {

namespace {

// Whitespace-only text counts as blank.
bool blank(const std::string& text) {
    return trim(text).empty();
}

// One refusal of the save, in the order they are checked.
struct Refusal {
    // Captureless lambdas convert to this pointer, which lets every rule sit in one const table.
    bool (*refused)(const CoProfile&);
    const char* message;
    const char* focus;
    std::string CoProfile::*emptied; // the field emptied with the refusal, if any
};

// The first failing entry wins, so an empty code and an empty name report only the code. Only the
// EPF and SOCSO entries empty their field. For example, act "Y" with EPF number "12A" is refused
// and "12A" is cleared.
const std::array<Refusal, 9> kRefusals = {{
    {[](const CoProfile& p) { return blank(p.coCode); }, "Kindly enter Company Code. ", kCoCode, nullptr},
    {[](const CoProfile& p) { return blank(p.coName); }, "Kindly change Company Name. ", kCoCode, nullptr},
    {[](const CoProfile& p) { return cleanAcNo(p.coAcNo).empty(); },
     "Kindly enter a valid Company Orvane Account No. ", kCoAcNo, nullptr},
    {[](const CoProfile& p) { return p.epf.act == kYes && (blank(p.coEPF) || !isNumeric(p.coEPF)); },
     kInvalidEPF, kCoEPF, &CoProfile::coEPF},
    {[](const CoProfile& p) { return p.socso.act == kYes && !validCoSocso(p.coSocso); }, kInvalidSocso,
     kCoSocso, &CoProfile::coSocso},
    {[](const CoProfile& p) { return p.tax.act == kYes && blank(p.coTaxHQ); },
     "Kindly enter Company Tax HQ No. ", kCoTaxHQ, nullptr},
    {[](const CoProfile& p) { return listCode(p.stateCode).empty(); },
     "Kindly enter Company State Incorporation. ", kState, nullptr},
    {[](const CoProfile& p) { return blank(p.coPIC); }, "Kindly enter Company Contact Person Name.", kCoPIC,
     nullptr},
    {[](const CoProfile& p) { return blank(p.coTel); }, "Kindly enter Company Contact Person Telephone No. ",
     kCoTel, nullptr},
}};

// The first identity row by rowid is read. An empty table throws before the UPDATE runs.
bool initialIdentityInPlace(data::Database& db) {
    auto identity = data::RecordSet::load(db, "SELECT fld_CoCode FROM tbl_Identity ORDER BY rowid LIMIT 1");
    if (identity.eof())
        throw Error(0, "The company identity is missing: the profile cannot be stored", "Salvora");
    return data::isInitialIdentity(identity.field("fld_CoCode").text());
}

} // namespace

Outcome checkSave(CoProfile& profile) {
    // This must run first: an activated group whose key number is exactly empty turns "N" and
    // passes. A number of spaces is not empty, so it stays on and is refused as blank.
    chkcoref(profile);
    for (const Refusal& refusal : kRefusals) {
        if (!refusal.refused(profile))
            continue;
        // A null member pointer means the refusal empties no field.
        if (refusal.emptied)
            (profile.*refusal.emptied).clear();
        return Outcome::fail(refusal.message, Icon::Information, refusal.focus);
    }
    return Outcome::pass();
}

ProfileRow profileRow(const CoProfile& profile) {
    // companyDebitAcNo yields both stored forms of the account from the text on the screen.
    const CoAcNo account = companyDebitAcNo(profile.coAcNo);
    return {
        .fld_CoCode = upper(trim(profile.coCode)),
        .fld_CoName = upper(trim(profile.coName)),
        .fld_CoEPF = trim(profile.coEPF),
        .fld_EPFMode = listCode(profile.epfMode),
        .fld_CoTaxHQ = trim(profile.coTaxHQ),
        .fld_CoTax = trim(profile.coTax),
        .fld_CoSocso = upper(trim(profile.coSocso)),
        .fld_StateCode = listCode(profile.stateCode),
        .fld_CoPIC = upper(trim(profile.coPIC)),
        .fld_CoTel = upper(trim(profile.coTel)),
        .fld_ActEPF = listCode(profile.epf.act),
        .fld_ActSocso = listCode(profile.socso.act),
        .fld_ActTax = listCode(profile.tax.act),
        .fld_SocsoMode = listCode(profile.socsoMode),
        .fld_CoAcNo = account.coAcNo,
        .fld_OriCoAcNo = account.oriCoAcNo,
    };
}

void writeCoProfile(const data::ClsSalvora& db, const ProfileRow& row) {
    // One connection carries the check, the update and the delete, so all three run in the same
    // transaction.
    auto connection = db.getConnection();
    data::Transaction transaction(connection);
    // The initial-identity test has to read fld_CoCode before the UPDATE overwrites it.
    const bool firstSetup = initialIdentityInPlace(connection);
    connection.execute(
        "UPDATE tbl_Identity SET fld_CoCode = ?, fld_CoName = ?, fld_CoEPF = ?, fld_EPFMode = ?, "
        "fld_CoTaxHQ = ?, fld_CoTax = ?, fld_CoSocso = ?, fld_StateCode = ?, fld_CoPIC = ?, "
        "fld_CoTel = ?, fld_ActEPF = ?, fld_ActSocso = ?, fld_ActTax = ?, fld_SocsoMode = ?, "
        "fld_CoAcNo = ?, fld_OriCoAcNo = ?",
        {row.fld_CoCode, row.fld_CoName, row.fld_CoEPF, row.fld_EPFMode, row.fld_CoTaxHQ, row.fld_CoTax,
         row.fld_CoSocso, row.fld_StateCode, row.fld_CoPIC, row.fld_CoTel, row.fld_ActEPF, row.fld_ActSocso,
         row.fld_ActTax, row.fld_SocsoMode, row.fld_CoAcNo, row.fld_OriCoAcNo});
    if (firstSetup)
        connection.execute("DELETE FROM tbl_Transaction");
    // Commit is reached only after both statements succeed; an exception skips it.
    transaction.commit();
}

session::Step saveCoProfile(CoProfile& profile, const data::ClsSalvora& db, Dialogs& dialogs) {
    try {
        // A refused Outcome tests false.
        if (const Outcome refused = checkSave(profile); !refused) {
            dialogs.show(refused.icon, refused.message);
            // Retry keeps the screen and passes the refused field for the focus.
            return session::Step::retry({}, refused.focusField);
        }
        // Declining returns an empty step: nothing is written and no message is shown.
        if (!dialogs.ask(kConfirmSave))
            return {};
        writeCoProfile(db, profileRow(profile));
        dialogs.show(Icon::Information, kSaved);
        return session::Step::done(session::Screen::Login);
    } catch (const std::exception& e) {
        dialogs.show(Icon::Critical, errorText(kSaveErrorPrefix, e));
        return {};
    }
}

} // namespace salvora::profile
