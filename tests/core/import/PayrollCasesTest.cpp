#include "ImportFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace salvora::payroll {
namespace {

const std::filesystem::path kCases = std::filesystem::path(SALVORA_TEST_DATA) / "payfile";

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

std::vector<std::string> caseNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kCases))
        if (entry.is_directory())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class PayrollCase : public ImportFixture, public ::testing::WithParamInterface<std::string> {};

// Each case folder: SVASCII.DAT, expected.txt (the messages) and, when the upload stores rows,
// rows.txt (column names, then the rows in the order they were stored). Every case starts over a
// table that still holds a row of an earlier month.
TEST_P(PayrollCase, UploadsAsExpected) {
    const auto folder = kCases / GetParam();
    const Date day = today();
    writeFile(withDates(readText(folder / "SVASCII.DAT"), day, DateForm::File));
    addEarlierMonthRow();

    const UploadResult result = upload(day);

    EXPECT_EQ(messageLines(result), lines(readText(folder / "expected.txt")));
    const auto rowsFile = folder / "rows.txt";
    if (std::filesystem::exists(rowsFile)) {
        const auto expected = lines(withDates(readText(rowsFile), day, DateForm::Stored));
        EXPECT_EQ(rows(expected.front()), std::vector<std::string>(expected.begin() + 1, expected.end()));
    } else {
        EXPECT_EQ(rowCount(), 0);
    }
    EXPECT_EQ(result.ok, std::filesystem::exists(rowsFile));
}

// The check stores nothing, finds a problem exactly when the upload fails, and its first problem is
// the upload's message.
TEST_P(PayrollCase, CheckAgreesWithTheUpload) {
    const auto folder = kCases / GetParam();
    const Date day = today();
    writeFile(withDates(readText(folder / "SVASCII.DAT"), day, DateForm::File));
    addEarlierMonthRow();

    const CheckResult checked = check(day);
    EXPECT_EQ(rowCount(), 1);
    const UploadResult uploaded = upload(day);

    EXPECT_EQ(checked.passes(), uploaded.ok);
    if (!uploaded.ok) {
        ASSERT_FALSE(checked.problems.kept().empty());
        const FileProblem& first = checked.problems.kept().front();
        EXPECT_EQ((UploadMessage{first.icon, first.message}), uploaded.messages.front());
    }
}

INSTANTIATE_TEST_SUITE_P(PayFile, PayrollCase, ::testing::ValuesIn(caseNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

} // namespace
} // namespace salvora::payroll
