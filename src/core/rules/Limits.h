#pragma once

#include "common/Money.h"

#include <array>
#include <optional>
#include <string_view>

namespace salvora {

class Settings;
struct Date;

// The payments that have a ceiling per line.
enum class Contribution { Epf, Socso, Eis, Tax, Loan };

// The payment a row type carries: "3" EPF, "4" SOCSO, "A" EIS, "5" income tax, "7"/"8"/"9" loans.
std::optional<Contribution> contributionOf(std::string_view acType);

// The statutory maximum of a SOCSO or EIS line (employer plus employee share at the wage ceiling) in
// force in the month of `month`, from the built-in table of ceilings by the month from which they apply.
// Nothing for the other payments, whose ceilings are settings only.
std::optional<Money> statutoryCeiling(Contribution kind, const Date& month);

// The ceiling of a payment line (fld_Amount1 + fld_Amount2, loans fld_Amount1 alone), inclusive. The
// settings EpfLimit, TaxLimit and LoanLimit hold an amount such as "999999.00". SOCSO and EIS follow
// the table of statutory ceilings for the month checked; the settings SocsoLimit and EisLimit, when
// set, replace the table for every month.
class ContributionLimits {
public:
    // Every ceiling as in force in `month` (the day within the month does not matter).
    ContributionLimits(const Settings& settings, const Date& month);
    // SOCSO and EIS each as in force in its own contribution month.
    ContributionLimits(const Settings& settings, const Date& socsoMonth, const Date& eisMonth);

    Money limit(Contribution kind) const { return m_limits[static_cast<std::size_t>(kind)]; }
    bool withinLimit(Contribution kind, Money total) const { return total <= limit(kind); }

    static std::string_view settingKey(Contribution kind);

private:
    std::array<Money, 5> m_limits;
};

} // namespace salvora
