/*
 * Checks that csvLine joins fields with commas, quotes a field holding a comma, a quote or a
 * carriage return, and doubles inner quotes. A field beginning with =, +, -, @, a tab or a
 * carriage return gets a leading apostrophe so it stays text. Signed numbers such as -12.50 or +3
 * are left as they are, but a lone "-" is still prefixed.
 */
#include "rules/Csv.h"

#include <gtest/gtest.h>

namespace salvora {
namespace {

TEST(Csv, FieldsAreQuotedAndFormulasKeptAsText) {
    const struct {
        const char* field;
        const char* written;
    } cases[] = {
        {"AHMAD BIN ALI", "AHMAD BIN ALI"},
        {"", ""},
        {"1,234.00", "\"1,234.00\""},
        {"SAID \"ALI\"", "\"SAID \"\"ALI\"\"\""},
        {"=HYPERLINK(\"http://x.example\",\"pay\")", "\"'=HYPERLINK(\"\"http://x.example\"\",\"\"pay\"\")\""},
        {"+1+cmd|' /C calc'!A0", "'+1+cmd|' /C calc'!A0"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1:A9)", "'@SUM(A1:A9)"},
        {"\t=1+1", "'\t=1+1"},
        {"\r=1+1", "\"'\r=1+1\""},
        {"A=1", "A=1"},
        {"-12.50", "-12.50"},
        {"+3", "+3"},
        {"-", "'-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(csvLine({c.field}), c.written);
    }
    EXPECT_EQ(csvLine({"No.", "=1", "-5.00"}), "No.,'=1,-5.00");
}

} // namespace
} // namespace salvora
