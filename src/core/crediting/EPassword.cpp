/*
 * Supports the ePassword step that ends a company's first-time EPF or SOCSO registration. It
 * provides the dialog texts for each body, checks the typed password against the set-up passwords,
 * switches that body's mode in tbl_Identity to "N", and reads both modes back for the screen.
 */
#include "crediting/EPassword.h"

#include "data/ClsSalvora.h"
#include "rules/Text.h"
#include "session/Password.h"

namespace salvora::crediting {

EPasswordText ePasswordText(RegistrationBody body, const session::Session& session) {
    // Only the EPF text asks for the confirmation letter line. Each caption names the company's
    // number with that body.
    if (body == RegistrationBody::Epf)
        return {"EPF - " + session.strCoEPF,
                "This is to confirm that you have received the test file's result/status from EPF and you "
                "may now "
                "proceed with making payment to EPF via Salvora.",
                true};
    return {
        "SOCSO - " + session.strCoSocso,
        "This is to confirm that you have received the test file's result/status from SOCSO and you may now "
        "proceed with making payment to SOCSO via Salvora.",
        false};
}

bool confirmEPassword(const data::ClsSalvora& db, RegistrationBody body, const std::string& typed) {
    auto connection = db.getConnection();
    // A mismatch returns before any write, so the stored mode stays as it was.
    if (!session::matchingSetPassword(session::readSetPasswords(connection), trim(typed)))
        return false;
    // The update has no condition, so it sets the mode on every tbl_Identity row.
    connection.execute(body == RegistrationBody::Epf ? "UPDATE tbl_Identity SET fld_EPFMode = ?"
                                                     : "UPDATE tbl_Identity SET fld_SocsoMode = ?",
                       {"N"});
    return true;
}

RegistrationModes readRegistrationModes(const data::ClsSalvora& db) {
    auto identity = db.returnRS("SELECT fld_EPFMode, fld_SocsoMode FROM tbl_Identity");
    // An empty table yields two empty modes. Stored values are trimmed and upper-cased, so "y "
    // reads as "Y".
    if (identity.eof())
        return {};
    return {upper(trim(identity.field("fld_EPFMode").text())),
            upper(trim(identity.field("fld_SocsoMode").text()))};
}

} // namespace salvora::crediting
