#pragma once

#include "Cli.h"
#include "TestEnv.h"
#include "platform/PathText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace salvora::cli {

// A test folder whose application folder `m_home` holds the delivered database with the login password
// already changed to "Pay202", given to every command through SALVORA_PASSWORD.
class CliFixture : public ::testing::Test {
protected:
    void SetUp() override {
        salvora::test::setEnv("SALVORA_PASSWORDHASHCOST", "min");
        salvora::test::unsetEnv("SALVORA_PASSWORD");
        // The folder name has non-ASCII characters ("Gaji é 薪"): every command must take such paths,
        // on Windows too, where paths are UTF-16 and arguments and messages UTF-8.
        m_root = std::filesystem::temp_directory_path() / "salvora-tests" /
                 pathFromUtf8("Gaji \xc3\xa9 \xe8\x96\xaa") /
                 ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_root);
        m_home = m_root / "app";
        ASSERT_EQ(salvora({"init"}), Success) << m_err.str();
        salvora::test::setEnv("SALVORA_PASSWORD", "246135");
        salvora::test::setEnv("SALVORA_NEW_PASSWORD", "Pay202");
        ASSERT_EQ(salvora({"password"}), Success) << m_err.str();
        salvora::test::setEnv("SALVORA_PASSWORD", "Pay202");
        salvora::test::unsetEnv("SALVORA_NEW_PASSWORD");
    }
    void TearDown() override {
        salvora::test::unsetEnv("SALVORA_PASSWORD");
        salvora::test::unsetEnv("SALVORA_NEW_PASSWORD");
        std::filesystem::remove_all(m_root);
    }
    // Runs one batch command; `input` is what the user would type at its prompts.
    int salvora(const std::vector<std::string>& args, const std::string& input = {}) {
        std::istringstream in(input);
        m_out.str({});
        m_err.str({});
        return run(args, m_home, in, m_out, m_err);
    }

    std::filesystem::path m_root;
    std::filesystem::path m_home;
    std::ostringstream m_out;
    std::ostringstream m_err;
};

} // namespace salvora::cli
