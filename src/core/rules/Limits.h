#pragma once

#include "common/Money.h"

#include <array>
#include <optional>
#include <string_view>

namespace salvora {

class Settings;

// The payments that have a ceiling per line.
enum class Contribution { Epf, Socso, Eis, Tax, Loan };

// The payment a row type carries: "3" EPF, "4" SOCSO, "A" EIS, "5" income tax, "7"/"8"/"9" loans.
std::optional<Contribution> contributionOf(std::string_view acType);

// The ceiling of a payment line (fld_Amount1 + fld_Amount2, loans fld_Amount1 alone), inclusive. The
// statutory ceilings change over the years, so they are settings (EpfLimit, SocsoLimit, EisLimit,
// TaxLimit, LoanLimit) holding an amount such as "88.80".
class ContributionLimits {
public:
    // Reads the five settings; a setting that is not a non-negative amount is a run-time error.
    explicit ContributionLimits(const Settings& settings);

    Money limit(Contribution kind) const { return m_limits[static_cast<std::size_t>(kind)]; }
    bool withinLimit(Contribution kind, Money total) const { return total <= limit(kind); }

    static std::string_view settingKey(Contribution kind);

private:
    std::array<Money, 5> m_limits;
};

} // namespace salvora
