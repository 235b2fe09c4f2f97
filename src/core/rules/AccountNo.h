#pragma once

#include "common/Dialogs.h"

#include <optional>
#include <string>
#include <string_view>

namespace salvora {

inline constexpr std::string_view kIssuingBank = "ORVB";

// The account series of the issuing bank, told apart by their first digits: deposit accounts checked
// by the weighted digit, prepaid cards, and loan accounts.
inline constexpr std::string_view k8881Series = "8881";
inline constexpr std::string_view kPrepaidPrefix = "990011";
inline constexpr std::string_view kLoan8882Series = "8882";

// An entered account number trimmed, with the "-" and "_" that masked fields leave removed.
std::string cleanAcNo(std::string_view entered);

// The 18-character internal form of a 13-digit deposit account: "01458" + the number when its 4th
// digit is 2; "01" + digits 1-3 + "000" + digits 4-13 when it is 0 or 1; otherwise the input as it
// stands (it then fails chkdgt).
std::string ConvertAcNo(std::string_view acNo);

// Whether the last of the 18 characters of an internal deposit form is its correct check digit.
// Anything but 18 digits is not valid.
bool chkdgt(std::string_view internal);

// The sum of the decimal digits of a number (14 → 5).
int AddDgt(long long number);

// Whether the 17th of 17 digits is the weighted check digit of the first 16. Anything but 17 digits
// is not valid.
bool chkWeightDgt(std::string_view digits);

// The checked internal form of a 13-digit deposit account at the issuing bank: an "8881" number
// passing the weighted check left-padded to 18, any other number passing chkdgt in its ConvertAcNo
// form; nothing when the number is not valid.
std::optional<std::string> depositInternalForm(std::string_view cleaned);

// Result codes of the salary-account validation. `Invalid` is no code at all: an empty or non-digit
// number at another bank, which the system has no other answer for.
enum class BankAcCode {
    Deposit = 0,
    Interbank = 1,
    PrepaidCard = 2,
    DepositCheckFails = 3,
    PrepaidPrefixWrong = 4,
    WrongLength = 5,
    Deposit8881 = 6,
    Invalid = -1,
};

struct BankAcResult {
    BankAcCode code = BankAcCode::Invalid;
    std::string cleaned;
    std::string internal; // the 18-character form of fld_AcNo; empty when not valid
    bool valid() const { return !internal.empty(); }
};

BankAcResult ValidBankAcNo(std::string_view entered, std::string_view bankCode);

// The refusal a failed salary account shows (critical icon), or a pass for the valid codes.
Outcome bankAcOutcome(BankAcCode code);

// The entry field's settings after a valid account: maximum length, text and description.
struct BankAcDisplay {
    int maxLength = 0;
    std::string text;
    std::string description;
};
std::optional<BankAcDisplay> bankAcDisplay(const BankAcResult& result);

// The account number shown with its kind's display format ("000-000-000000-0", "000-0-00000000-0",
// "0000-0000-0000-0000"); other kinds as entered (trimmed).
std::string displayAcNo(std::string_view cleaned, BankAcCode code);

// The company's debiting account: both stored fields, or both empty when the number is not a valid
// 13-digit deposit account at the issuing bank.
struct CoAcNo {
    std::string oriCoAcNo; // fld_OriCoAcNo, the cleaned digits
    std::string coAcNo;    // fld_CoAcNo, the internal form
    bool valid() const { return !coAcNo.empty(); }
};
CoAcNo companyDebitAcNo(std::string_view entered);

// The loan category ("7", "8" or "9") of a loan account number (trimmed); nothing when not valid.
std::optional<std::string> loanCategory(std::string_view loanAcNo);

} // namespace salvora
