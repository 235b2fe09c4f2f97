/*
 * Rules of the other-payment entry fields: the amount rounded up to whole ringgit when the field
 * is left, the text that empties a full field, and the checks of "Save Record", which stop at the
 * first failure.
 */
#include "othpay/OtherPayment.h"

#include "rules/Text.h"

namespace salvora::othpay {

Money leftAmount(Money typed) {
    return typed.roundedUpToRinggit();
}

bool clearsOnKeystroke(std::string_view shown) {
    return trim(shown) == "10,000,000.00";
}

// Only leading digits count: "000A7" and "" are zero, but "007" is not.
bool referenceIsZero(std::string_view reference) {
    for (const char c : trim(reference)) {
        if (c < '0' || c > '9')
            break;
        if (c != '0')
            return false;
    }
    return true;
}

Outcome checkOtherPayment(const OtherPaymentEntry& entry, long long paymentsOfType) {
    const std::string reference = trim(entry.reference);
    if (reference.empty() || characterCount(reference) > kMaxReferenceLength || entry.type.empty() ||
        !entry.amount)
        return Outcome::fail(kIncompleteDetails, Icon::Critical, kTypeField);
    // Exactly RM1.00 passes.
    if (*entry.amount < Money::fromRinggit(1))
        return Outcome::fail(kAmountTooSmall, Icon::Critical, kAmountField);
    // With 12 payments of the type already saved, a further one is refused.
    if (paymentsOfType >= kMaxPaymentsPerType)
        return Outcome::fail(kTooManyPayments, Icon::Critical);
    if (entry.type == kFormF && referenceIsZero(reference))
        return Outcome::fail(kIncompleteDetails, Icon::Critical, kTypeField);
    return Outcome::pass();
}

} // namespace salvora::othpay
