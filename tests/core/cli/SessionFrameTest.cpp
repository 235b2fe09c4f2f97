#include "SessionFrame.h"
#include "Cli.h"

#include "TestEnv.h"
#include "crypto/PasswordHash.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace salvora::cli {
namespace {

class SessionFrame : public ::testing::Test {
protected:
    void SetUp() override {
        salvora::test::setEnv("SALVORA_PASSWORDHASHCOST", "min");
        salvora::test::unsetEnv("SALVORA_PASSWORD");
        salvora::test::unsetEnv("SALVORA_NEW_PASSWORD");
        m_home = std::filesystem::temp_directory_path() / "salvora-tests" / "SessionFrame" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_home);
        std::ostringstream out, err;
        ASSERT_EQ(run({"init"}, m_home, out, err), Success) << err.str();
    }
    void TearDown() override {
        salvora::test::unsetEnv("SALVORA_PASSWORD");
        salvora::test::unsetEnv("SALVORA_NEW_PASSWORD");
        std::filesystem::remove_all(m_home);
    }
    int salvora(std::vector<std::string> args, const std::string& input = {}) {
        std::istringstream in(input);
        m_out.str({});
        m_err.str({});
        return run(args, m_home, in, m_out, m_err);
    }
    bool onlyProtectedFile() const {
        return std::filesystem::exists(m_home / "SecureDB5.exe") &&
               !std::filesystem::exists(m_home / "DBSalv5.accdb");
    }

    std::filesystem::path m_home;
    std::ostringstream m_out;
    std::ostringstream m_err;
};

TEST_F(SessionFrame, PasswordChangeFromPromptsThenTheNewPasswordIsTheLogin) {
    EXPECT_EQ(salvora({"password"}, "246135\nPay202\nPay202\n"), Success) << m_err.str();
    EXPECT_NE(m_out.str().find("info: Password successfully changed!\n"), std::string::npos);
    EXPECT_TRUE(onlyProtectedFile());

    salvora::test::setEnv("SALVORA_PASSWORD", "246135");
    salvora::test::setEnv("SALVORA_NEW_PASSWORD", "Pay303");
    EXPECT_EQ(salvora({"password"}), Refused);
    EXPECT_NE(m_err.str().find("error: Invalid password! Please try again!\n"), std::string::npos);
    EXPECT_TRUE(onlyProtectedFile());

    salvora::test::setEnv("SALVORA_PASSWORD", "Pay202");
    EXPECT_EQ(salvora({"password"}), Success) << m_err.str();
}

TEST_F(SessionFrame, RefusalsAndUsage) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* input;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {"short login password",
         {"password"},
         "24613\n",
         Refused,
         "info: Invalid password! Your password must be exactly 6 characters."},
        {"no input",
         {"password"},
         "",
         Refused,
         "info: Invalid password! Your password must be exactly 6 characters."},
        {"confirmation differs",
         {"password"},
         "246135\nPay202\nPay203\n",
         Refused,
         "error: Your password has not been changed! Please try again."},
        {"same as the old one",
         {"password"},
         "246135\n246135\n246135\n",
         Refused,
         "info: Invalid new password! New password cannot be the same with the original password. Please "
         "type a "
         "different password."},
        {"set-up password as new",
         {"password"},
         "246135\nSv2019\nSv2019\n",
         Refused,
         "info: Conflict of New Password! Please type a different password."},
        {"extra argument",
         {"password", "now"},
         "",
         UsageError,
         "error: usage: salvora [--home DIR] password"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(salvora(c.args, c.input), c.code);
        EXPECT_NE((m_out.str() + m_err.str()).find(c.message), std::string::npos)
            << m_out.str() << m_err.str();
        EXPECT_TRUE(onlyProtectedFile());
    }
}

TEST_F(SessionFrame, OtherCommandsAreRefusedWhileTheChangeIsDue) {
    bool ran = false;
    const SessionCommand command{"list", [](const auto&) { return true; },
                                 [&ran](const SessionContext& context) {
                                     ran = true;
                                     EXPECT_EQ(context.session.strRelDate, "15/12/2019");
                                     return Success;
                                 }};
    salvora::test::setEnv("SALVORA_PASSWORD", "246135");
    std::istringstream in;
    PrintingDialogs dialogs(m_out, m_err, in);
    EXPECT_EQ(command({}, m_home, dialogs), Refused);
    EXPECT_FALSE(ran);
    EXPECT_NE(m_err.str().find("error: The login password must be changed first (salvora password).\n"),
              std::string::npos);
    EXPECT_TRUE(onlyProtectedFile());

    salvora::test::setEnv("SALVORA_NEW_PASSWORD", "Pay202");
    ASSERT_EQ(salvora({"password"}), Success) << m_err.str();
    salvora::test::setEnv("SALVORA_PASSWORD", "Pay202");
    EXPECT_EQ(command({}, m_home, dialogs), Success);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(onlyProtectedFile());
}

// Nothing of a command runs before its password is accepted: a refused one reads and stages nothing.
TEST_F(SessionFrame, TheCommandRunsOnlyOnceThePasswordIsAccepted) {
    salvora::test::setEnv("SALVORA_NEW_PASSWORD", "Pay202");
    ASSERT_EQ(salvora({"password"}, "246135\n"), Success) << m_err.str();
    struct Case {
        const char* name;
        const char* password;
        bool runs;
        int code;
        const char* shown;
    };
    const Case cases[] = {
        {"accepted", "Pay202", true, Success, "read: EMPLOYEE LIST\n"},
        {"refused", "Pay203", false, Refused, "error: Invalid password! Please try again!\n"},
        {"too short", "Pay20", false, Refused,
         "info: Invalid password! Your password must be exactly 6 characters.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool ran = false;
        const SessionCommand command{.usage = "list",
                                     .argumentsValid = [](const auto&) { return true; },
                                     .body =
                                         [&](const SessionContext& context) {
                                             ran = true;
                                             EXPECT_EQ(context.session.strRelDate, "15/12/2019");
                                             context.dialogs.print("read: EMPLOYEE LIST\n");
                                             return Success;
                                         }};
        salvora::test::setEnv("SALVORA_PASSWORD", c.password);
        m_out.str({});
        m_err.str({});
        std::istringstream in;
        PrintingDialogs dialogs(m_out, m_err, in);
        EXPECT_EQ(command({}, m_home, dialogs), c.code);
        EXPECT_EQ(ran, c.runs);
        EXPECT_EQ(m_out.str() + m_err.str(), c.shown);
        EXPECT_TRUE(onlyProtectedFile());
    }
}

TEST_F(SessionFrame, MissingDatabaseIsRefused) {
    std::filesystem::remove(m_home / "SecureDB5.exe");
    EXPECT_EQ(salvora({"password"}, "246135\n"), Refused);
    EXPECT_NE(m_err.str().find("error: There is no database in "), std::string::npos) << m_err.str();
}

} // namespace
} // namespace salvora::cli
