/*
 * Checks the payment part of the entry screen. checkPayment validates one entry against the
 * employee's bank, identification type and country, and against contribution ceilings built from
 * Settings at kRelease. It returns an Outcome and, through its last argument, the account type to
 * save. The other functions turn a typed number or amount into its shown and stored forms, and the
 * payment type table supplies labels, masks, length limits and field help.
 */
#include "entry/EntryMessages.h"
#include "entry/PaymentPanel.h"
#include "entry/PaymentTypes.h"
#include "platform/Settings.h"
#include "rules/Date.h"

#include <gtest/gtest.h>

namespace salvora::entry {
namespace {

// A day of the first period of contribution ceilings, whose figures these cases use.
constexpr Date kRelease{2019, 12, 15};

Money rm(std::int64_t sen) {
    return Money::fromSen(sen);
}

TEST(PaymentRules, SaveChecksByType) {
    const ContributionLimits limits{Settings(), kRelease};
    const PaymentEmployee local{"ORVB", "1230123456783", "0", "MY"};
    const PaymentEmployee foreign{"ORVB", "1230123456783", "2", "SG"};
    // A local employee (type "0") needs an IC-like SOCSO number: "201900000001" is refused for
    // them but accepted for a passport holder, whose IC-style number is refused instead. A blank
    // EPF or loan number is incomplete, but a blank SOCSO number is invalid, and a blank EIS
    // number abroad has its own message.
    struct Case {
        const char* name;
        PaymentEntry entry;
        // A reference to local or foreign, both of which outlive the array.
        const PaymentEmployee& employee;
        const char* message; // nullptr: saved
        const char* focus;
        const char* acType;
    };
    // Saved cases expect an empty focus rather than nullptr because the loop compares focusField
    // with it directly. acType equals the entered type except for valid loans: "999" becomes "9"
    // for 13 digits, "8" when the 4th digit is 4 and "7" when it is 5, while a refused loan keeps
    // "999". One sen more tips SOCSO (69.05 + 19.76) and EIS (7.90 + 7.91) over their ceilings,
    // and each ceiling failure focuses Amount1.
    const Case cases[] = {
        {"epf", {"3", "3", "15165313", rm(10100), rm(13000)}, local, nullptr, "", "3"},
        {"epf of a passport holder, 2% + 2%",
         {"3", "3", "21234567", rm(10000), rm(10000)},
         foreign,
         nullptr,
         "",
         "3"},
        {"epf number not numeric",
         {"3", "3", "15165313A", rm(100), rm(100)},
         local,
         msg::kInvalidEpf,
         field::kPayAcNo,
         "3"},
        {"epf without employer part",
         {"3", "3", "15165313", rm(100), rm(0)},
         local,
         msg::kEmployerMandatory,
         field::kAmount2,
         "3"},
        {"epf over the limit",
         {"3", "3", "15165313", rm(50000000), rm(49999901)},
         local,
         msg::kContributionLimit,
         field::kAmount1,
         "3"},
        {"epf blank",
         {"3", "3", " ", rm(100), rm(100)},
         local,
         msg::kIncompletePayment,
         field::kPayAcNo,
         "3"},
        {"socso at the limit", {"4", "4", "810101145515", rm(6905), rm(1975)}, local, nullptr, "", "4"},
        {"socso over the limit",
         {"4", "4", "810101145515", rm(6905), rm(1976)},
         local,
         msg::kContributionLimit,
         field::kAmount1,
         "4"},
        {"socso ssn for a new ic holder",
         {"4", "4", "201900000001", rm(100), rm(100)},
         local,
         msg::kInvalidSocso,
         field::kPayAcNo,
         "4"},
        {"socso ssn for a passport holder",
         {"4", "4", "201900000001", rm(100), rm(100)},
         foreign,
         nullptr,
         "",
         "4"},
        {"socso ic for a passport holder",
         {"4", "4", "810101145515", rm(100), rm(100)},
         foreign,
         msg::kInvalidSocso,
         field::kPayAcNo,
         "4"},
        {"socso blank", {"4", "4", "", rm(100), rm(100)}, local, msg::kInvalidSocso, field::kPayAcNo, "4"},
        {"eis at the limit", {"A", "A", "810101145515", rm(790), rm(790)}, local, nullptr, "", "A"},
        {"eis over the limit",
         {"A", "A", "810101145515", rm(790), rm(791)},
         local,
         msg::kContributionLimit,
         field::kAmount1,
         "A"},
        {"eis abroad",
         {"A", "A", "810101145515", rm(790), rm(790)},
         foreign,
         msg::kEisForeign,
         field::kPayAcNo,
         "A"},
        {"eis blank abroad", {"A", "A", "", rm(790), rm(790)}, foreign, msg::kBlankEis, field::kPayAcNo, "A"},
        {"eis bad number",
         {"A", "A", "81010114551", rm(790), rm(790)},
         local,
         msg::kInvalidEis,
         field::kPayAcNo,
         "A"},
        {"tax", {"5", "5", "12345678010", rm(100), rm(0)}, local, nullptr, "", "5"},
        {"tax shown form", {"5", "5", "00001234567801(0)", rm(100), rm(0)}, local, nullptr, "", "5"},
        {"tax too long",
         {"5", "5", "123456789012", rm(100), rm(0)},
         local,
         msg::kInvalidTax,
         field::kPayAcNo,
         "5"},
        {"tax over the limit",
         {"5", "5", "12345678010", rm(9999999999), rm(1)},
         local,
         msg::kTaxLimit,
         field::kAmount1,
         "5"},
        {"loan 13 digits", {"999", "999", "1234567890123", rm(100), rm(0)}, local, nullptr, "", "9"},
        {"loan 4th digit 4", {"999", "999", "80340100006988", rm(100), rm(0)}, local, nullptr, "", "8"},
        {"loan 4th digit 5", {"999", "999", "80350100006988", rm(100), rm(0)}, local, nullptr, "", "7"},
        {"loan 4th digit 6",
         {"999", "999", "80360100006988", rm(100), rm(0)},
         local,
         msg::kInvalidLoan,
         field::kPayAcNo,
         "999"},
        {"loan 12 digits",
         {"999", "999", "123456789012", rm(100), rm(0)},
         local,
         msg::kInvalidLoan,
         field::kPayAcNo,
         "999"},
        {"loan blank",
         {"999", "999", "", rm(100), rm(0)},
         local,
         msg::kIncompletePayment,
         field::kPayAcNo,
         "999"},
    };
    for (const Case& c : cases) {
        // acType starts empty for each case, so a value from an earlier case cannot carry over.
        std::string acType;
        const Outcome outcome = checkPayment(c.entry, c.employee, limits, acType);
        EXPECT_EQ(outcome.ok, c.message == nullptr) << c.name;
        EXPECT_EQ(outcome.message, c.message ? c.message : "") << c.name;
        EXPECT_EQ(outcome.focusField, c.focus) << c.name;
        EXPECT_EQ(acType, c.acType) << c.name;
    }
}

TEST(PaymentRules, EisOfAForeignEmployeeIsAnInformation) {
    std::string acType;
    const Outcome outcome =
        checkPayment({"A", "A", "810101145515", rm(100), rm(100)}, {"ORVB", "1", "2", "SG"},
                     ContributionLimits(Settings(), kRelease), acType);
    // The foreign EIS entry is reported with the information icon, even though the "eis abroad"
    // case shows it still fails.
    EXPECT_EQ(outcome.icon, Icon::Information);
}

// An identification type without a rule leaves a SOCSO number unchecked, not its limit; a payment type
// without a rule saves nothing, and with its number blank it is incomplete.
TEST(PaymentRules, TypesWithoutARule) {
    const ContributionLimits limits(Settings(), kRelease);
    const PaymentEmployee unlisted{"ORVB", "1", "9", "MY"};
    std::string acType;
    // Identification type "9" skips the SOCSO number rule, but the ceiling below still applies.
    EXPECT_TRUE(checkPayment({"4", "4", "123456789012", rm(100), rm(100)}, unlisted, limits, acType));
    EXPECT_EQ(checkPayment({"4", "4", "123456789012", rm(6905), rm(1976)}, unlisted, limits, acType).message,
              msg::kContributionLimit);
    // An unknown payment type with a number fails with no message at all, so a caller sees ok
    // false and nothing to show.
    const Outcome numbered = checkPayment({"Z", "Z", "123", rm(100), rm(0)}, unlisted, limits, acType);
    EXPECT_FALSE(numbered.ok);
    EXPECT_EQ(numbered.message, "");
    EXPECT_EQ(checkPayment({"Z", "Z", " ", rm(100), rm(0)}, unlisted, limits, acType).message,
              msg::kIncompletePayment);
}

TEST(PaymentRules, IncomeTaxNumberForms) {
    // The tax number is shown zero-padded to 15 digits with the last one in brackets:
    // "12345678010" becomes 0000 + 1234567801 + (0). A number already in that form is kept.
    EXPECT_EQ(taxDisplay("12345678010"), "00001234567801(0)");
    EXPECT_EQ(taxDisplay("00001234567801(0)"), "00001234567801(0)");
    EXPECT_EQ(leavePayNumber("5", "2123457041"), "00000212345704(1)");
    // Other types are only upper-cased on leaving, and surrounding blanks stay.
    EXPECT_EQ(leavePayNumber("999", " ab12 "), " AB12 ");
    // Storing a tax number drops the bracketed digit and keeps 14. Storing a type-7 number strips
    // its blanks and dashes.
    EXPECT_EQ(storedPayNumber("5", "00001234567801(0)"), "00001234567801");
    EXPECT_EQ(storedPayNumber("7", " 803-501-00006988 "), "80350100006988");
}

TEST(PaymentRules, EpfAmountsRoundUpToWholeRinggit) {
    // EPF amounts round any part of a ringgit up: 100.10 becomes 101.00, and 9,999,999.50 becomes
    // 10,000,000.00. Whole amounts and the type-4 amount stay as they are.
    EXPECT_EQ(leavePayAmount("3", rm(10010)), rm(10100));
    EXPECT_EQ(leavePayAmount("3", rm(13000)), rm(13000));
    EXPECT_EQ(leavePayAmount("3", rm(999999950)), rm(1000000000));
    EXPECT_EQ(leavePayAmount("4", rm(1230)), rm(1230));
}

TEST(PaymentRules, TypesShowTheirLabelsAndMasks) {
    // The table has five entries. Types "7" and "999" give the same entry, and an unknown type
    // gives nullptr.
    ASSERT_EQ(paymentTypes().size(), 5u);
    EXPECT_EQ(paymentType("7"), paymentType("999"));
    EXPECT_EQ(paymentType("999")->amount2Label, "");
    EXPECT_EQ(paymentType("999")->loadedMask, "##,###,###.##");
    EXPECT_EQ(paymentType("5")->enteringLimit, 17);
    EXPECT_EQ(paymentType("4")->mask, "##.##");
    EXPECT_EQ(paymentType("0"), nullptr);
}

TEST(PaymentRules, FieldHelpContents) {
    // Type 5 has five help rows and the loan type one. The last SOCSO row spans both columns, and
    // type "0" has no help.
    EXPECT_EQ(fieldHelp("5")->rows.size(), 5u);
    EXPECT_EQ(fieldHelp("999")->rows.size(), 1u);
    EXPECT_TRUE(fieldHelp("999")->note.ends_with("please confirm with Orvane."));
    EXPECT_TRUE(fieldHelp("3")->note.ends_with("please confirm with the Statutory Bodies."));
    EXPECT_TRUE(fieldHelp("4")->rows.back().acrossBoth);
    EXPECT_FALSE(fieldHelp("0").has_value());
}

} // namespace
} // namespace salvora::entry
