/*
 * Checks that a company code is one to four ASCII letters or digits, and words the refusal for one
 * that is not.
 */
#include "rules/CompanyCode.h"

#include <algorithm>

namespace salvora {

namespace {

constexpr std::size_t kMostCodeCharacters = 4;

bool isLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

} // namespace

bool isCompanyCode(std::string_view code) {
    // An empty code is refused. Letters are tested by ASCII range, so accented letters fail.
    return !code.empty() && code.size() <= kMostCodeCharacters &&
           std::all_of(code.begin(), code.end(), isLetterOrDigit);
}

std::string notACompanyCode(std::string_view code) {
    return "The company code \"" + std::string(code) + "\" is not one to four letters and digits";
}

} // namespace salvora
