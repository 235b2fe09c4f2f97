#include "CliFixture.h"
#include "TestFiles.h"
#include "platform/FolderLock.h"

namespace salvora::cli {
namespace {

namespace fs = std::filesystem;

using AppFolderLock = CliFixture;

// The desktop application (or another command) holds the folder: every command is refused and touches
// nothing; once it has ended, the same command runs.
TEST_F(AppFolderLock, ASecondProcessIsRefusedAndRunsOnceTheFirstHasEnded) {
    const auto usb = m_root / "usb";
    fs::create_directories(usb);
    const auto before = test::readBytes(m_home / "SecureDB5.exe");
    const std::string refusal =
        "error: Salvora is already running with the application folder " + m_home.string() + ".\n";
    {
        const auto desktop = FolderLock::acquire(m_home);
        ASSERT_TRUE(desktop);
        for (const auto& args : std::vector<std::vector<std::string>>{
                 {"backup", usb.string()}, {"restore", usb.string()}, {"list"}, {"password"}, {"init"}}) {
            EXPECT_EQ(salvora(args), Refused) << args[0];
            EXPECT_EQ(m_err.str(), refusal) << args[0];
            EXPECT_EQ(test::readBytes(m_home / "SecureDB5.exe"), before) << args[0];
            EXPECT_FALSE(fs::exists(m_home / "DBSalv5.accdb")) << args[0];
            EXPECT_TRUE(fs::is_empty(usb)) << args[0];
        }
    }
    EXPECT_EQ(salvora({"backup", usb.string()}), Success) << m_err.str();
    EXPECT_TRUE(fs::exists(usb / "SecureDB5.exe"));
}

} // namespace
} // namespace salvora::cli
