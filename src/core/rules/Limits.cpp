#include "rules/Limits.h"

#include "common/Error.h"
#include "platform/Settings.h"
#include "rules/Format.h"

#include <string>

namespace salvora {

namespace {

struct Row {
    Contribution kind;
    std::string_view settingKey;
};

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

} // namespace

std::optional<Contribution> contributionOf(std::string_view acType) {
    for (const TypeRow& row : kRowTypes)
        if (row.acType == acType)
            return row.kind;
    return std::nullopt;
}

std::string_view ContributionLimits::settingKey(Contribution kind) {
    for (const Row& row : kSettings)
        if (row.kind == kind)
            return row.settingKey;
    return {};
}

ContributionLimits::ContributionLimits(const Settings& settings) {
    for (const Row& row : kSettings) {
        const std::string key(row.settingKey);
        const std::string text = settings.value(key);
        const auto amount = parseAmount(text);
        if (!amount || *amount < Money{} || text.empty())
            throw Error(13, "Setting " + key + " is not an amount: \"" + text + "\"", "Salvora");
        m_limits[static_cast<std::size_t>(row.kind)] = *amount;
    }
}

} // namespace salvora
