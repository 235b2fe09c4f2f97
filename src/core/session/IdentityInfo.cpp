/*
 * Turns the first identity row into session values, then clears employer numbers that hold
 * placeholders, in the order EPF, SOCSO, tax. Each correction also switches the matching active
 * flag or mode. With no row, every identity value falls back to its default, while the password
 * and date values loaded elsewhere are kept.
 */
#include "session/IdentityInfo.h"

#include "common/Error.h"
#include "rules/Text.h"

namespace salvora::session {

namespace {

constexpr long long kEpfPlaceholder = 472805;
constexpr const char* kSocsoPlaceholder = "B7265013K";
constexpr long long kTaxPlaceholder = 581027364;
constexpr std::size_t kOldSocsoLength = 9;

// The comparison is numeric, so "000472805" counts as 472805. A text that is not numeric cannot be
// compared: that is a type mismatch, as in any numeric comparison.
bool isPlaceholder(const std::string& number, long long placeholder) {
    if (!isNumeric(number))
        throw Error(13, "Type mismatch", "Salvora");
    const auto value = numericInteger(number);
    // Zero counts as a placeholder as well; a numeric text for which numericInteger gives no value
    // is not one.
    return value && (*value == 0 || *value == placeholder);
}

void clearIdentity(Session& s) {
    // Starts from a default-constructed Session and carries over only the five password and date
    // values, which other loading routines set.
    Session cleared;
    cleared.strEffDate = s.strEffDate;
    cleared.strLogPw = s.strLogPw;
    cleared.strOldPw = s.strOldPw;
    cleared.strCurDate = s.strCurDate;
    cleared.strRelDate = s.strRelDate;
    s = std::move(cleared);
}

void loadRow(Session& s, const IdentityRow& r) {
    s.strCoCode = r.fld_CoCode;
    s.strCoName = r.fld_CoName;
    s.strSource = r.fld_Source;
    s.strLicense = r.fld_License;
    s.strVersion = r.fld_Version;
    s.strInstDate = r.fld_InstDate;
    s.strOriCoAcNo = r.fld_OriCoAcNo;
    s.strCoAcNo = r.fld_CoAcNo;
    s.strSVVersion = r.fld_SVVersion;
    s.strCoEPF = r.fld_CoEPF;
    s.strCoSocso = r.fld_CoSocso;
    s.strCoTaxHQ = r.fld_CoTaxHQ;
    s.strCoTax = r.fld_CoTax;
    s.strCoPIC = r.fld_CoPIC;
    s.strCoTel = r.fld_CoTel;
    s.strStateCode = r.fld_StateCode;
    s.strEPFMode = r.fld_EPFMode;
    s.strSocsoMode = r.fld_SocsoMode;
    s.strActEPF = r.fld_ActEPF;
    s.strActSocso = r.fld_ActSocso;
    s.strActTax = r.fld_ActTax;
    s.strProcTime = r.fld_ProcTime;
    // Any source other than exactly "0", empty included, is shown as automatic.
    s.strSVType = s.strSource == "0" ? "[Manual]" : "[Auto]";
}

void correctEpf(Session& s) {
    if (s.strCoEPF.empty() || !isPlaceholder(s.strCoEPF, kEpfPlaceholder))
        return;
    s.strActEPF = "N";
    s.strCoEPF.clear();
    s.strEPFMode = "Y";
}

void correctSocso(Session& s) {
    if (s.strCoSocso.empty())
        return;
    // Unlike EPF and tax, the SOCSO check is a plain text comparison, so it never throws; a
    // nine-character number that is not the placeholder only sets the mode to "N".
    if (s.strCoSocso == kSocsoPlaceholder) {
        s.strActSocso = "N";
        s.strCoSocso.clear();
        s.strSocsoMode = "Y";
    } else if (s.strCoSocso.size() == kOldSocsoLength) {
        s.strSocsoMode = "N";
    }
}

// Clears a placeholder tax number; answers whether a number is set.
bool taxNumberSet(std::string& number) {
    if (!number.empty() && isPlaceholder(number, kTaxPlaceholder))
        number.clear();
    return !number.empty();
}

void correctTax(Session& s) {
    // The head office number is checked first, so a non-numeric one throws before the branch
    // number is looked at.
    const bool headOfficeSet = taxNumberSet(s.strCoTaxHQ);
    const bool branchSet = taxNumberSet(s.strCoTax);
    // A missing or cleared branch number takes the head office's: e.g. head office "123" and
    // branch "581027364" leave both as "123".
    if (!branchSet && headOfficeSet)
        s.strCoTax = s.strCoTaxHQ;
    if (s.strCoTaxHQ.empty())
        s.strActTax = "N";
}

} // namespace

void applyIdentity(Session& session, const std::optional<IdentityRow>& row) {
    if (!row) {
        clearIdentity(session);
        session.strSVType = kIdentityError;
        session.strActEPF = session.strActSocso = session.strActTax = "N";
        session.strSVVersion = "004";
        return;
    }
    loadRow(session, *row);
    correctEpf(session);
    correctSocso(session);
    correctTax(session);
}

} // namespace salvora::session
