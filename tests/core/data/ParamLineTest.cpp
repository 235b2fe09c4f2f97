/*
 * Checks parseParamLine, which reads one fixed-column line of a parameter update into its type,
 * code, action and description. It returns nullopt for a line to skip, and throws Error naming the
 * line number given as its second argument when the type is not a digit.
 */
#include "data/ParamUpdate.h"

#include "common/Error.h"

#include <gtest/gtest.h>

namespace salvora::data {
namespace {

TEST(ParamLine, Columns) {
    struct Case {
        std::string line;
        std::optional<ParamLine> expected;
    };
    // Column 1 is the type digit, columns 2 to 11 the code, column 12 the action A, E or D, and
    // the rest the description, with spaces trimmed from code and description: in "1  14      E"
    // the code field gives "14". Any other action, lower case included, or a line ending at or
    // before column 11 gives nullopt; "X short" is skipped for its length before its non-digit
    // type can throw.
    const Case cases[] = {
        {"3MBBB      AMALAYAN BANKING  ", ParamLine{3, "MBBB", 'A', "MALAYAN BANKING"}},
        {"1  14      EW.P. KUALA LUMPUR", ParamLine{1, "14", 'E', "W.P. KUALA LUMPUR"}},
        {"4XX        D", ParamLine{4, "XX", 'D', ""}},
        {"3ABCD'EF   AO'REILLY \"BANK\"", ParamLine{3, "ABCD'EF", 'A', "O'REILLY \"BANK\""}},
        {"9B         A" + std::string(300, 'X'), ParamLine{9, "B", 'A', std::string(300, 'X')}},
        {"4MY        XMALAYSIA", std::nullopt},
        {"4MY        aMALAYSIA", std::nullopt},
        {"4MY        ", std::nullopt},
        {"4MY", std::nullopt},
        {"", std::nullopt},
        {"X short", std::nullopt},
    };
    for (const auto& c : cases) {
        // Line number 1 shows up only in error text, and no case here throws.
        const auto got = parseParamLine(c.line, 1);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.line;
        if (!got)
            continue;
        EXPECT_EQ(got->type, c.expected->type) << c.line;
        EXPECT_EQ(got->code, c.expected->code) << c.line;
        EXPECT_EQ(got->action, c.expected->action) << c.line;
        EXPECT_EQ(got->description, c.expected->description) << c.line;
    }
}

TEST(ParamLine, NonAsciiColumnsCountCharacters) {
    // UTF-8: "É" is one character, so the action stays in column 12.
    auto utf8 = parseParamLine("4CÉ" + std::string(8, ' ') + "ACÔTE D'IVOIRE", 1);
    ASSERT_TRUE(utf8);
    EXPECT_EQ(utf8->code, "CÉ");
    EXPECT_EQ(utf8->description, "CÔTE D'IVOIRE");
    // The same line in Windows-1252 is read into the same UTF-8 text.
    auto cp1252 = parseParamLine("4C\xC9" + std::string(8, ' ') + "AC\xD4TE D\x92IVOIRE", 1);
    ASSERT_TRUE(cp1252);
    EXPECT_EQ(cp1252->code, "CÉ");
    EXPECT_EQ(cp1252->description, "CÔTE D’IVOIRE");
}

TEST(ParamLine, TypeThatIsNotADigitStopsTheUpdate) {
    try {
        // The error text must carry the line number passed in, here 7.
        parseParamLine("AMY        AMALAYSIA", 7);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(e.description().find("line 7"), std::string::npos);
    }
    EXPECT_THROW(parseParamLine("\xC9MY        AMALAYSIA", 1), Error);
    // A non-ASCII byte or a space in the type column also throws, whatever the action.
    EXPECT_THROW(parseParamLine(" MY        DMALAYSIA", 1), Error);
}

} // namespace
} // namespace salvora::data
