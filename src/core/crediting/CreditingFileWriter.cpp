#include "crediting/CreditingFileWriter.h"

#include "common/Error.h"
#include "crediting/CreditingCipher.h"
#include "crediting/CreditingLayout.h"
#include "crediting/CreditingVerifier.h"
#include "crediting/LineAccountCheck.h"
#include "platform/DurableFile.h"
#include "rules/Date.h"

#include <algorithm>
#include <cerrno>
#include <compare>
#include <cstring>
#include <ctime>
#include <fstream>

namespace salvora::crediting {

namespace {

const std::string kErrorPrefix = "Error frmEncrypt-encrypts: ";

// Ends a run with a message (and the error mark).
struct Refusal {
    WriteStatus status;
    std::string message;
};

[[noreturn]] void refuse(std::string message) {
    throw Refusal{WriteStatus::Refused, std::move(message)};
}

Error fileSystemError(const std::string& what, const std::filesystem::path& path) {
    const int number = errno;
    return Error(number, what + " " + path.filename().string() + ": " + std::strerror(number), "File system");
}

void checkMonths(const CreditingBatch& batch) {
    const std::array<std::pair<const char*, const std::string*>, 4> months{{
        {"EPF", &batch.epfMonth},
        {"SOCSO", &batch.socsoMonth},
        {"income tax", &batch.taxMonth},
        {"EIS", &batch.eisMonth},
    }};
    for (const auto& [name, month] : months)
        if (month->size() != 7 || !parseMonth(*month))
            refuse(std::string("The crediting file cannot be written: the ") + name + " month \"" + *month +
                   "\" is not a month MM/YYYY.");
}

std::int64_t paidSalaryLines(const std::vector<const StagedLine*>& lines) {
    return std::count_if(lines.begin(), lines.end(), [](const StagedLine* line) {
        return lineCategory(line->acType) == Category::Salary && line->amount1 > Money();
    });
}

// One run of the writer over a temporary file in the target folder.
class FileWriter {
public:
    FileWriter(const CreditingBatch& batch, const CreditingDates& dates, const std::filesystem::path& temp)
        : m_batch(batch), m_dates(dates), m_temp(temp), m_cipher(batch.cipherKey, Fmt_Date(batch.curDate)) {}

    CreditingTotals write(const std::vector<const StagedLine*>& lines);

private:
    void put(const std::string& record);
    void putEnciphered(const std::string& record);
    std::string accountField(const StagedLine& line, Category category);
    void writeDetail(const StagedLine& line);

    const CreditingBatch& m_batch;
    const CreditingDates& m_dates;
    std::filesystem::path m_temp;
    CreditingCipher m_cipher;
    std::ofstream m_out;
    std::int64_t m_sequence = 1;
    std::array<int, 4> m_otherSequence{};
    CreditingTotals m_totals;
};

void FileWriter::put(const std::string& record) {
    m_out.write(record.data(), static_cast<std::streamsize>(record.size()));
    if (!m_out)
        throw fileSystemError("Cannot write", m_temp);
}

void FileWriter::putEnciphered(const std::string& record) {
    put(m_cipher.encipher(record, sequenceByte(m_sequence)));
    ++m_sequence;
}

std::string FileWriter::accountField(const StagedLine& line, Category category) {
    if (category != Category::Other)
        return trim(line.acNo);
    const char digit = otherPaymentDigit(line.acType);
    const int sequence = ++m_otherSequence[static_cast<std::size_t>(digit - '1')];
    return "0000000" + std::string(1, digit) + Fmt_Date(m_dates.fileDate) +
           formatField("D", 2, Form::Z, "sequence number of the other EPF payment", std::to_string(sequence));
}

void FileWriter::writeDetail(const StagedLine& line) {
    const auto category = lineCategory(line.acType);
    if (!category)
        refuse("The crediting file cannot be written: a staged line has the unknown type code \"" +
               line.acType + "\".");
    const auto account = accountField(line, *category);
    if (auto failure = lineAccountFailure(line, *category))
        throw Refusal{WriteStatus::AccountRefused, *failure};
    if (auto failure = accountFieldFailure(line, account))
        throw Refusal{WriteStatus::AccountRefused, *failure};
    const auto member = trim(line.txnAcNo);
    if (*category == Category::Epf &&
        (member.empty() || member.find_first_not_of("0123456789") != std::string::npos))
        throw Error(13, "Type mismatch: the EPF member number \"" + line.txnAcNo + "\" is not numeric",
                    "Salvora");
    m_totals.add(*category, account, line.amount1, line.amount2, member);
    const DetailValues values{&line, account, lineCrDate(line, m_batch)};
    putEnciphered(buildRecord<DetailValues>("D", detail::kCommon, values) +
                  buildRecord<DetailValues>("D", detail::continuation(*category), values));
}

CreditingTotals FileWriter::write(const std::vector<const StagedLine*>& lines) {
    const HeaderValues header{&m_batch, &m_dates, paidSalaryLines(lines),
                              static_cast<std::int64_t>(lines.size())};
    const auto f1Record = buildRecord<HeaderValues>("F1", f1::kFields, header);
    const auto a01Record = buildRecord<HeaderValues>("A01", a01::kFields, header);
    m_out.open(m_temp, std::ios::binary | std::ios::trunc);
    if (!m_out)
        throw fileSystemError("Cannot create", m_temp);
    put(f1Record);
    put(a01Record);
    for (const auto* line : lines)
        writeDetail(*line);
    putEnciphered(buildRecord<CreditingTotals>("Z", trailer::kZ, m_totals));
    putEnciphered(buildRecord<CreditingTotals>("Y", trailer::kY, m_totals));
    m_out.close();
    if (!m_out)
        throw fileSystemError("Cannot write", m_temp);
    return m_totals;
}

// The file read back must carry exactly what was staged.
VerifyReport checkWrittenFile(const std::filesystem::path& temp, const CreditingBatch& batch,
                              const CreditingTotals& staged, std::size_t lineCount) {
    auto report = verifyCreditingFile(temp, batch.cipherKey);
    const std::string prefix = "The crediting file was refused: read back, ";
    for (const auto& problem : report.problems)
        if (problem.kind == ProblemKind::Layout || problem.kind == ProblemKind::Figures)
            refuse(prefix + problem.text + ".");
    if (report.recordCount != static_cast<std::int64_t>(lineCount) + 4 || !(report.computed == staged))
        refuse(prefix + "its counts, totals or hash differ from the staged lines.");
    return report;
}

// The file takes its name only once it is complete and read back; a file of that name from an earlier
// run stays as it was until then.
void writeFile(const CreditingBatch& batch, const CreditingDates& dates,
               const std::vector<const StagedLine*>& lines, CreditingResult& result) {
    checkMonths(batch);
    replaceFile(result.path, [&](const std::filesystem::path& temp) {
        FileWriter writer(batch, dates, temp);
        result.totals = writer.write(lines);
        result.readBack = checkWrittenFile(temp, batch, result.totals, lines.size());
    });
    // Read back under its temporary name: the paper names the file as it now stands.
    if (result.readBack.stamp)
        result.readBack.stamp->fileName = result.fileName;
}

// Compares a1 + a2 with b1 + b2 as texts, without joining them.
std::strong_ordering compareJoined(std::string_view a1, std::string_view a2, std::string_view b1,
                                   std::string_view b2) {
    const auto at = [](std::string_view first, std::string_view second, std::size_t i) {
        return i < first.size() ? first[i] : second[i - first.size()];
    };
    const std::size_t aSize = a1.size() + a2.size();
    const std::size_t bSize = b1.size() + b2.size();
    for (std::size_t i = 0; i < std::min(aSize, bSize); ++i)
        if (const char x = at(a1, a2, i), y = at(b1, b2, i); x != y)
            return static_cast<unsigned char>(x) <=> static_cast<unsigned char>(y);
    return aSize <=> bSize;
}

} // namespace

std::string creditingFileName(const std::string& coCode, const std::string& creditingDate) {
    return trim(coCode) + "_V42_" + Fmt_Date(creditingDate) + ".DAT";
}

std::vector<const StagedLine*> inRecordOrder(const std::vector<StagedLine>& lines) {
    std::vector<const StagedLine*> ordered;
    ordered.reserve(lines.size());
    for (const auto& line : lines)
        ordered.push_back(&line);
    std::stable_sort(ordered.begin(), ordered.end(), [](const StagedLine* a, const StagedLine* b) {
        if (const auto byName = a->empName <=> b->empName; byName != 0)
            return byName < 0;
        if (const auto byAccount = compareJoined(a->acBank, a->acNo, b->acBank, b->acNo); byAccount != 0)
            return byAccount < 0;
        return a->acType < b->acType;
    });
    return ordered;
}

std::string currentWriteTime() {
    const std::time_t now = std::time(nullptr);
    char text[7] = {};
    std::strftime(text, sizeof text, "%H%M%S", std::localtime(&now));
    return text;
}

CreditingResult encrypts(const CreditingBatch& batch, std::vector<StagedLine> lines,
                         const std::filesystem::path& folder) {
    CreditingResult result;
    result.dates = creditingDates(batch);
    if (isBeforeStartDate(result.dates, batch)) {
        result.status = WriteStatus::DateBeforeStart;
        return result;
    }
    result.fileName = creditingFileName(batch.coCode, result.dates.fileDate);
    result.path = folder / result.fileName;
    try {
        stampCrDates(lines, result.dates);
        writeFile(batch, result.dates, inRecordOrder(lines), result);
        result.status = WriteStatus::Written;
    } catch (const Refusal& refusal) {
        result.status = refusal.status;
        result.message = refusal.message;
        result.errorMark = true;
    } catch (const FieldRefusal& refusal) {
        result.status = WriteStatus::Refused;
        result.message = refusal.what();
        result.errorMark = true;
    } catch (const std::filesystem::filesystem_error& e) {
        result.status = WriteStatus::Failed;
        result.message =
            Error(e.code().value(), e.code().message() + ": " + e.path1().filename().string(), "File system")
                .text(kErrorPrefix);
    } catch (const std::exception& e) {
        result.status = WriteStatus::Failed;
        result.message = errorText(kErrorPrefix, e);
    }
    if (!result.written()) {
        result.totals = {};
        result.readBack = {};
    }
    return result;
}

} // namespace salvora::crediting
