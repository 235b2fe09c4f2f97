/*
 * Gives each session test its own application folder in the temp directory, named after the suite
 * and test. The delivered database is created there and moved to its working name before the test
 * body runs. The helpers open a new ClsSalvora handle on each call for SQL setup and checks. The
 * settings and scripted dialogs are members handed to the steps under test.
 */
#pragma once

#include "common/ScriptedDialogs.h"
#include "data/AppFiles.h"
#include "data/ClsSalvora.h"
#include "data/DeliveredDatabase.h"
#include "data/FileProtection.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace salvora::testing {

// A fresh application folder per test holding the delivered database under its working name.
class SessionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = std::filesystem::temp_directory_path() /
                   ("salvora-session-" + std::string(info->test_suite_name()) + "-" + info->name());
        // Clears whatever an interrupted earlier run of the same test left behind.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        // The minimum hashing cost keeps password hashing quick in tests.
        m_settings.set("PasswordHashCost", "min");
        ASSERT_TRUE(data::createDeliveredDatabase(m_folder, m_settings).ok);
        data::unSecureFile(files());
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    data::AppFiles files() const { return data::AppFiles(m_folder); }
    data::ClsSalvora db() const { return data::ClsSalvora(files()); }
    std::string text(const std::string& sql) const {
        auto rs = db().returnRS(sql);
        // The query must name its column value; an empty result gives "<no row>" rather than
        // failing.
        return rs.eof() ? "<no row>" : rs.field(std::string("value")).text();
    }
    long long count(const std::string& table) const {
        // The table name is put into the SQL text as given.
        return db().returnRS("SELECT count(*) AS n FROM " + table).field("n").integer();
    }
    void write(const std::string& name, const std::string& content) const {
        std::ofstream(m_folder / name, std::ios::binary) << content;
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(m_folder / name); }

    std::filesystem::path m_folder;
    Settings m_settings;
    ScriptedDialogs m_dialogs;
};

} // namespace salvora::testing
