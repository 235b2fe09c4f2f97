/*
 * Provides support for payroll import tests. Each test gets its own folder under the temporary
 * directory, holding a copy of a delivered database that is built once per process, and a path for
 * the payroll file it writes. upload and check run the import on that file with a fixed company
 * name, rows and rowCount read tbl_Transaction back, and withDates fills date tokens in case text
 * relative to a given day. TearDown closes the shared connection before deleting the folder.
 */
#include "ImportFixture.h"

#include "TestEnv.h"
#include "data/DeliveredDatabase.h"
#include "data/RecordSet.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace salvora::payroll {

namespace {

namespace fs = std::filesystem;

// The delivered database is made once and copied for every test.
const fs::path& deliveredDatabase() {
    // This is built on first use only. The folder name carries the process id, and any earlier
    // copy of it is removed first. If creation fails, the runtime_error leaves the static
    // uninitialised, so the next call tries again.
    static const fs::path file = [] {
        salvora::test::setEnvDefault("SALVORA_PASSWORDHASHCOST", "min");
        const fs::path folder =
            fs::temp_directory_path() / ("salvora-import-db-" + std::to_string(salvora::test::processId()));
        fs::remove_all(folder);
        const Outcome created = data::createDeliveredDatabase(folder, Settings(folder));
        if (!created)
            throw std::runtime_error(created.message);
        return data::AppFiles(folder).protectedFile();
    }();
    return file;
}

std::string formatted(const Date& date, DateForm form) {
    // Sixteen characters fit "YYYYMMDD" or "DD/MM/YYYY" plus the terminating null for four-digit
    // years.
    char text[16];
    if (form == DateForm::File)
        std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
    else
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.day, date.month, date.year);
    return text;
}

Date firstOfMonthAfter(const Date& date, int months) {
    // The month is counted from a zero-based index, so December 2026 plus 2 gives index 13: year
    // 2027, month 2, day 1.
    const int index = date.month - 1 + months;
    return {date.year + index / 12, index % 12 + 1, 1};
}

} // namespace

// {D+nnnn} and {D-nnnn} shift today by that many days. {M2-BEG} is the first day of the month two
// after today's, and {M1-END} is the day before it, the last day of next month. For today
// 15/01/2027 these give 01/03/2027 and 28/02/2027. Text outside the tokens is copied unchanged.
std::string withDates(const std::string& text, const Date& today, DateForm form) {
    static const std::regex token(R"(\{(D[+-]\d{4}|M1-END|M2-BEG)\})");
    std::string result;
    auto last = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), token), end; it != end; ++it) {
        const std::string name = (*it)[1];
        Date date;
        if (name == "M1-END")
            date = addDays(firstOfMonthAfter(today, 2), -1);
        else if (name == "M2-BEG")
            date = firstOfMonthAfter(today, 2);
        else
            date = addDays(today, (name[1] == '-' ? -1 : 1) * std::stoll(name.substr(2)));
        // The text between the previous match and this one is copied first, then the formatted
        // date replaces the token.
        result.append(last, (*it)[0].first).append(formatted(date, form));
        last = (*it)[0].second;
    }
    return result.append(last, text.cend());
}

void ImportFixture::SetUp() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    // Parameterised test names contain '/', which would otherwise turn into nested folders.
    for (char& c : name)
        if (c == '/')
            c = '-';
    m_folder =
        fs::temp_directory_path() / ("salvora-import-" + std::to_string(salvora::test::processId())) / name;
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    const fs::path database = m_folder / "DBSalv5.accdb";
    // Each test works on its own copy, so rows written by one test never reach another.
    fs::copy_file(deliveredDatabase(), database);
    m_access = data::ClsSalvora(database);
    m_file = m_folder / "SVASCII.DAT";
}

void ImportFixture::TearDown() {
    // An open file cannot be removed on Windows.
    data::closeSharedConnection(m_folder / "DBSalv5.accdb");
    fs::remove_all(m_folder);
}

fs::path ImportFixture::writeFile(const std::string& bytes) {
    std::ofstream(m_file, std::ios::binary) << bytes;
    return m_file;
}

UploadResult ImportFixture::upload(const Date& day, const std::string& source, const LoadProgress& progress) {
    // upload passes the caller's source, while check always passes "1" in that place; both use the
    // same company name and day.
    return uploadPayrollFile(m_file, m_access, {source, "Acme Trading Sdn Bhd Kuala Lumpur", day}, m_settings,
                             progress);
}

CheckResult ImportFixture::check(const Date& day, const LoadProgress& progress) {
    return checkPayrollFile(m_file, m_access, {"1", "Acme Trading Sdn Bhd Kuala Lumpur", day}, m_settings,
                            progress);
}

void ImportFixture::addEarlierMonthRow() {
    // Adds a row that the payroll file did not supply, for tests that start with existing data in
    // tbl_Transaction.
    m_access.runSQL("INSERT INTO tbl_Transaction (fld_AcType, fld_AcBank, fld_OriAcNo, fld_Amount1) "
                    "VALUES ('1', 'MBBE', '999', 100)");
}

std::vector<std::string> ImportFixture::messageLines(const UploadResult& result) {
    std::vector<std::string> lines;
    for (const auto& message : result.messages) {
        // Critical becomes "error: ", Exclamation becomes "warning: ", and any other icon becomes
        // "info: ".
        const char* kind = message.icon == Icon::Critical      ? "error: "
                           : message.icon == Icon::Exclamation ? "warning: "
                                                               : "info: ";
        lines.push_back(kind + message.text);
    }
    return lines;
}

std::vector<std::string> ImportFixture::rows(const std::string& columns) {
    // Column names come from the case files; only plain names reach the SQL text.
    static const std::regex name(R"(fld_\w+)");
    std::string select;
    std::istringstream in(columns);
    for (std::string column; std::getline(in, column, '|');) {
        // Every column must be a plain fld_ name. The columns are joined with '|' in SQL, with
        // nulls shown as empty text.
        EXPECT_TRUE(std::regex_match(column, name)) << column;
        select += (select.empty() ? "" : " || '|' || ") + ("ifnull(" + column + ", '')");
    }
    // Rows come back in rowid order, so tests can compare them in the order they were stored.
    auto set = m_access.returnRS("SELECT " + select + " AS r FROM tbl_Transaction ORDER BY rowid");
    std::vector<std::string> result;
    for (; !set.eof(); set.moveNext())
        result.push_back(set.field("r").text());
    return result;
}

long long ImportFixture::rowCount() {
    return m_access.returnRS("SELECT count(*) AS n FROM tbl_Transaction").field("n").integer();
}

} // namespace salvora::payroll
