/*
 * Checks lineCategory against a table of type codes. Each recognised single-character code maps to
 * its category, while unknown codes, lower case, empty text and codes with extra characters or
 * trailing blanks give no category.
 */
#include "crediting/LineCategory.h"

#include <gtest/gtest.h>

#include <optional>

namespace salvora::crediting {
namespace {

TEST(LineCategory, EachTypeCodeAndTextsThatAreNone) {
    const std::pair<const char*, std::optional<Category>> cases[] = {
        {"0", Category::Salary}, {"2", Category::Salary}, {"3", Category::Epf},  {"4", Category::Socso},
        {"5", Category::Tax},    {"7", Category::Loan},   {"9", Category::Loan}, {"A", Category::Eis},
        {"B", Category::Other},  {"E", Category::Other},  {"6", std::nullopt},   {"F", std::nullopt},
        {"a", std::nullopt},     {"", std::nullopt},      {"00", std::nullopt},  {"A ", std::nullopt},
        {"3A", std::nullopt},
    };
    // The code is streamed between quotes so that a failing empty or trailing-blank case stays
    // readable.
    for (const auto& [code, category] : cases)
        EXPECT_EQ(lineCategory(code), category) << '"' << code << '"';
}

} // namespace
} // namespace salvora::crediting
