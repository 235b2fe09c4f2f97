#include "CliFixture.h"
#include "TestFiles.h"
#include "data/FileProtection.h"

#include <algorithm>

namespace salvora::cli {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

using StartRecovery = CliFixture;

// What a kill during the old copy over the protected name left: a truncated SecureDB5.exe beside the
// intact DBSalv5.accdb. The intact file is used, the truncated one set aside, and nothing is lost.
TEST_F(StartRecovery, ATruncatedProtectedFileBesideTheIntactWorkingFileLosesNothing) {
    const auto intact = test::readBytes(m_home / "SecureDB5.exe");
    fs::rename(m_home / "SecureDB5.exe", m_home / "DBSalv5.accdb");
    test::writeBytes(m_home / "SecureDB5.exe", intact.substr(0, intact.size() / 3));

    ASSERT_EQ(salvora({"list", "--csv"}), Success) << m_err.str();
    const auto names = namesIn(m_home);
    ASSERT_EQ(names.size(), 3u) << ::testing::PrintToString(names);
    EXPECT_EQ(names[0], "SecureDB5.exe");
    EXPECT_TRUE(names[1].starts_with("SecureDB5.exe.damaged-")) << names[1];
    EXPECT_EQ(names[2], "salvora.lock");
    EXPECT_EQ(test::readBytes(m_home / names[1]), intact.substr(0, intact.size() / 3));
    EXPECT_TRUE(data::isSoundDatabase(m_home / "SecureDB5.exe"));
    EXPECT_EQ(m_err.str(),
              "warning: Both DBSalv5.accdb and SecureDB5.exe were found in " + m_home.string() +
                  "; DBSalv5.accdb is used and SecureDB5.exe, which is damaged, was set aside as " +
                  names[1] + ".\n");

    ASSERT_EQ(salvora({"list", "--csv"}), Success) << m_err.str();
    EXPECT_EQ(m_err.str(), "");
}

TEST_F(StartRecovery, WhenNeitherFileIsSoundNothingIsChangedAndBothAreNamed) {
    const auto intact = test::readBytes(m_home / "SecureDB5.exe");
    test::writeBytes(m_home / "SecureDB5.exe", intact.substr(0, 4096));
    test::writeBytes(m_home / "DBSalv5.accdb", "");
    const auto before = namesIn(m_home);

    EXPECT_EQ(salvora({"list"}), Refused);
    EXPECT_EQ(namesIn(m_home), before);
    EXPECT_EQ(test::readBytes(m_home / "SecureDB5.exe"), intact.substr(0, 4096));
    EXPECT_EQ(test::readBytes(m_home / "DBSalv5.accdb"), "");
    EXPECT_NE(m_err.str().find((m_home / "SecureDB5.exe").string()), std::string::npos) << m_err.str();
    EXPECT_NE(m_err.str().find((m_home / "DBSalv5.accdb").string()), std::string::npos) << m_err.str();
    EXPECT_EQ(m_err.str().find("error:", 1), std::string::npos) << "one message only: " << m_err.str();
}

// After a backup, the refusal says where that backup went, so the user knows which copy to put back.
TEST_F(StartRecovery, WhenNeitherFileIsSoundTheLatestBackupIsNamed) {
    const auto usb = m_root / "usb";
    fs::create_directories(usb);
    ASSERT_EQ(salvora({"backup", usb.string()}), Success) << m_err.str();
    test::writeBytes(m_home / "DBSalv5.accdb", "");
    test::writeBytes(m_home / "SecureDB5.exe", "");

    EXPECT_EQ(salvora({"list"}), Refused);
    EXPECT_NE(m_err.str().find("The latest backup Salvora made is " + (usb / "SecureDB5.exe").string() +
                               " (written "),
              std::string::npos)
        << m_err.str();
}

// Temporary files of an interrupted run are removed at the next start and never taken for real files.
TEST_F(StartRecovery, LeftoversOfAnInterruptedRunAreRemovedAtTheNextStart) {
    for (const char* name : {"SecureDB5.exe.tmp", "Temp.accdb", "DBSalv5O.accdb", "bkParam.ini.tmp"})
        test::writeBytes(m_home / name, "left by a kill");
    ASSERT_EQ(salvora({"list", "--csv"}), Success) << m_err.str();
    EXPECT_EQ(namesIn(m_home), (std::vector<std::string>{"SecureDB5.exe", "salvora.lock"}));
}

} // namespace
} // namespace salvora::cli
