/*
 * Holds fixed tables for the payment panel's five types and their field help, plus the conversions
 * used when the number or amount fields are left. shownPayType folds the loan categories into the
 * one shown type "999", and paymentType uses that mapping to look types up.
 */
#include "entry/PaymentTypes.h"

#include "rules/Statutory.h"
#include "rules/Text.h"

namespace salvora::entry {

namespace {

constexpr std::string_view kContribution1 = "Employee Contribution : ";
constexpr std::string_view kContribution2 = "Employer Contribution : ";
constexpr std::string_view kNoteStart = "Please ensure that you enter the correct account number. ";
constexpr std::string_view kNoteStatutory =
    "Should you have any doubt, please confirm with the Statutory Bodies.";
constexpr std::string_view kNoteLoans = "Should you have any doubt, please confirm with Orvane.";

std::string statutoryNote() {
    return std::string(kNoteStart) + std::string(kNoteStatutory);
}

} // namespace

const std::vector<PaymentType>& paymentTypes() {
    // A function-local static built on first use. Each entry gives the code, three labels, the two
    // masks, the typing limit and the entering limit. The loan's empty second label hides the
    // second amount box.
    static const std::vector<PaymentType> types = {
        {"3", "EPF No : ", kContribution1, kContribution2, "#,###,###.##", "#,###,###.##", 19, 19},
        {"4", "Socso No : ", kContribution1, kContribution2, "##.##", "##.##", 12, 12},
        {"A", "EIS No : ", kContribution1, kContribution2, "##.##", "##.##", 12, 12},
        {"5", "Income Tax No : ", "PCB Amount : ", "CP38 Amount : ", "###,###.##", "###,###.##", 11, 17},
        {kLoanPayType, "Loan Account No : ", "Monthly Installment : ", "", "#,###,###.##", "##,###,###.##",
         14, 14},
    };
    return types;
}

std::string shownPayType(std::string_view acType) {
    // Only 7, 8 and 9 are folded into "999". Every other code, known or not, is returned
    // unchanged.
    if (acType == "7" || acType == "8" || acType == "9")
        return std::string(kLoanPayType);
    return std::string(acType);
}

const PaymentType* paymentType(std::string_view code) {
    // The code is trimmed, upper-cased and mapped before the search, so " 8" finds the "999" type.
    const std::string shown = shownPayType(upper(trim(code)));
    for (const PaymentType& type : paymentTypes())
        if (type.code == shown)
            return &type;
    return nullptr;
}

std::string taxDisplay(std::string_view number) {
    const auto stored = storedTaxNo(number);
    // A number that storedTaxNo does not accept is shown exactly as typed.
    if (!stored)
        return std::string(number);
    // Otherwise the stored digits are followed by the spouse code in brackets.
    return stored->txnAcNo + "(" + stored->wifeCode + ")";
}

std::string leavePayNumber(std::string_view payType, std::string_view number) {
    // Only income-tax numbers are reformatted; every other number is upper-cased.
    return payType == "5" ? taxDisplay(number) : upper(number);
}

Money leavePayAmount(std::string_view payType, Money amount) {
    // Only type "3" is rounded up; other amounts pass through unchanged.
    return payType == "3" ? amount.roundedUpToRinggit() : amount;
}

std::optional<HelpContent> fieldHelp(std::string_view payType) {
    struct Entry {
        std::string_view payType;
        HelpContent content;
    };
    // Built once on first call. Each statutory type shares the same note, and loans have their own
    // closing sentence.
    static const std::vector<Entry> contents = {
        {"3",
         {"EPF No. (Max 19-digit Numbers)",
          "e.g. EPF No.",
          "Enter EPF No.",
          {{"15165313", "15165313"}, {"New Employee without EPF No.", "Employee New I/C No."}},
          statutoryNote()}},
        {"4",
         {"SOCSO No. (Max 12 numeric digits)",
          "e.g. SOCSO No.",
          "Enter SOCSO No.",
          {{"810101-14-5515 (New I/C No.)", "810101145515"},
           {"201900000001(New Social Security No)", "201900000001"},
           {"(For foreign employees)", ""},
           {"Note: Column cannot be left blank. It's mandatory to key in either the new IC No or SSN No", "",
            true}},
          statutoryNote()}},
        {"A",
         {"EIS No. (Max 12 numeric digits)",
          "e.g. EIS No.",
          "Enter EIS No.",
          {{"810101-14-5515 (New I/C No.)", "810101145515"},
           {"Note:", "", true},
           {"1)Column cannot be left blank. It's mandatory to key in the new IC No.", "", true},
           {"2)EIS contribution is NOT APPLICABLE for foreign employees", "", true}},
          statutoryNote()}},
        {"5",
         {"INCOME TAX No. (Max 11-digit Numbers)",
          "e.g. INCOME TAX No.",
          "Enter INCOME TAX No.",
          {{"SG 12345678-01(0)", "12345678010"},
           {"OG 2123457-04(1)", "02123457041"},
           {"OG 01238145040", "01238145040"},
           {"SG 01238145041", "01238145041"},
           {"New Employee without INCOME TAX No.", "00000000000"}},
          statutoryNote()}},
        {kLoanPayType,
         {"Orvane LOANS No. (Max 14-digit Numbers)",
          "e.g. LOANS No.",
          "Enter LOANS No.",
          {{"803-501-00006988", "80350100006988"}},
          std::string(kNoteStart) + std::string(kNoteLoans)}},
    };
    // Matches the code exactly, with no trimming and no loan mapping, so "7" or " 3" gets no help.
    for (const Entry& entry : contents)
        if (entry.payType == payType)
            return entry.content;
    return std::nullopt;
}

} // namespace salvora::entry
