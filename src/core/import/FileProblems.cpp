/*
 * Collects the problems found in a payroll file and links a refusal message to the record field it
 * concerns. ProblemList counts every problem but stores only up to its limit. problemField
 * searches a wording table chosen by layout and returns the field of the first wording the message
 * contains; indicatorOf maps a tbl_Transaction row type to a record indicator through a fixed
 * table.
 */
#include "import/FileProblems.h"

namespace salvora::payroll {

namespace {

struct FieldWording {
    std::string_view words;
    FieldPosition field;
};

// Both amounts of a current record, for the messages about their total.
constexpr FieldPosition kCurrentAmounts{current::kAmount1.position,
                                        current::kAmount1.width + current::kAmount2.width};

// Searched in order: the first wording found in the message names the field.
constexpr FieldWording kCurrentFields[] = {
    {"Invalid Amount Format", kCurrentAmounts},
    {"Invalid Salary Amount", kCurrentAmounts},
    {"exceeded the allowable limit", kCurrentAmounts},
    {"EPF Employer Contribution", current::kAmount2},
    {"Invalid Record Indicator", current::kIndicator},
    {"Invalid Bank Code", current::kBank},
    {"Identification No. is mandatory", current::kIdNo},
    {"Invalid Identification No.", current::kIdNo},
    {"Invalid Identification for", current::kIdType},
    {"NOT APPLICABLE", current::kIdType},
    {"Employee Name", current::kName},
    {"Invalid Marital Status", current::kMStatus},
    {"Invalid Country Code", current::kCountry},
    {"rediting", current::kCrDate},
    {"Invalid Record Format", current::kAccount},
    {"Invalid Orvane Account", current::kAccount},
    {"Invalid Interbank GIRO", current::kAccount},
    {" No", current::kPayee},
};

// A message matching none of these gives no field.
constexpr FieldWording kEarlierFields[] = {
    {"Invalid Salary Amount", earlier::kAmount},
    {"rediting", earlier::kCrDate},
    {"Employee Name", earlier::kName},
    {"Account No", earlier::kAccount},
    {"Invalid Record Format", earlier::kAccount},
};

struct TypeIndicator {
    std::string_view acType;
    std::string_view indicator;
};

// A row type missing from this table gives an empty indicator.
constexpr TypeIndicator kIndicators[] = {
    {"0", "S"}, {"1", "S"}, {"2", "S"}, {"3", "E"}, {"4", "C"},
    {"A", "I"}, {"5", "T"}, {"7", "L"}, {"8", "L"}, {"9", "L"},
};

template <std::size_t N>
std::optional<FieldPosition> fieldOf(std::string_view message, const FieldWording (&table)[N]) {
    for (const FieldWording& row : table)
        if (message.find(row.words) != std::string_view::npos)
            return row.field;
    return std::nullopt;
}

} // namespace

void ProblemList::add(FileProblem problem) {
    // Counted before the limit check, so count() keeps growing past kMaxKept while kept() stops.
    ++m_count;
    if (m_kept.size() < kMaxKept)
        m_kept.push_back(std::move(problem));
}

std::optional<FieldPosition> problemField(std::string_view message, Layout layout) {
    // Every layout other than Earlier reads the current table.
    return layout == Layout::Earlier ? fieldOf(message, kEarlierFields) : fieldOf(message, kCurrentFields);
}

std::string indicatorOf(std::string_view acType) {
    for (const TypeIndicator& row : kIndicators)
        if (row.acType == acType)
            return std::string(row.indicator);
    return {};
}

} // namespace salvora::payroll
