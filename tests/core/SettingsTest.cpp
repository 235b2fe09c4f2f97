/*
 * Checks the order in which a setting is taken: a built-in default, then the salvora.ini in the
 * given folder, then a SALVORA_-prefixed environment variable. An unknown key reads as empty.
 */
#include "platform/Settings.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using salvora::Settings;

TEST(Settings, DefaultsFileAndEnvironmentInThatOrder) {
    const auto dir = std::filesystem::temp_directory_path() / "salvora-settings-test";
    std::filesystem::create_directories(dir);
    {
        std::ofstream ini(dir / "salvora.ini");
        ini << "[Salvora]\nCipherKey = 123456\n; a comment\nTermsUrl=https://example.test/t\n";
    }
    // Removing this variable lets the file's CipherKey show through, whatever the outer
    // environment holds.
    salvora::test::unsetEnv("SALVORA_CIPHERKEY");
    salvora::test::setEnv("SALVORA_TERMSURL", "https://env.test/");
    Settings settings(dir);
    EXPECT_EQ(settings.value("ResetPassword"), "246135");
    EXPECT_EQ(settings.value("CipherKey"), "123456");
    EXPECT_EQ(settings.value("TermsUrl"), "https://env.test/");
    EXPECT_EQ(settings.value("NoSuchKey"), "");
    salvora::test::unsetEnv("SALVORA_TERMSURL");
    std::filesystem::remove_all(dir);
}
