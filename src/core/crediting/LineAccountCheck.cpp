/*
 * Checks the accounts of a staged line and returns the message of the first failed check, or
 * nothing. lineAccountFailure runs the issuing-bank account check only when the line's bank is the
 * issuing bank, then the loan check. accountFieldFailure is a separate length check on the built
 * account field.
 */
#include "crediting/LineAccountCheck.h"

#include "crediting/StagedLine.h"
#include "rules/AccountNo.h"
#include "rules/Text.h"

namespace salvora::crediting {

namespace {

constexpr std::size_t kDepositLength = 13;
constexpr std::size_t kPrepaidLength = 16;
constexpr std::size_t kWeightedLength = 17;
constexpr std::size_t kAccountFieldLength = 18;

std::optional<std::string> issuingBankFailure(const StagedLine& line, Category category) {
    const auto o = trim(line.oriAcNo);
    // The trimmed length picks the rule. A 13-character account must have a valid internal form,
    // and a 16-character one must carry the prepaid prefix. Any other length passes only for the
    // Other category.
    if (o.size() == kDepositLength) {
        if (depositInternalForm(o))
            return std::nullopt;
        return "Invalid Orvane Account No.: " + line.oriAcNo;
    }
    if (o.size() == kPrepaidLength) {
        if (o.starts_with(kPrepaidPrefix))
            return std::nullopt;
        return "Invalid Orvane Prepaid Card Account No.: " + line.oriAcNo;
    }
    if (category == Category::Other)
        return std::nullopt;
    return "Invalid Orvane Account No.: " + line.oriAcNo;
}

std::optional<std::string> loanFailure(const StagedLine& line) {
    // Only type "7" lines whose transaction account starts with the 8882 series are checked,
    // left-padded to 17 characters for the weighted digit check.
    if (line.acType != "7" || !line.txnAcNo.starts_with(kLoan8882Series))
        return std::nullopt;
    if (chkWeightDgt(lpad(line.txnAcNo, kWeightedLength)))
        return std::nullopt;
    return "Invalid Orvane Loan Account No.: " + line.txnAcNo;
}

} // namespace

std::optional<std::string> lineAccountFailure(const StagedLine& line, Category category) {
    if (upper(trim(line.acBank)) == kIssuingBank)
        if (auto failure = issuingBankFailure(line, category))
            return failure;
    return loanFailure(line);
}

std::optional<std::string> accountFieldFailure(const StagedLine& line, const std::string& accountField) {
    if (accountField.size() == kAccountFieldLength)
        return std::nullopt;
    return "Invalid Bank Account No: " + line.oriAcNo;
}

} // namespace salvora::crediting
