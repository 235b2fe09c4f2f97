/*
 * Composes a crediting file in memory and then writes it. The two header records F1 and A01 go in
 * plain. Each staged line, taken in record order, becomes one enciphered detail record, and the Z
 * and Y trailers, enciphered, follow. `encrypts` first composes, then writes to a temporary name,
 * reads the file back through the verifier, and gives it its name only after that check passes. A
 * thrown refusal or error becomes the result's status and message in `runClassified`, and any
 * result not written has its totals cleared.
 */
#include "crediting/CreditingFileWriter.h"

#include "common/Error.h"
#include "crediting/CreditingCipher.h"
#include "crediting/CreditingLayout.h"
#include "crediting/CreditingVerifier.h"
#include "crediting/LineAccountCheck.h"
#include "platform/DurableFile.h"
#include "rules/Date.h"
#include "rules/Text.h"

#include <algorithm>
#include <compare>
#include <ctime>

namespace salvora::crediting {

namespace {

const std::string kErrorPrefix = "Error frmEncrypt-encrypts: ";

// Ends a run with a message (and the error mark).
struct Refusal {
    WriteStatus status;
    std::string message;
};

[[noreturn]] void refuse(std::string message) {
    // The throw is caught only in `runClassified`, which sets the error mark for it.
    throw Refusal{WriteStatus::Refused, std::move(message)};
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
        // A salary line with a zero amount is left out of this count but still counted in the
        // header's line total.
        return lineCategory(line->acType) == Category::Salary && line->amount1 > Money();
    });
}

// One run of the writer: the file's records, composed in memory.
class FileWriter {
public:
    FileWriter(const CreditingBatch& batch, const CreditingDates& dates)
        : m_batch(batch), m_dates(dates), m_cipher(batch.cipherKey, Fmt_Date(batch.curDate)) {}

    CreditingTotals write(const std::vector<const StagedLine*>& lines);
    std::string takeBytes() { return std::move(m_bytes); }

private:
    void put(const std::string& record);
    void putEnciphered(const std::string& record);
    std::string accountField(const StagedLine& line, Category category);
    void writeDetail(const StagedLine& line);

    const CreditingBatch& m_batch;
    const CreditingDates& m_dates;
    CreditingCipher m_cipher;
    std::string m_bytes;
    // F1 and A01 are written plain and take no sequence number. With three lines, the details get
    // 1 to 3, Z gets 4 and Y gets 5.
    std::int64_t m_sequence = 1;
    // There is one counter for each other-payment digit, '1' to '4', indexed by digit - '1'.
    std::array<int, 4> m_otherSequence{};
    CreditingTotals m_totals;
};

void FileWriter::put(const std::string& record) {
    m_bytes += record;
}

void FileWriter::putEnciphered(const std::string& record) {
    m_cipher.appendEnciphered(record, sequenceByte(m_sequence), m_bytes);
    ++m_sequence;
}

std::string FileWriter::accountField(const StagedLine& line, Category category) {
    if (category != Category::Other)
        return trim(line.acNo);
    const char digit = otherPaymentDigit(line.acType);
    // The counter is raised before it is used, so the first line of a digit gets 1. For example,
    // the second line of digit '2' is "00000002", then the file date in `Fmt_Date` form, then the
    // counter as a two-character field.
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
    if (*category == Category::Epf && !isDigits(member))
        throw Error(13, "Type mismatch: the EPF member number \"" + line.txnAcNo + "\" is not numeric",
                    "Salvora");
    // Totals are added only after every check on the line has passed, so a refused line never
    // reaches `m_totals`.
    m_totals.add(*category, account, line.amount1, line.amount2, member);
    const DetailValues values{&line, account, lineCrDate(line, m_dates, m_batch)};
    // The common part and the part for the line's category are joined and enciphered as one record
    // under one sequence byte.
    putEnciphered(buildRecord<DetailValues>("D", detail::kCommon, values) +
                  buildRecord<DetailValues>("D", detail::continuation(*category), values));
}

CreditingTotals FileWriter::write(const std::vector<const StagedLine*>& lines) {
    const HeaderValues header{&m_batch, &m_dates, paidSalaryLines(lines),
                              static_cast<std::int64_t>(lines.size())};
    const auto f1Record = buildRecord<HeaderValues>("F1", f1::kFields, header);
    const auto a01Record = buildRecord<HeaderValues>("A01", a01::kFields, header);
    // The four extra records are F1, A01, Z and Y, the same four that `checkWrittenFile` expects
    // beyond the line count.
    m_bytes.reserve((lines.size() + 4) * f1Record.size());
    put(f1Record);
    put(a01Record);
    for (const auto* line : lines)
        writeDetail(*line);
    // The trailers come after every detail, because they are built from the totals the details
    // have added up.
    putEnciphered(buildRecord<CreditingTotals>("Z", trailer::kZ, m_totals));
    putEnciphered(buildRecord<CreditingTotals>("Y", trailer::kY, m_totals));
    return m_totals;
}

// The file read back must carry exactly what was staged.
VerifyReport checkWrittenFile(const std::filesystem::path& temp, const CreditingBatch& batch,
                              const CreditingTotals& staged, ComposedFile& composed) {
    auto report = verifyCreditingFile(temp, batch.cipherKey);
    const std::string prefix = "The crediting file was refused: read back, ";
    for (const auto& problem : report.problems)
        if (problem.kind == ProblemKind::Layout || problem.kind == ProblemKind::Figures)
            refuse(prefix + problem.text + ".");
    // Besides the record count, the totals computed from the read-back file must equal the totals
    // added while writing.
    if (report.recordCount != static_cast<std::int64_t>(composed.lineCount) + 4 ||
        !(report.computed == staged))
        refuse(prefix + "its counts, totals or hash differ from the staged lines.");
    return report;
}

// The file takes its name only once it is complete and read back; a file of that name from an earlier
// run stays as it was until then.
void writeFile(const CreditingBatch& batch, ComposedFile& composed, CreditingResult& result) {
    replaceFile(result.path, [&](const std::filesystem::path& temp) {
        // A refusal thrown inside the callback leaves `replaceFile` through this lambda, and
        // `runClassified` turns it into the result.
        writeNewFile(temp, composed.bytes);
        result.readBack = checkWrittenFile(temp, batch, result.totals, composed);
    });
    // A file that read back otherwise than its bytes was checked under its temporary name: the paper
    // names the file as it now stands.
    if (result.readBack.stamp)
        result.readBack.stamp->fileName = result.fileName;
}

// Runs a step of encrypts; what it throws becomes the result's status and message.
template <typename Step> void runClassified(CreditingResult& result, Step&& step) {
    try {
        step();
    } catch (const Refusal& refusal) {
        // Refusals mark the run with the error mark. File-system and other errors below set Failed
        // without it.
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
}

// Compares a1 + a2 with b1 + b2 as texts, without joining them.
std::strong_ordering compareJoined(std::string_view a1, std::string_view a2, std::string_view b1,
                                   std::string_view b2) {
    // First parts of one length (bank codes, as a rule) end at the same place: each pair is compared
    // whole.
    if (a1.size() == b1.size()) {
        // With first parts of one length, comparing the pairs one after the other orders them the
        // same as comparing the joined texts.
        if (const auto first = a1 <=> b1; first != 0)
            return first;
        return a2 <=> b2;
    }
    const auto at = [](std::string_view first, std::string_view second, std::size_t i) {
        return i < first.size() ? first[i] : second[i - first.size()];
    };
    const std::size_t aSize = a1.size() + a2.size();
    const std::size_t bSize = b1.size() + b2.size();
    // For example, "AB"+"C" against "A"+"BD" reads as "ABC" against "ABD", and differs at index 2,
    // where 'C' < 'D'.
    for (std::size_t i = 0; i < std::min(aSize, bSize); ++i)
        if (const char x = at(a1, a2, i), y = at(b1, b2, i); x != y)
            return static_cast<unsigned char>(x) <=> static_cast<unsigned char>(y);
    // When one joined text is a prefix of the other, the shorter one sorts first.
    return aSize <=> bSize;
}

} // namespace

std::string creditingFileName(const std::string& coCode, const std::string& creditingDate) {
    // The company code is trimmed, so a code stored as " AB1 " gives "AB1_V42_" followed by the
    // date in `Fmt_Date` form and ".DAT".
    return trim(coCode) + "_V42_" + Fmt_Date(creditingDate) + ".DAT";
}

bool inRecordOrder(const StagedLine& a, const StagedLine& b) {
    // Lines sort by employee name, then by bank and account number read as one text, then by type
    // code.
    if (const auto byName = a.empName <=> b.empName; byName != 0)
        return byName < 0;
    if (const auto byAccount = compareJoined(a.acBank, a.acNo, b.acBank, b.acNo); byAccount != 0)
        return byAccount < 0;
    return a.acType < b.acType;
}

std::vector<const StagedLine*> recordOrder(const std::vector<StagedLine>& lines) {
    std::vector<const StagedLine*> ordered;
    ordered.reserve(lines.size());
    for (const auto& line : lines)
        ordered.push_back(&line);
    // The stable sort keeps staging order for lines that tie on every key. The pointers point into
    // `lines`, which must outlive them.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const StagedLine* a, const StagedLine* b) { return inRecordOrder(*a, *b); });
    return ordered;
}

std::string currentWriteTime() {
    const std::time_t now = std::time(nullptr);
    // The buffer holds six digits plus the terminating null.
    char text[7] = {};
    std::strftime(text, sizeof text, "%H%M%S", std::localtime(&now));
    return text;
}

ComposedFile composeFile(const CreditingBatch& batch, const std::vector<StagedLine>& lines) {
    ComposedFile composed;
    auto& result = composed.result;
    result.dates = creditingDates(batch);
    if (isBeforeStartDate(result.dates, batch)) {
        result.status = WriteStatus::DateBeforeStart;
        // A file dated before the start, or without a date, is returned with no name, no bytes and
        // no totals.
        return composed;
    }
    result.fileName = creditingFileName(batch.coCode, result.dates.fileDate);
    runClassified(result, [&] {
        checkMonths(batch);
        FileWriter writer(batch, result.dates);
        result.totals = writer.write(recordOrder(lines));
        // The bytes are taken only after `write` returns, so a run that throws leaves
        // `composed.bytes` empty.
        composed.bytes = writer.takeBytes();
        composed.lineCount = lines.size();
        result.status = WriteStatus::Written;
    });
    if (!result.written())
        result.totals = {};
    return composed;
}

CreditingResult writeComposed(const CreditingBatch& batch, ComposedFile composed,
                              const std::filesystem::path& folder) {
    auto result = std::move(composed.result);
    // Only a composed file whose status is Written goes on to be written to disk.
    if (!result.written())
        return result;
    result.path = folder / result.fileName;
    runClassified(result, [&] { writeFile(batch, composed, result); });
    if (!result.written()) {
        result.totals = {};
        // A failed write clears the totals and the read-back, so no figures are reported for a
        // file that did not get its name.
        result.readBack = {};
    }
    return result;
}

CreditingResult encrypts(const CreditingBatch& batch, const std::vector<StagedLine>& lines,
                         const std::filesystem::path& folder) {
    // Composing and writing are split so the bytes can exist before the folder is known. This
    // function runs the two steps one after the other.
    return writeComposed(batch, composeFile(batch, lines), folder);
}

} // namespace salvora::crediting
