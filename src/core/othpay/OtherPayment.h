#pragma once

#include "common/Dialogs.h"
#include "common/Money.h"

#include <optional>
#include <string>
#include <string_view>

namespace salvora::othpay {

inline constexpr const char* kTitle = "  Data Management - Other Payment";
inline constexpr std::size_t kMaxReferenceLength = 19;
inline constexpr long long kMaxPaymentsPerType = 12;
inline constexpr const char* kFormF = "B";

// Focus fields named in outcomes.
inline constexpr const char* kTypeField = "dcPayTypeOth";
inline constexpr const char* kAmountField = "txtAmount1Oth";

inline constexpr const char* kIncompleteDetails = "Incomplete details. Please refer to ? for assistance.";
inline constexpr const char* kAmountTooSmall = "The amount must exceeded RM1!";
inline constexpr const char* kTooManyPayments = "Number of payments exceed the maximum limit";
inline constexpr const char* kSaved = "Record successfully saved!";
inline constexpr const char* kDeleteQuestion = "Are you sure you want to delete this payment record?";
inline constexpr const char* kNotDeleted = "Record not deleted!";
inline constexpr const char* kNothingDeleted = "No record is deleted.!";
inline constexpr const char* kDeleted = "Record successfully deleted!";

// What the fields of the screen hold when a payment is saved or deleted.
struct OtherPaymentEntry {
    std::string type;            // the code chosen in the type list, empty when none
    std::string reference;       // txtPayAcNoOth as typed
    std::optional<Money> amount; // txtAmount1Oth; none while the field shows no digit
};

// The amount as it stands once the field is left: every amount is paid in whole ringgit, so any sen
// round it up to the next ringgit.
Money leftAmount(Money typed);

// A keystroke in a field showing this text empties it first (the field is full).
bool clearsOnKeystroke(std::string_view shown);

// The value of a reference read as a number is 0 (reading stops at the first character that is not
// a digit, so an empty or all-zero reference counts as 0).
bool referenceIsZero(std::string_view reference);

// The checks of "Save Record" in their order: incomplete details, the RM1 floor, the limit of
// payments of the type (given how many exist), and a Form F reference of 0.
Outcome checkOtherPayment(const OtherPaymentEntry& entry, long long paymentsOfType);

} // namespace salvora::othpay
