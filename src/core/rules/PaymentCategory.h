#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace salvora {

// What a payment row pays, by its type code (fld_AcType): it decides the crediting file's detail
// record, the trailer totals the line adds to, which amounts make its hash, and where the line is
// counted in the lists, the upload summary and the reports. This table is the one place that says which
// code is which payment.
enum class Category { Salary, Epf, Socso, Tax, Loan, Eis, Other };

inline constexpr int kCategoryCount = 7;

// The category of a fld_AcType; nothing for a code that never reaches the file.
std::optional<Category> lineCategory(std::string_view acType);

// The type codes of a category, in code order.
std::vector<std::string_view> typeCodes(Category category);

// "fld_AcType IN ('3', '4')": the SQL condition that a row's type code is one of the categories'.
// `column` names the type code column ("m.fld_AcType" in a join). The codes are this table's own
// constants, never a value from outside, so they are written into the text.
std::string typeCodeCondition(std::initializer_list<Category> categories,
                              std::string_view column = "fld_AcType");

// EPF, SOCSO, income tax and EIS: lines that carry an employer share (or CP38) in fld_Amount2.
bool isStatutory(Category category);

// The digit of an other EPF payment type in its generated reference ("1" for "B" ... "4" for "E").
char otherPaymentDigit(std::string_view acType);

} // namespace salvora
