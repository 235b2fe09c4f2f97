/*
 * Fills the session from the database when the login screen starts. Each routine runs its body
 * through trapErrors with its own prefix, so a failing step is reported and runLoadStep moves on.
 * Only a database that unSecureFile cannot put in place ends the load early. Later steps depend on
 * earlier ones: the migration takes the release date just read, and getIdentityInfo reads the
 * database after the schema upgrade and the migration.
 */
#include "session/LoadStep.h"

#include "common/Error.h"
#include "data/ClsSalvora.h"
#include "data/FileProtection.h"
#include "data/Migration.h"
#include "data/ParamUpdate.h"
#include "data/SchemaUpgrade.h"
#include "rules/Text.h"
#include "session/IdentityInfo.h"

#include <functional>

namespace salvora::session {

namespace {

// Falls back in order: the first type-7 parameter, else the first identity row's installation
// date, else the fixed default; each value read is trimmed.
std::string releaseDate(const data::ClsSalvora& db) {
    auto param =
        db.returnRS("SELECT fld_ParamCode FROM tbl_Param WHERE fld_ParamType = 7 ORDER BY rowid LIMIT 1");
    if (!param.eof())
        return trim(param.field("fld_ParamCode").text());
    auto identity = db.returnRS("SELECT fld_InstDate FROM tbl_Identity ORDER BY rowid LIMIT 1");
    if (!identity.eof())
        return trim(identity.field("fld_InstDate").text());
    return kDefaultReleaseDate;
}

std::optional<IdentityRow> readIdentity(const data::ClsSalvora& db) {
    auto rs = db.returnRS("SELECT * FROM tbl_Identity ORDER BY rowid LIMIT 1");
    if (rs.eof())
        return std::nullopt;
    // Every column goes through the same lambda, so each value is trimmed text from the single row
    // read.
    const auto text = [&rs](const char* column) { return trim(rs.field(column).text()); };
    IdentityRow row;
    row.fld_CoCode = text("fld_CoCode");
    row.fld_CoName = text("fld_CoName");
    row.fld_Source = text("fld_Source");
    row.fld_License = text("fld_License");
    row.fld_Version = text("fld_Version");
    row.fld_InstDate = text("fld_InstDate");
    row.fld_OriCoAcNo = text("fld_OriCoAcNo");
    row.fld_CoAcNo = text("fld_CoAcNo");
    row.fld_SVVersion = text("fld_SVVersion");
    row.fld_CoEPF = text("fld_CoEPF");
    row.fld_CoSocso = text("fld_CoSocso");
    row.fld_CoTaxHQ = text("fld_CoTaxHQ");
    row.fld_CoTax = text("fld_CoTax");
    row.fld_CoPIC = text("fld_CoPIC");
    row.fld_CoTel = text("fld_CoTel");
    row.fld_StateCode = text("fld_StateCode");
    row.fld_EPFMode = text("fld_EPFMode");
    row.fld_SocsoMode = text("fld_SocsoMode");
    row.fld_ActEPF = text("fld_ActEPF");
    row.fld_ActSocso = text("fld_ActSocso");
    row.fld_ActTax = text("fld_ActTax");
    row.fld_ProcTime = text("fld_ProcTime");
    return row;
}

} // namespace

void getSVRDateInfo(Session& session, const data::AppFiles& files, Dialogs& dialogs) {
    trapErrors(dialogs, "Error Modules-getSVRDateInfo: ", [&] {
        session.strRelDate = releaseDate(data::ClsSalvora(files));
    });
}

void getCurrentDate(Session& session, Dialogs& dialogs) {
    trapErrors(dialogs,
               "Error Modules-getCurrentDate: ", [&] { session.strCurDate = salvora::getCurrentDate(); });
}

void getIdentityInfo(Session& session, const data::AppFiles& files, Dialogs& dialogs) {
    trapErrors(dialogs, "Error Modules-getIdentityInfo: ", [&] {
        const data::ClsSalvora db(files);
        // The release date is read again here, after the migration step of runLoadStep, so the
        // session gets the value from the database as it now stands.
        session.strRelDate = releaseDate(db);
        applyIdentity(session, readIdentity(db));
    });
}

void getPasswordInfo(Session& session, const data::AppFiles& files, Dialogs& dialogs) {
    trapErrors(dialogs, "Error Modules-getPasswordInfo: ", [&] {
        auto rs = data::ClsSalvora(files).returnRS("SELECT * FROM tbl_Password ORDER BY rowid LIMIT 1");
        const auto text = [&rs](const char* column) {
            // With no password row all three values become empty; unlike the identity values they
            // are not trimmed.
            return rs.eof() ? std::string() : rs.field(column).text();
        };
        session.strOldPw = text("fld_OldPw");
        session.strEffDate = text("fld_EffDate");
        session.strLogPw = text("fld_LogPw");
    });
}

bool runLoadStep(Session& session, const data::AppFiles& files, Dialogs& dialogs) {
    // Leftovers of an interrupted run are removed first, before unSecureFile puts the database
    // into place.
    trapErrors(dialogs, "Error Modules-removeLeftovers: ", [&] { data::removeLeftovers(files); });
    if (!data::unSecureFile(files, dialogs))
        return false;
    // When no working file exists, the schema upgrade is skipped rather than reported as failed.
    if (data::fileExists(files.working()))
        trapErrors(dialogs, "Error Modules-upgradeSchema: ", [&] { data::upgradeSchema(files.working()); });
    getSVRDateInfo(session, files, dialogs);
    trapErrors(dialogs,
               "Error Modules-getSV3Identity: ", [&] { data::getSV3Identity(files, session.strRelDate); });
    getCurrentDate(session, dialogs);
    getIdentityInfo(session, files, dialogs);
    getPasswordInfo(session, files, dialogs);
    // A pending parameter update is applied last, once the session values are loaded.
    trapErrors(dialogs, "Error frmLogin-Load Form: ", [&] { data::applyParamUpdate(files); });
    return true;
}

} // namespace salvora::session
