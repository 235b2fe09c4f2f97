#pragma once

#include "common/Money.h"
#include "rules/PaymentCategory.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace salvora::crediting {

struct StagedLine;

// The figures of one kind of line in the trailers.
struct KindTotals {
    Money amount1;
    Money amount2;
    std::int64_t count = 0;

    bool operator==(const KindTotals&) const = default;
};

// The control figures of a crediting file: what the trailers carry, and the two counts of the header.
struct CreditingTotals {
    std::int64_t hashTotal = 0;
    std::int64_t detailCount = 0;     // RecCnt: every detail record
    std::int64_t paidSalaryCount = 0; // SalCnt: salary lines with an amount above 0
    std::string epfMemberSum = "0";   // sum of the EPF member numbers, a whole decimal number
    std::array<KindTotals, kCategoryCount> byCategory{};

    KindTotals& of(Category category) { return byCategory[static_cast<std::size_t>(category)]; }
    const KindTotals& of(Category category) const { return byCategory[static_cast<std::size_t>(category)]; }

    // Adds one detail line: its amounts, its count and its hash. epfMember is the numeric text of
    // fld_TxnAcNo for an EPF line (digits only), ignored otherwise.
    void add(Category category, std::string_view accountField, Money amount1, Money amount2,
             std::string_view epfMember);

    bool operator==(const CreditingTotals&) const = default;
};

// The amount a line's hash is taken from: both shares for the statutory kinds, fld_Amount1 otherwise.
Money hashAmount(Category category, Money amount1, Money amount2);

// Sum over the 18 positions of (digit of the account field + 1) × (digit of the amount in sen,
// zero-padded to 18, + 1); a non-digit counts as 0.
std::int64_t lineHash(std::string_view accountField, Money amount);

// Sum of two whole decimal numbers written as digit strings (the member-number sum outgrows 64 bits).
std::string addDecimal(std::string_view a, std::string_view b);

} // namespace salvora::crediting
