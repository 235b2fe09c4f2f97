/*
 * Tests systemLanguage, which maps a locale name to a record with an accepted flag, a languageId
 * and a display name. Also tests currentSystemLanguage, which takes the name from the environment.
 * The cases cover codeset and modifier suffixes, hyphenated names, and C, C.UTF-8 and POSIX, which
 * give the en_US record. Unknown names give languageId 0 and echo the name as the display name.
 */
#include "platform/Locale.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>

using salvora::systemLanguage;

TEST(Locale, OnlyTheFourEnglishSettingsAreAccepted) {
    const struct {
        const char* locale;
        bool accepted;
        int languageId;
        const char* displayName;
    } cases[] = {
        {"en_US.UTF-8", true, 1033, "English (United States)"},
        {"en_GB.UTF-8", true, 2057, "English (United Kingdom)"},
        {"en_MY", true, 17417, "English (Malaysia)"},
        {"en_SG.ISO-8859-1", true, 18441, "English (Singapore)"},
        {"C", true, 1033, "English (United States)"},
        {"C.UTF-8", true, 1033, "English (United States)"},
        {"POSIX", true, 1033, "English (United States)"},
        {"en_AU.UTF-8", false, 3081, "English (Australia)"},
        {"ms_MY.UTF-8", false, 1086, "Malay (Malaysia)"},
        {"de_DE.UTF-8@euro", false, 1031, "German (Germany)"},
        {"en", false, 0, "en"},
        {"xx_YY.UTF-8", false, 0, "xx_YY.UTF-8"},
        {"en-MY", true, 17417, "English (Malaysia)"},
        {"en-US", true, 1033, "English (United States)"},
        {"en-AU", false, 3081, "English (Australia)"},
        {"ms-MY", false, 1086, "Malay (Malaysia)"},
    };
    for (const auto& c : cases) {
        // A refused locale still yields its languageId and display name, so the caller can name
        // the setting it refuses.
        const auto language = systemLanguage(c.locale);
        EXPECT_EQ(language.accepted(), c.accepted) << c.locale;
        EXPECT_EQ(language.languageId, c.languageId) << c.locale;
        EXPECT_EQ(language.displayName, c.displayName) << c.locale;
    }
}

#ifndef _WIN32 // Windows answers with the user's locale, not with these variables
TEST(Locale, EnvironmentInPosixOrder) {
    salvora::test::setEnv("LC_ALL", "en_AU.UTF-8");
    salvora::test::setEnv("LANG", "en_MY.UTF-8");
    // LC_ALL wins over LANG even when it names a refused language.
    EXPECT_EQ(salvora::currentSystemLanguage().displayName, "English (Australia)");
    salvora::test::unsetEnv("LC_ALL");
    // LC_CTYPE is cleared too, so LANG alone decides the next answer.
    salvora::test::unsetEnv("LC_CTYPE");
    EXPECT_TRUE(salvora::currentSystemLanguage().accepted());
    salvora::test::unsetEnv("LANG");
    // With none of the variables set, the locale name falls back to "C".
    EXPECT_EQ(salvora::currentSystemLanguage().localeName, "C");
}
#endif
