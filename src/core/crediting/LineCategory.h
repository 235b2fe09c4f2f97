#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace salvora::crediting {

// What a staged line pays, by its type code: it decides the detail record's continuation, the trailer
// totals the line adds to and which amounts make its hash.
enum class Category { Salary, Epf, Socso, Tax, Loan, Eis, Other };

inline constexpr int kCategoryCount = 7;

// The category of a fld_AcType; nothing for a code that never reaches the file.
std::optional<Category> lineCategory(std::string_view acType);

// The type codes of a category, in code order.
std::vector<std::string_view> typeCodes(Category category);

// EPF, SOCSO, income tax and EIS: lines that carry an employer share (or CP38) in fld_Amount2.
bool isStatutory(Category category);

// The digit of an other EPF payment type in its generated reference ("1" for "B" ... "4" for "E").
char otherPaymentDigit(std::string_view acType);

} // namespace salvora::crediting
