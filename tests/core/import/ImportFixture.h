#pragma once

#include "data/ClsSalvora.h"
#include "import/PayrollCheck.h"
#include "import/PayrollUpload.h"
#include "platform/Settings.h"
#include "rules/Date.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace salvora::payroll {

// Dates relative to the day of the test, as the case files write them: {D+0003}, {D-0001},
// {M1-END} (last day of next month), {M2-BEG} (first day of the month after).
enum class DateForm { File, Stored };
std::string withDates(const std::string& text, const Date& today, DateForm form);

// A fresh delivered database of a company of type Payroll System Data, and a folder for the file.
class ImportFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path writeFile(const std::string& bytes);
    UploadResult upload(const Date& day, const std::string& source = "1", const LoadProgress& progress = {});
    CheckResult check(const Date& day, const LoadProgress& progress = {});
    // A row that an upload replaces, as if keyed in for an earlier month.
    void addEarlierMonthRow();

    // "kind: text" per message, kinds as the batch front end prints them.
    static std::vector<std::string> messageLines(const UploadResult& result);
    // The stored rows in insertion order, the named columns joined by "|".
    std::vector<std::string> rows(const std::string& columns);
    long long rowCount();

    std::filesystem::path m_folder;
    std::filesystem::path m_file;
    Settings m_settings;
    data::ClsSalvora m_access{std::filesystem::path()};
};

} // namespace salvora::payroll
