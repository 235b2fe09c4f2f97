/*
 * Does the register work the crediting screen needs: turning staged lines into trimmed payee
 * lines, reading the change threshold, finding the file a new one would repeat, building the
 * register entry of a written file, and producing the month's review. Categories pass between the
 * screen and the register as one comma-joined list of names in Category order. joinedNames writes
 * that list and categoriesOf reads it back, so both depend on the kCategoryNames table.
 * reviewOfMonth restages the month with the last entry's categories before it reads the staged
 * lines.
 */
#include "crediting/CreditHistory.h"

#include "data/ClsSalvora.h"
#include "platform/LocalTime.h"
#include "platform/Settings.h"
#include "rules/Text.h"

#include <array>
#include <chrono>
#include <ctime>

namespace salvora::crediting {

namespace {

// Used whenever ChangeThreshold is blank, longer than four characters or not all digits.
constexpr int kDefaultChangeThreshold = 20;

// The names the register records the ticked categories by, in Category order.
constexpr std::array<const char*, kCategoryCount> kCategoryNames{"SALARY", "EPF", "SOCSO", "TAX",
                                                                 "LOANS",  "EIS", "OTHER"};

// The day a file was last written, by the local clock.
std::string fileDay(const std::filesystem::path& file) {
    // last_write_time gives a file_clock time; it is carried to system_clock so that it can become
    // a time_t for the local-time formatting.
    const auto written = std::chrono::file_clock::to_sys(std::filesystem::last_write_time(file));
    return localTimeText(std::chrono::system_clock::to_time_t(written), "%d/%m/%Y");
}

std::string joinedNames(const CategorySelection& ticked) {
    // Names follow table order, not the order of ticking. With SALARY and TAX ticked the result is
    // "SALARY,TAX"; with nothing ticked it is empty.
    std::string names;
    for (int i = 0; i < kCategoryCount; ++i)
        if (ticked[static_cast<std::size_t>(i)])
            names += (names.empty() ? "" : ",") + std::string(kCategoryNames[static_cast<std::size_t>(i)]);
    return names;
}

history::LogLine payeeLine(const StagedLine& l) {
    // Every text field is trimmed; the two amounts are copied unchanged.
    return {trim(l.acType),  trim(l.acBank), trim(l.oriAcNo), trim(l.txnAcNo), trim(l.empNo),
            trim(l.empName), trim(l.idNo),   l.amount1,       l.amount2,       trim(l.crDate)};
}

} // namespace

std::vector<history::LogLine> payeeLines(const std::vector<StagedLine>& lines) {
    std::vector<history::LogLine> payees;
    payees.reserve(lines.size());
    for (const auto& line : lines)
        payees.push_back(payeeLine(line));
    return payees;
}

int changeThreshold(const Settings& settings) {
    const auto text = trim(settings.value("ChangeThreshold"));
    // At most four digits keeps std::stoi within int range and rejects signs and blanks. For
    // example, "15" gives 15, and "12345" falls back to 20.
    if (text.empty() || text.size() > 4 || !isDigits(text))
        return kDefaultChangeThreshold;
    return std::stoi(text);
}

std::optional<RepeatedFile> repeatedFile(data::Database& db, const std::string& crDate,
                                         const std::string& linesSha256, const std::string& fileName,
                                         const std::vector<std::filesystem::path>& folders) {
    // The register is checked first. Its writeTime starts with the "DD/MM/YYYY" date that
    // currentLogTime writes, so its first 10 characters are the day.
    if (const auto entry = history::repeatedEntry(db, crDate, linesSha256))
        return RepeatedFile{entry->fileName, entry->writeTime.substr(0, 10)};
    for (const auto& folder : folders) {
        // With the error_code overload, a failed check, such as an unreachable folder, counts as
        // the file being absent instead of throwing.
        std::error_code ignored;
        // The first folder holding the name wins. The day shown is that file's last write day, by
        // the local clock.
        if (std::filesystem::is_regular_file(folder / fileName, ignored))
            return RepeatedFile{fileName, fileDay(folder / fileName)};
    }
    return std::nullopt;
}

std::string repeatQuestion(const RepeatedFile& repeated) {
    return "This crediting file repeats the file " + repeated.fileName + " written on " + repeated.writtenOn +
           ". Write it again?";
}

history::LogEntry logEntryOf(const std::filesystem::path& file, const std::string& crDate,
                             const CategorySelection& ticked, const std::vector<std::string>& months,
                             std::int64_t hashTotal, const std::string& fileSha256) {
    history::LogEntry entry;
    entry.writeTime = currentLogTime();
    entry.fileName = file.filename().string();
    entry.crDate = crDate;
    entry.categories = joinedNames(ticked);
    // Months are comma-joined in the order given: {"A","B"} gives "A,B".
    for (const auto& month : months)
        entry.months += (entry.months.empty() ? "" : ",") + month;
    entry.hashTotal = hashTotal;
    entry.fileSha256 = fileSha256;
    return entry;
}

CategorySelection categoriesOf(const std::string& names) {
    CategorySelection ticked{};
    for (std::size_t i = 0; i < kCategoryNames.size(); ++i)
        ticked[i] = ("," + names + ",").find("," + std::string(kCategoryNames[i]) + ",") != std::string::npos;
    return ticked;
}

history::ChangeReview reviewOfMonth(const data::ClsSalvora& db, const Settings& settings) {
    auto connection = db.getConnection();
    const auto last = history::lastEntry(connection);
    // With no registered file there is nothing to compare against: the review is empty and nothing
    // is staged.
    if (!last)
        return {};
    // This must come before readStagedLines, which then reads the lines staged with the last
    // file's categories.
    getEncrypt(db, categoriesOf(last->categories));
    return history::reviewSinceLastFile(connection, payeeLines(readStagedLines(db)),
                                        changeThreshold(settings));
}

std::string currentLogTime() {
    // Same day format as fileDay, with the time added after a space, so the first 10 characters
    // are the date that repeatedFile cuts out.
    return localTimeText(std::time(nullptr), "%d/%m/%Y %H:%M:%S");
}

} // namespace salvora::crediting
