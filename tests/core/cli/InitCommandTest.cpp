#include "Cli.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

TEST(InitCommand, CreatesOnceThenRefusesWithExitOne) {
    salvora::test::setEnv("SALVORA_PASSWORDHASHCOST", "min");
    const auto home = std::filesystem::temp_directory_path() / "salvora-tests" / "InitCommand" / "home";
    std::filesystem::remove_all(home.parent_path());

    std::ostringstream out, err;
    EXPECT_EQ(salvora::cli::run({"init"}, home, out, err), salvora::cli::Success);
    EXPECT_TRUE(std::filesystem::exists(home / "SecureDB5.exe"));
    const auto written = std::filesystem::last_write_time(home / "SecureDB5.exe");

    std::ostringstream out2, err2;
    EXPECT_EQ(salvora::cli::run({"init"}, home, out2, err2), salvora::cli::Refused);
    EXPECT_EQ(err2.str().rfind("error: ", 0), 0u) << err2.str();
    EXPECT_EQ(std::filesystem::last_write_time(home / "SecureDB5.exe"), written);

    std::ostringstream out3, err3;
    EXPECT_EQ(salvora::cli::run({"init", "extra"}, home, out3, err3), salvora::cli::UsageError);
    std::filesystem::remove_all(home.parent_path());
}
