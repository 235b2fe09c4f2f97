#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace salvora {

// Where a number comes from: the entry screens measure some texts as keyed, the payroll file trims
// every field before use and has its own length rules.
enum class NumberForm { EntryScreen, PayrollFile };

// The answer of a statutory-number rule. `NotApplicable`: the employee cannot have this contribution
// (EIS of a foreign employee). `NoRule`: no rule exists for the identification type given; the calling
// check decides what that means.
enum class NumberCheck { Valid, Invalid, NotApplicable, NoRule };

// The structure of a new identity-card number: numeric, exactly 12 characters (trimmed as well), year
// 0-99, month 1-12, day 1-31. The text is not trimmed.
bool ValidNewICNo(std::string_view text);

// The structure of a foreign worker's social security number: numeric, exactly 12 characters (trimmed
// as well), the first four characters from 2019 to 2100. The text is not trimmed.
bool ValidSSNNo(std::string_view text);

// The employee's SOCSO number (row type "4") by identification type.
NumberCheck checkSocsoNo(std::string_view number, std::string_view icType, NumberForm form);

// The employee's EIS number (row type "A"). The entry screen refuses foreign employees by country,
// the payroll file by identification type "2".
NumberCheck checkEisNo(std::string_view number, std::string_view icType, std::string_view country,
                       NumberForm form);

// The employee's EPF number (row type "3"): numeric; in the payroll file at most 19 characters.
bool validEpfNo(std::string_view number, NumberForm form);

// The employee's income-tax number (row type "5") as keyed on the entry screen (at most 17 characters,
// brackets allowed, at most 11 digits) or as written in the payroll file (numeric, at most 11).
bool validTaxNo(std::string_view number, NumberForm form);

// The stored form of an income-tax number: "-", "(" and ")" removed, left-padded with "0" to 15; the
// first 14 characters are fld_TxnAcNo, the last one fld_WifeCode. Nothing when the text is longer.
struct StoredTaxNo {
    std::string txnAcNo;
    std::string wifeCode;
};
std::optional<StoredTaxNo> storedTaxNo(std::string_view number);

// The employee's identification number by type ("0" new identity card, "1" old identity card, "2"
// passport or other foreign identification).
NumberCheck checkIdNo(std::string_view icType, std::string_view idNo, NumberForm form);

// Types "0" and "1" belong to country "MY", type "2" to any other given country.
bool validIdCountry(std::string_view icType, std::string_view country);

// A whole numeric text of value 0 ("000000000000", "00000000") means the number was not given.
bool idNotGiven(std::string_view idNo);

// What is stored for an identification number that was not given.
std::string notGivenIdNo(std::string_view icType, NumberForm form);

// The employer's reference numbers and the placeholders of a new database that mean "not set".
enum class EmployerNo { Epf, Socso, Tax };
bool isEmployerPlaceholder(EmployerNo kind, std::string_view number);

bool validCoEPF(std::string_view number);
bool validCoSocso(std::string_view number);
bool validCoTaxHQ(std::string_view number);
bool validCoTax(std::string_view number);

} // namespace salvora
