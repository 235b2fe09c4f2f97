/*
 * Works out the per-line ceilings of the contribution payments. Each Contribution kind is tied to
 * a setting key, and each row type code to a kind. ContributionLimits reads every setting once in
 * its constructor and stores the result by the kind's enum value, so limit() is a plain array read
 * afterwards. For SOCSO and EIS an empty setting falls back to the built-in statutory table chosen
 * by month; every other kind must have an amount in its setting.
 */
#include "rules/Limits.h"

#include "common/Error.h"
#include "platform/Settings.h"
#include "rules/Date.h"
#include "rules/Format.h"

#include <string>

namespace salvora {

namespace {

struct Row {
    Contribution kind;
    std::string_view settingKey;
};

// All five kinds appear here, so the constructor fills every slot of m_limits.
constexpr Row kSettings[] = {
    {Contribution::Epf, "EpfLimit"}, {Contribution::Socso, "SocsoLimit"}, {Contribution::Eis, "EisLimit"},
    {Contribution::Tax, "TaxLimit"}, {Contribution::Loan, "LoanLimit"},
};

struct TypeRow {
    std::string_view acType;
    Contribution kind;
};

constexpr TypeRow kRowTypes[] = {
    {"3", Contribution::Epf},  {"4", Contribution::Socso}, {"A", Contribution::Eis},
    {"5", Contribution::Tax},  {"7", Contribution::Loan},  {"8", Contribution::Loan},
    {"9", Contribution::Loan},
};

// The SOCSO (employment injury and invalidity, employer + employee) and EIS (employer + employee)
// contributions at the insured wage ceiling, by the month from which they apply. The first row also
// stands for every earlier month.
struct CeilingRow {
    int year;
    int month;
    std::int64_t socsoSen;
    std::int64_t eisSen;
};

// Rows must stay in ascending month order, because ceilingRow keeps the last row it reaches that
// has started.
constexpr CeilingRow kCeilings[] = {
    {2019, 1, 6905 + 1975, 790 + 790},     // wage ceiling RM4,000
    {2022, 9, 8665 + 2475, 990 + 990},     // wage ceiling RM5,000
    {2024, 10, 10415 + 2975, 1190 + 1190}, // wage ceiling RM6,000
};

// For May 2023 the January 2019 and September 2022 rows have both started, so the second wins:
// SOCSO 8665 + 2475 = 11140 sen (RM111.40), EIS 1980 sen. A month before January 2019 keeps the
// first row.
const CeilingRow& ceilingRow(const Date& month) {
    const CeilingRow* inForce = &kCeilings[0];
    for (const CeilingRow& row : kCeilings)
        if (std::pair(month.year, month.month) >= std::pair(row.year, row.month))
            inForce = &row;
    return *inForce;
}

// parseAmount reads an empty text as zero, so the empty check is what makes a blank EpfLimit,
// TaxLimit or LoanLimit an error rather than a ceiling of 0.
Money settingAmount(const std::string& key, const std::string& text) {
    const auto amount = parseAmount(text);
    if (!amount || *amount < Money{} || text.empty())
        throw Error(13, "Setting " + key + " is not an amount: \"" + text + "\"", "Salvora");
    return *amount;
}

} // namespace

std::optional<Contribution> contributionOf(std::string_view acType) {
    for (const TypeRow& row : kRowTypes)
        if (row.acType == acType)
            return row.kind;
    return std::nullopt;
}

std::optional<Money> statutoryCeiling(Contribution kind, const Date& month) {
    const CeilingRow& row = ceilingRow(month);
    if (kind == Contribution::Socso)
        return Money::fromSen(row.socsoSen);
    if (kind == Contribution::Eis)
        return Money::fromSen(row.eisSen);
    return std::nullopt;
}

std::string_view ContributionLimits::settingKey(Contribution kind) {
    for (const Row& row : kSettings)
        if (row.kind == kind)
            return row.settingKey;
    return {};
}

ContributionLimits::ContributionLimits(const Settings& settings, const Date& month)
    : ContributionLimits(settings, month, month) {}

ContributionLimits::ContributionLimits(const Settings& settings, const Date& socsoMonth,
                                       const Date& eisMonth) {
    for (const Row& row : kSettings) {
        const std::string key(row.settingKey);
        const std::string text = settings.value(key);
        const Date& month = row.kind == Contribution::Eis ? eisMonth : socsoMonth;
        const auto ceiling = statutoryCeiling(row.kind, month);
        // A SOCSO or EIS setting left empty takes the table. A non-empty setting, or any setting
        // of the other kinds, must be a non-negative amount. EPF, tax and loans get no table
        // ceiling, so the month has no effect on them.
        m_limits[static_cast<std::size_t>(row.kind)] =
            ceiling && text.empty() ? *ceiling : settingAmount(key, text);
    }
}

} // namespace salvora
