/*
 * Checks that checkLanguage accepts several English locales and the bare C locale, and refuses any
 * other setting with a critical message that names it. A known locale is named by its English
 * display name and an unknown one by its raw locale string.
 */
#include "session/LanguageCheck.h"

#include <gtest/gtest.h>

using salvora::systemLanguage;
using salvora::session::checkLanguage;

TEST(LanguageCheck, AcceptedEnglishSettingsPass) {
    // A locale without an encoding suffix, such as en_MY, passes like the UTF-8 ones.
    for (const char* locale : {"en_US.UTF-8", "en_GB.UTF-8", "en_MY", "en_SG.UTF-8", "C"})
        EXPECT_TRUE(checkLanguage(systemLanguage(locale))) << locale;
}

TEST(LanguageCheck, RefusedSettingIsNamed) {
    const auto outcome = checkLanguage(systemLanguage("en_AU.UTF-8"));
    EXPECT_FALSE(outcome);
    EXPECT_EQ(outcome.icon, salvora::Icon::Critical);
    EXPECT_EQ(outcome.message, "The current Language for non-unicode programs is English (Australia).\r"
                               "Please change the language setting to English (United States)");
}

TEST(LanguageCheck, UnknownLocaleIsRefusedUnderItsOwnName) {
    const auto outcome = checkLanguage(systemLanguage("xx_YY.UTF-8"));
    EXPECT_FALSE(outcome);
    EXPECT_EQ(outcome.message, "The current Language for non-unicode programs is xx_YY.UTF-8.\r"
                               "Please change the language setting to English (United States)");
}
