#pragma once

#include "crediting/StagedLine.h"
#include "rules/PaymentCategory.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace salvora {
class ContributionLimits;
}

namespace salvora::data {
class ClsSalvora;
class Database;
} // namespace salvora::data

namespace salvora::crediting {

// The ticked check boxes cbEncrypt(0) to cbEncrypt(6), indexed by Category (Salary is 0, Other 6).
using CategorySelection = std::array<bool, kCategoryCount>;

inline bool isTicked(const CategorySelection& ticked, Category category) {
    return ticked[static_cast<std::size_t>(category)];
}

// The prefixes under which the screen reports a run-time error of these routines.
inline constexpr const char* kValidateErrorPrefix = "Error in  frmEncrypt-function validateBefEncrypt: ";
inline constexpr const char* kGetEncryptErrorPrefix = "Error in  frmEncrypt-function getEncrypt: ";
inline constexpr const char* kUpdCrDateErrorPrefix = "Error in  frmEncrypt-function UpdCrDate: ";
inline constexpr const char* kUpdCrDateOthErrorPrefix = "Error in  frmEncrypt-function UpdCrDateOth: ";
inline constexpr const char* kCrdateInfoErrorPrefix = "Error Modules-getCrdateInfo: ";

// One pre-check of a category: its number within the category (1, 2, 3).
struct PreCheck {
    Category category;
    int number;

    bool operator==(const PreCheck&) const = default;
};

// The checks that failed ("NOK"); a check that passed or did not run is not listed.
struct PreCheckResults {
    std::vector<PreCheck> failed;

    bool ok() const { return failed.empty(); }
    bool failedCategory(Category category) const;
};

// validateBefEncrypt: the checks of statutory numbers and amounts of every ticked category, each a
// count of the failing rows of tbl_Transaction. Within SOCSO and EIS a check runs only when the
// earlier ones passed. Throws on a database error.
PreCheckResults validateBefEncrypt(data::Database& db, const CategorySelection& ticked,
                                   const ContributionLimits& limits);

// The rule for an empty amount: a row of a ticked category whose paid amount column is empty (NULL,
// which a migrated or restored file may hold) is never staged as nothing. Each such row, as
// "employee (type code)" or, for an other EPF payment, "reference (type code)", in table order.
std::vector<std::string> rowsWithoutAmount(data::Database& db, const CategorySelection& ticked);
// The refusal that names them, shown before anything is staged or written.
std::string withoutAmountRefusal(const std::vector<std::string>& rows);

// One message per failed category, in the order EPF, SOCSO, income tax, EIS.
std::vector<std::string> preCheckMessages(const PreCheckResults& results);

// The numeric value of a group of characters: the value of the digits it starts with, 0 when it
// starts with no digit.
std::int64_t groupValue(std::string_view characters);

// The two counts of the last staging.
struct StagingCounts {
    std::int64_t salCnt = 0; // salary lines with an amount above 0
    std::int64_t recCnt = 0; // every staged line
};

// getEncrypt: rebuilds tbl_Encrypt from the ticked categories, adding a zero-amount salary line for
// every employee who has only other lines, and counts what it staged. All or nothing: a failure
// leaves tbl_Encrypt as it was. Throws on a database error.
StagingCounts getEncrypt(const data::ClsSalvora& db, const CategorySelection& ticked);

// Crediting dates of the earliest and the latest payable row of tbl_Transaction ("DD/MM/YYYY", or
// empty). An undated payable row sorts first and so empties the earliest date.
struct CrDateRange {
    std::string minCrDate; // strMinCrDate
    std::string maxCrDate; // strMaxCrDate
};

CrDateRange getCrdateInfo(const data::ClsSalvora& db);

// Stamps the crediting date on every staged line, or on the staged other-payment lines only.
void UpdCrDate(const data::ClsSalvora& db, std::string_view crDate);
void UpdCrDateOth(const data::ClsSalvora& db, std::string_view crDate);

// The staged lines as the file writer takes them (null columns as empty text, null amounts as 0), in
// the month's order: by name regardless of case, then by bank code and account, then by type regardless
// of case; lines that tie keep the order they were staged in.
std::vector<StagedLine> readStagedLines(const data::ClsSalvora& db);

} // namespace salvora::crediting
