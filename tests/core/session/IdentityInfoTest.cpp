/*
 * Checks how an identity row, or its absence, fills the session's company fields. Known
 * placeholder numbers are cleared and their active flags turned off. An empty or placeholder
 * branch tax number takes the head office number. The source code picks the caption type.
 * applyIdentity corrects the fields in sequence, so a failure part way leaves the earlier
 * corrections in the session.
 */
#include "session/IdentityInfo.h"

#include "common/Error.h"

#include <gtest/gtest.h>

namespace salvora::session {
namespace {

// A company whose numbers all pass their checks, so each case below changes a single field.
IdentityRow realCompany() {
    IdentityRow row;
    row.fld_CoCode = "AB12";
    row.fld_CoName = "ACME TRADING";
    row.fld_Source = "0";
    row.fld_CoEPF = "12345678";
    row.fld_CoSocso = "A12345678901";
    row.fld_CoTaxHQ = "1234567890";
    row.fld_CoTax = "2345678901";
    row.fld_EPFMode = "N";
    row.fld_SocsoMode = "Y";
    row.fld_ActEPF = "Y";
    row.fld_ActSocso = "Y";
    row.fld_ActTax = "Y";
    row.fld_SVVersion = "042";
    return row;
}

TEST(IdentityInfo, NoIdentityRow) {
    Session s;
    s.strRelDate = "15/12/2019";
    s.strCoCode = "OLD";
    // With no row, the company fields are cleared and the type is set to the identity error text.
    // All three active flags become N and the version falls back to 004. The release date is left
    // as it was.
    applyIdentity(s, std::nullopt);
    EXPECT_EQ(s.strCoCode, "");
    EXPECT_EQ(s.strLicense, "");
    EXPECT_EQ(s.strSVType, "[Identity Error]");
    EXPECT_EQ(s.strActEPF + s.strActSocso + s.strActTax, "NNN");
    EXPECT_EQ(s.strSVVersion, "004");
    EXPECT_EQ(s.strRelDate, "15/12/2019");
    EXPECT_EQ(screenCaption(s), "Salvora -   [Identity Error]");
}

TEST(IdentityInfo, RealNumbersAreKept) {
    Session s;
    applyIdentity(s, realCompany());
    EXPECT_EQ(screenCaption(s), "Salvora - AB12 ACME TRADING [Manual]");
    EXPECT_EQ(s.strCoEPF, "12345678");
    EXPECT_EQ(s.strCoSocso, "A12345678901");
    EXPECT_EQ(s.strSocsoMode, "Y");
    EXPECT_EQ(s.strCoTaxHQ, "1234567890");
    EXPECT_EQ(s.strCoTax, "2345678901");
    EXPECT_EQ(s.strActEPF + s.strActSocso + s.strActTax, "YYY");
}

TEST(IdentityInfo, PlaceholderCorrections) {
    struct Case {
        const char* name;
        void (*change)(IdentityRow&);
        void (*check)(const Session&);
    };
    // A placeholder EPF number is recognised by numeric value, so leading zeros still match. An
    // all-zero EPF number is treated the same way. A SOCSO placeholder is cleared with mode Y. A
    // nine-character SOCSO number sets mode N, while a twelve-digit one keeps the row's mode. A
    // head office placeholder or empty value turns tax off and leaves the branch number alone.
    const Case cases[] = {
        {"EPF placeholder with leading zeros", [](IdentityRow& r) { r.fld_CoEPF = "000472805"; },
         [](const Session& s) {
             EXPECT_EQ(s.strCoEPF, "");
             EXPECT_EQ(s.strEPFMode, "Y");
             EXPECT_EQ(s.strActEPF, "N");
         }},
        {"EPF of zeros", [](IdentityRow& r) { r.fld_CoEPF = "0000000"; },
         [](const Session& s) { EXPECT_EQ(s.strCoEPF + s.strEPFMode + s.strActEPF, "YN"); }},
        {"SOCSO placeholder", [](IdentityRow& r) { r.fld_CoSocso = "B7265013K"; },
         [](const Session& s) {
             EXPECT_EQ(s.strCoSocso, "");
             EXPECT_EQ(s.strSocsoMode, "Y");
             EXPECT_EQ(s.strActSocso, "N");
         }},
        {"old 9-character SOCSO", [](IdentityRow& r) { r.fld_CoSocso = "A12345678"; },
         [](const Session& s) {
             EXPECT_EQ(s.strCoSocso, "A12345678");
             EXPECT_EQ(s.strSocsoMode, "N");
             EXPECT_EQ(s.strActSocso, "Y");
         }},
        {"12-digit SOCSO keeps its mode", [](IdentityRow& r) { r.fld_CoSocso = "123456789012"; },
         [](const Session& s) { EXPECT_EQ(s.strSocsoMode, "Y"); }},
        {"branch tax placeholder takes the head office number",
         [](IdentityRow& r) { r.fld_CoTax = "0581027364"; },
         [](const Session& s) {
             EXPECT_EQ(s.strCoTax, "1234567890");
             EXPECT_EQ(s.strActTax, "Y");
         }},
        {"empty branch takes the head office number", [](IdentityRow& r) { r.fld_CoTax = ""; },
         [](const Session& s) { EXPECT_EQ(s.strCoTax, "1234567890"); }},
        {"head office placeholder", [](IdentityRow& r) { r.fld_CoTaxHQ = "581027364"; },
         [](const Session& s) {
             EXPECT_EQ(s.strCoTaxHQ, "");
             EXPECT_EQ(s.strCoTax, "2345678901");
             EXPECT_EQ(s.strActTax, "N");
         }},
        {"head office empty", [](IdentityRow& r) { r.fld_CoTaxHQ = ""; },
         [](const Session& s) { EXPECT_EQ(s.strActTax, "N"); }},
        {"both tax numbers zero", [](IdentityRow& r) { r.fld_CoTaxHQ = r.fld_CoTax = "0000000000"; },
         [](const Session& s) {
             EXPECT_EQ(s.strCoTaxHQ + s.strCoTax, "");
             EXPECT_EQ(s.strActTax, "N");
         }},
        {"payroll system type", [](IdentityRow& r) { r.fld_Source = "1"; },
         [](const Session& s) { EXPECT_EQ(s.strSVType, "[Auto]"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = realCompany();
        // Each case starts from a fresh row and session, so no case sees another's changes.
        c.change(row);
        Session s;
        applyIdentity(s, row);
        c.check(s);
    }
}

TEST(IdentityInfo, NonNumericTaxNumberStopsTheCorrectionsAfterIt) {
    auto row = realCompany();
    // The EPF placeholder is handled first. The letter in the head office tax number then fails
    // its numeric reading, which throws before the branch copy and the tax flag correction.
    row.fld_CoEPF = "472805";
    row.fld_CoTaxHQ = "E12345";
    row.fld_CoTax = "";
    Session s;
    EXPECT_THROW(applyIdentity(s, row), Error);
    EXPECT_EQ(s.strCoEPF, "");   // corrected before the failure
    EXPECT_EQ(s.strCoTax, "");   // the head-office number was not copied
    EXPECT_EQ(s.strActTax, "Y"); // nor the flag corrected
}

} // namespace
} // namespace salvora::session
