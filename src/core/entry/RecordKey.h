#pragma once

#include "common/Money.h"
#include "data/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace salvora::entry {

// The key of an employee's salary row as the list hands it on: type code, bank code and account
// number.
struct RecordKey {
    std::string acType;
    std::string bank;
    std::string acNo;

    bool empty() const { return acType.empty() && bank.empty() && acNo.empty(); }
    bool operator==(const RecordKey&) const = default;
};

// An amount column: empty (null) counts as 0.
Money moneyOrZero(const data::Value& value);
// An amount column that may be empty.
std::optional<Money> optionalMoney(const data::Value& value);

// A count or number column that may be empty (the maximum of no rows).
long long integerOrZero(const data::Value& value);

// The first n characters (not bytes) of a text.
std::string firstCharacters(std::string_view text, std::size_t n);

} // namespace salvora::entry
