/*
 * Helpers for the data tests. A temporary folder is named after the current suite and test, a
 * switch sets the cheapest password-hash cost, and a setup step builds the delivered database and
 * renames it into the working file's place.
 */
#pragma once

#include "TestEnv.h"
#include "TestFiles.h"
#include "data/AppFiles.h"
#include "data/DeliveredDatabase.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace salvora::data::test {

// A fresh, empty application folder for one test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = std::filesystem::temp_directory_path() / "salvora-tests" /
                 (std::string(info->test_suite_name()) + "." + info->name());
        // Clearing first removes anything an earlier run of the same test left behind.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    AppFiles files() const { return AppFiles(m_path); }

private:
    std::filesystem::path m_path;
};

inline void useCheapHashes() {
    salvora::test::setEnv("SALVORA_PASSWORDHASHCOST", "min");
}

// The delivered database, put in place as the working file.
inline void createWorkingDatabase(const TempFolder& folder) {
    useCheapHashes();
    // createDeliveredDatabase writes the protected file, and the rename turns it into the working
    // file the tests open. A failed ASSERT returns from this function only, which skips the
    // rename.
    ASSERT_TRUE(createDeliveredDatabase(folder.path(), Settings()).ok);
    std::filesystem::rename(folder.files().protectedFile(), folder.files().working());
}

using salvora::test::readBytes;
using salvora::test::writeBytes;

} // namespace salvora::data::test
