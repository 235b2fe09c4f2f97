/*
 * Checks a crediting file the way the bank reads it and gathers every finding into a VerifyReport
 * instead of stopping at the first one. FileCheck runs a fixed sequence: the record count, the
 * clear F1 and A01 records, a trial deciphering of the Z and Y trailers, each enciphered record in
 * turn, and finally the header and trailer figures against totals built from the detail records.
 * The detail checks share order state and per-type reference counters, so the records must be
 * visited once, front to back. The SHA-256 digest is added at the end, and the stamp only for a
 * file without problems.
 */
#include "crediting/CreditingVerifier.h"

#include "common/Sha256.h"
#include "crediting/CreditingCipher.h"
#include "crediting/CreditingLayout.h"
#include "platform/FileBytes.h"
#include "rules/AccountNo.h"
#include "rules/Date.h"
#include "rules/Text.h"

#include <charconv>
#include <optional>
#include <tuple>
#include <utility>

namespace salvora::crediting {

namespace {

// checkRecordCount stops below this count, so the later reads of record(1), record(m_records - 2)
// and record(m_records - 1) always address whole records.
constexpr std::size_t kMinimumRecords = 4; // F1, A01, Z, Y

std::string_view rtrim(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// A Date8 field that holds a calendar date.
bool isDate8(std::string_view text) {
    // Rearranges YYYYMMDD into the day-first text parseDate takes: "20240315" becomes
    // "15/03/2024". Only an eight-digit text reaches the substrings.
    return text.size() == 8 && isDigits(text) &&
           parseDate(std::string(text.substr(6, 2)) + "/" + std::string(text.substr(4, 2)) + "/" +
                     std::string(text.substr(0, 4)));
}

// One-based and inclusive: pos 5 with len 3 gives "positions 5-7".
std::string positions(int pos, int len) {
    return "positions " + std::to_string(pos) + "-" + std::to_string(pos + len - 1);
}

std::string recordLabel(std::size_t number) {
    return "record " + std::to_string(number);
}

// How a problem names its record: a detail record by its number, the others by their kind. The text is
// made only for a problem, not for each of a month's seventy thousand records.
struct RecordName {
    std::string_view kind; // "F1", "A01", "Z" or "Y"; empty for a detail record
    std::size_t number = 0;

    std::string text() const { return kind.empty() ? recordLabel(number) : std::string(kind); }
};

// run adds to m_report, the order state and the sequence counters without clearing them, so a
// second run on the same instance would mix its findings and totals with the first's.
class FileCheck {
public:
    explicit FileCheck(std::string_view cipherKey) : m_cipherKey(cipherKey) {}

    VerifyReport run(const std::filesystem::path& path);
    // The checks of a file whose bytes stand in memory, named `fileName`; the bytes must outlive the check.
    VerifyReport run(std::string_view bytes, const std::string& fileName);

private:
    void problem(ProblemKind kind, std::string text) { m_report.problems.push_back({kind, std::move(text)}); }

    // A zero-based index. Because m_records is the length divided down, every index below it
    // yields a full record, and a trailing part shorter than a record is never read.
    std::string_view record(std::size_t index) const {
        return m_bytes.substr(index * kRecordLength, kRecordLength);
    }

    // Reports at most one problem per field, from the test that matches its form. Fields of any
    // other form are not checked here.
    template <class Source>
    void checkFields(const RecordName& label, std::string_view text, std::span<const Field<Source>> fields);
    // Copies only the fields that carry data into the report; blanks and literals are left out
    // because their content is fixed.
    template <class Source>
    void keepFields(const std::string& record, std::string_view text, std::span<const Field<Source>> fields);
    // Renders the value computed from the detail records through field.value, pads it with lpad to
    // the field's width, and compares it with the file's text character for character.
    template <class Source>
    void compareFigure(const std::string& record, std::string_view text, const Field<Source>& field,
                       const Source& computed);

    bool readFile(const std::filesystem::path& path);
    bool checkRecords();
    bool checkRecordCount();
    bool checkReadableRecords();
    bool keysFit(const CreditingCipher& cipher);
    void checkEnciphered(const CreditingCipher& cipher);
    void checkDetail(std::size_t number, std::string_view text);
    void checkOrder(std::size_t number, std::string_view text, Category category);
    void checkAccounts(std::size_t number, std::string_view text, Category category);
    void checkDateAndReference(std::size_t number, std::string_view text, Category category, Money amount);
    void checkFigures();
    FileStamp stampOf(const std::string& fileName) const;
    Money amountOf(std::string_view text, const Field<DetailValues>& field);

    std::string m_cipherKey;
    // Filled only by run(path). m_bytes then views this string, so the string must not change
    // while a check runs.
    std::string m_fileBytes; // the bytes read from a file, when they were
    // Views either m_fileBytes or the caller's bytes. Every record view and field view taken
    // during the check points into it.
    std::string_view m_bytes;
    std::size_t m_records = 0;
    VerifyReport m_report;
    // Stays empty when the record before the last did not decipher to a Z record; checkFigures
    // then skips the Z comparison. m_yRecord works the same way.
    std::string m_zRecord;
    std::string m_yRecord;
    // Both crediting dates are kept as the raw YYYYMMDD text of A01. For eight-digit dates,
    // comparing them as strings orders them as dates.
    std::string m_creditingDate;
    std::string m_lastCreditingDate;
    // Record order: other payments first by type, then employees, each salary line followed by the
    // employee's other lines in type order.
    bool m_sawEmployee = false;
    std::string m_lastOtherType;
    std::string m_lastEmployeeKey;
    std::optional<std::string> m_groupAccount;
    std::string m_groupBank;
    std::string m_groupType;
    // Per-digit counters of other-payment lines, used to build each line's expected two-digit
    // reference sequence.
    std::array<int, 4> m_otherSequence{};
};

template <class Source>
void FileCheck::checkFields(const RecordName& label, std::string_view text,
                            std::span<const Field<Source>> fields) {
    for (const auto& field : fields) {
        const auto value = fieldText(text, field);
        // The location text is built only when a problem is reported. An example is "record 5
        // positions 1-1 (" followed by the field's content name and ")".
        const auto where = [&] {
            return label.text() + " " + positions(field.pos, field.len) + " (" + std::string(field.content) +
                   ")";
        };
        if (field.form == Form::Literal && value != field.content)
            problem(ProblemKind::Layout, where() + ": \"" + std::string(value) + "\" instead of \"" +
                                             std::string(field.content) + "\"");
        else if (field.form == Form::Blank && value.find_first_not_of(' ') != std::string_view::npos)
            problem(ProblemKind::Layout, where() + ": not blank");
        else if (field.form == Form::Sen && !isDigits(value))
            problem(ProblemKind::Layout,
                    where() + ": \"" + std::string(value) + "\" is not an amount in sen");
        else if (field.form == Form::Date8 && !isDate8(value))
            problem(ProblemKind::Layout, where() + ": \"" + std::string(value) + "\" is not a date YYYYMMDD");
    }
}

template <class Source>
void FileCheck::keepFields(const std::string& record, std::string_view text,
                           std::span<const Field<Source>> fields) {
    for (const auto& field : fields)
        if (field.form != Form::Blank && field.form != Form::Literal)
            m_report.fields.push_back(
                {record, std::string(field.content), std::string(fieldText(text, field))});
}

template <class Source>
void FileCheck::compareFigure(const std::string& record, std::string_view text, const Field<Source>& field,
                              const Source& computed) {
    const auto value = fieldText(text, field);
    const auto expected = lpad(field.value(computed), static_cast<std::size_t>(field.len));
    // For example, a computed count of 42 in a six-character field is expected as 42 padded by
    // lpad to six characters. Any other text in the file is a Figures problem.
    if (value != expected)
        problem(ProblemKind::Figures, record + " " + std::string(field.content) + ": the file has " +
                                          std::string(value) + ", the detail records give " + expected);
}

bool FileCheck::readFile(const std::filesystem::path& path) {
    auto bytes = readFileBytes(path);
    // A file that cannot be read leaves the report with this single Layout problem, no records and
    // no SHA-256.
    if (!bytes) {
        problem(ProblemKind::Layout, "cannot read the file " + path.filename().string());
        return false;
    }
    m_fileBytes = std::move(*bytes);
    return true;
}

bool FileCheck::checkRecordCount() {
    // A ragged length is reported but checking goes on with the whole records; the leftover bytes
    // are ignored here but still included in the SHA-256.
    if (m_bytes.size() % kRecordLength != 0)
        problem(ProblemKind::Layout,
                "the file length (" + std::to_string(m_bytes.size()) + " bytes) is not a multiple of 160");
    m_records = m_bytes.size() / kRecordLength;
    m_report.recordCount = static_cast<std::int64_t>(m_records);
    if (m_records < kMinimumRecords) {
        problem(ProblemKind::Layout, "the file holds " + std::to_string(m_records) +
                                         " records; a crediting file has at least F1, A01, Z and Y");
        return false;
    }
    return true;
}

bool FileCheck::checkReadableRecords() {
    // F1 and A01 are stored in clear. Their layout problems are reported without stopping, but
    // A01's start date must be a real date because it forms part of the cipher key.
    checkFields<HeaderValues>({"F1"}, record(0), f1::kFields);
    keepFields<HeaderValues>("F1", record(0), f1::kFields);
    checkFields<HeaderValues>({"A01"}, record(1), a01::kFields);
    keepFields<HeaderValues>("A01", record(1), a01::kFields);
    // These two dates bound the crediting date allowed on every detail line with an amount above
    // zero.
    m_creditingDate = std::string(fieldText(record(1), a01::kCreditingDate));
    m_lastCreditingDate = std::string(fieldText(record(1), a01::kLastCreditingDate));
    if (isDate8(fieldText(record(1), a01::kStartDate)))
        return true;
    problem(ProblemKind::Layout, "the records cannot be deciphered without the start date of A01");
    return false;
}

bool FileCheck::keysFit(const CreditingCipher& cipher) {
    // Deciphers the two trailers with the same sequence numbers checkEnciphered gives them (record
    // index minus one). A key or start date that does not fit is reported as one problem instead
    // of a failure on every record.
    const auto z =
        cipher.decipher(record(m_records - 2), sequenceByte(static_cast<std::int64_t>(m_records) - 3));
    const auto y =
        cipher.decipher(record(m_records - 1), sequenceByte(static_cast<std::int64_t>(m_records) - 2));
    if (z.front() == 'Z' || y.front() == 'Y')
        return true;
    problem(ProblemKind::Layout,
            "the enciphered records do not decipher with this cipher key and the start date of A01");
    return false;
}

void FileCheck::checkEnciphered(const CreditingCipher& cipher) {
    std::string text;
    // Enciphered records start at index 2, with sequence k = index - 1. For a six-record file,
    // indices 2 and 3 are details (k 1 and 2), index 4 is Z (k 3) and index 5 is Y (k 4). The
    // reported number is one-based.
    for (std::size_t index = 2; index < m_records; ++index) {
        const auto k = static_cast<std::int64_t>(index) - 1;
        // Writes into the reused buffer text instead of making a new string for each record.
        cipher.decipher(record(index), sequenceByte(k), text);
        const auto number = index + 1;
        if (const auto p = CreditingCipher::firstNonCode(text); p != std::string::npos)
            problem(ProblemKind::Layout, recordLabel(number) + " position " + std::to_string(p + 1) +
                                             ": the byte deciphers to no character of the code table");
        const char expected = index == m_records - 2 ? 'Z' : index == m_records - 1 ? 'Y' : 'D';
        // A record of the wrong kind is reported and then skipped. Its content is neither checked
        // nor counted, and a misplaced trailer is not kept for checkFigures.
        if (text.front() != expected)
            problem(ProblemKind::Layout, recordLabel(number) + ": a " + std::string(1, expected) +
                                             " record was expected, found \"" + text.substr(0, 1) + "\"");
        else if (expected == 'D')
            checkDetail(number, text);
        else
            (expected == 'Z' ? m_zRecord : m_yRecord) = text;
    }
}

Money FileCheck::amountOf(std::string_view text, const Field<DetailValues>& field) {
    const auto value = fieldText(text, field);
    std::int64_t sen = 0;
    // A non-digit text or a value beyond 64 bits counts as zero, so the totals can still be built.
    // The layout check reports the field separately.
    if (!isDigits(value) || std::from_chars(value.data(), value.data() + value.size(), sen).ec != std::errc())
        return Money();
    return Money::fromSen(sen);
}

void FileCheck::checkDetail(std::size_t number, std::string_view text) {
    const auto type = fieldText(text, detail::kType);
    const auto category = lineCategory(type);
    // An unknown type code ends the record's checks. The line then adds nothing to the counts,
    // totals or hash.
    if (!category) {
        problem(ProblemKind::Layout,
                recordLabel(number) + ": unknown type code \"" + std::string(type) + "\"");
        return;
    }
    const RecordName label{{}, number};
    checkFields<DetailValues>(label, text, detail::kCommon);
    checkFields<DetailValues>(label, text, detail::continuation(*category));
    const auto account = fieldText(text, detail::kAccount);
    const Money amount1 = amountOf(text, detail::kAmount1);
    // Only the statutory kinds carry a second share. For the other kinds it stays zero, so
    // hashAmount and the totals use fld_Amount1 alone.
    const Money amount2 = isStatutory(*category) ? amountOf(text, detail::kAmount2) : Money();
    std::string member = "0";
    if (*category == Category::Epf) {
        member = lpad(fieldText(text, detail::kTxnAcNoZ), 1);
        // A non-numeric member number is reported and replaced by "0", so addDecimal receives only
        // digit strings.
        if (!isDigits(member)) {
            problem(ProblemKind::Layout,
                    label.text() + ": the EPF member number \"" + member + "\" is not numeric");
            member = "0";
        }
    }
    m_report.computed.add(*category, account, amount1, amount2, member);
    // The date check receives the amount the line's hash uses. A line whose hash amount is zero is
    // not held to the crediting-date range.
    checkDateAndReference(number, text, *category, hashAmount(*category, amount1, amount2));
    checkOrder(number, text, *category);
    checkAccounts(number, text, *category);
}

void FileCheck::checkDateAndReference(std::size_t number, std::string_view text, Category category,
                                      Money amount) {
    const auto date = fieldText(text, detail::kDate);
    // The comparison is on strings, which is valid because isDate8 has already established eight
    // digits. For example, 20240320 passes a range from 20240315 to 20240331.
    if (amount > Money() && isDate8(date) && (date < m_creditingDate || date > m_lastCreditingDate))
        problem(ProblemKind::Content, recordLabel(number) + ": crediting date " + std::string(date) +
                                          " lies outside the file's crediting dates " + m_creditingDate +
                                          " to " + m_lastCreditingDate);
    if (category != Category::Other)
        return;
    const auto type = fieldText(text, detail::kType);
    const char digit = otherPaymentDigit(type);
    // Counted per type digit across the whole file, including lines already reported as out of
    // order. The third line of a digit gets sequence 3.
    const int sequence = ++m_otherSequence[static_cast<std::size_t>(digit - '1')];
    // For example, digit 2, crediting date 20240315 and sequence 3 give "0000000" + "2" +
    // "20240315" + lpad("3", 2).
    const auto expected =
        "0000000" + std::string(1, digit) + m_creditingDate + lpad(std::to_string(sequence), 2);
    const auto account = fieldText(text, detail::kAccount);
    if (account != expected)
        problem(ProblemKind::Content, recordLabel(number) + ": other EPF payment reference " +
                                          std::string(account) + " instead of " + expected);
}

void FileCheck::checkOrder(std::size_t number, std::string_view text, Category category) {
    const auto type = fieldText(text, detail::kType);
    if (category == Category::Other) {
        // Other-payment lines must all come before the first salary line, in type order that never
        // decreases. The type is recorded even after a problem, so the next line is compared with
        // this one.
        if (m_sawEmployee)
            problem(ProblemKind::Order,
                    recordLabel(number) + ": an other EPF payment line after the employees' lines");
        else if (type < m_lastOtherType)
            problem(ProblemKind::Order, recordLabel(number) + ": other EPF payment lines out of type order");
        m_lastOtherType = type;
        return;
    }
    const auto account = fieldText(text, detail::kAccount);
    if (category == Category::Salary) {
        const auto name = std::string(rtrim(fieldText(text, detail::kEmpName)));
        // The newline separator sorts below a space or letter, so "LEE" followed by "\n" comes
        // before "LEE ANN". After the name, the bank and account break ties between employees with
        // the same name.
        auto key = name + '\n';
        key += fieldText(text, detail::kSalaryBank);
        key += account;
        if (m_sawEmployee && key < m_lastEmployeeKey)
            problem(ProblemKind::Order, recordLabel(number) + ": employee " + name + " out of name order");
        m_sawEmployee = true;
        m_lastEmployeeKey = std::move(key);
        // A salary line opens its employee's group. The employee's later lines are matched against
        // this account and bank, and their types against the type that came last.
        m_groupAccount = account;
        m_groupBank = rtrim(fieldText(text, detail::kSalaryBank));
        m_groupType = type;
        return;
    }
    // A line is tied to the group by the same account field and the same bank. It must also follow
    // the salary line before any other employee's salary line, since each salary line replaces the
    // group.
    if (!m_groupAccount || *m_groupAccount != account ||
        m_groupBank != rtrim(fieldText(text, detail::kPaymentBank)))
        problem(ProblemKind::Order, recordLabel(number) + ": a line of type " + std::string(type) +
                                        " that does not follow its employee's salary line");
    else if (type < m_groupType)
        problem(ProblemKind::Order, recordLabel(number) + ": an employee's lines out of type order");
    m_groupType = type;
}

void FileCheck::checkAccounts(std::size_t number, std::string_view text, Category category) {
    const auto label = [number] { return recordLabel(number) + ": "; };
    const auto account = fieldText(text, detail::kAccount);
    // Only salary lines credited to kIssuingBank have their account checked. The original account
    // length then selects the test: 13 selects a check-digit test, 16 a prefix test, and any other
    // length is invalid.
    if (category == Category::Salary && rtrim(fieldText(text, detail::kSalaryBank)) == kIssuingBank) {
        const auto length = fieldText(text, detail::kOriAcNoLength);
        if (length == "13") {
            const bool valid =
                account.starts_with(lpad(k8881Series, 9)) ? chkWeightDgt(account.substr(1)) : chkdgt(account);
            if (!valid)
                problem(ProblemKind::Content,
                        label() + "Invalid Orvane Account No.: " + std::string(account));
        } else if (length == "16") {
            if (!account.starts_with(lpad(kPrepaidPrefix, 8)))
                problem(ProblemKind::Content,
                        label() + "Invalid Orvane Prepaid Card Account No.: " + std::string(account));
        } else {
            problem(ProblemKind::Content, label() + "Invalid Orvane Account No.: " + std::string(account));
        }
    }
    if (fieldText(text, detail::kType) == "7") {
        const auto loan = lpad(fieldText(text, detail::kTxnAcNoZ), 1);
        // Strips leading zeros. An all-zero number makes find_first_not_of return npos, which the
        // min clamps to the length, leaving an empty text.
        const auto number17 = loan.substr(std::min(loan.find_first_not_of('0'), loan.size()));
        // Only loan numbers of the kLoan8882Series are tested, padded back by lpad to 17
        // characters for chkWeightDgt.
        if (number17.starts_with(kLoan8882Series) && !chkWeightDgt(lpad(number17, 17)))
            problem(ProblemKind::Content, label() + "Invalid Orvane Loan Account No.: " + number17);
    }
}

void FileCheck::checkFigures() {
    const auto& computed = m_report.computed;
    // F1's two counts are compared against the detail records. The two leading members are not
    // needed for these fields.
    const HeaderValues counts{nullptr, nullptr, computed.paidSalaryCount, computed.detailCount};
    compareFigure<HeaderValues>("F1", record(0), f1::kSalaryLines, counts);
    compareFigure<HeaderValues>("F1", record(0), f1::kRecords, counts);
    for (const auto& [name, text, fields] :
         {std::tuple{"Z", std::string_view(m_zRecord), std::span<const trailer::F>(trailer::kZ)},
          std::tuple{"Y", std::string_view(m_yRecord), std::span<const trailer::F>(trailer::kY)}}) {
        // An empty trailer was not found where expected and has already been reported, so its
        // fields are neither checked nor kept.
        if (text.empty())
            continue;
        checkFields<CreditingTotals>({name}, text, fields);
        keepFields<CreditingTotals>(name, text, fields);
        // Only trailer fields that have a value function are figures; the rest receive only the
        // layout check above.
        for (const auto& field : fields)
            if (field.value)
                compareFigure<CreditingTotals>(name, text, field, computed);
    }
}

bool FileCheck::checkRecords() {
    // Each step that returns false stops here, because later steps need what it established: whole
    // records, a start date, a fitting key. Problems reported without stopping still let the later
    // steps run.
    if (!checkRecordCount() || !checkReadableRecords())
        return false;
    const CreditingCipher cipher(m_cipherKey, fieldText(record(1), a01::kStartDate));
    if (!keysFit(cipher))
        return false;
    checkEnciphered(cipher);
    checkFigures();
    return true;
}

VerifyReport FileCheck::run(const std::filesystem::path& path) {
    if (!readFile(path))
        return m_report;
    return run(m_fileBytes, path.filename().string());
}

VerifyReport FileCheck::run(std::string_view bytes, const std::string& fileName) {
    m_bytes = bytes;
    const bool checked = checkRecords();
    // The digest is computed even when the checks stopped early. It covers all the bytes,
    // including any leftover part of a record.
    m_report.sha256 = sha256Hex(m_bytes);
    // A stamp is made only when the checks ran to the end and no problem of any kind was reported.
    if (checked && m_report.ok())
        m_report.stamp = stampOf(fileName);
    return m_report;
}

FileStamp FileCheck::stampOf(const std::string& fileName) const {
    // Every amount of a line is paid: the amounts its hash is taken from.
    const auto total = [&](Category category) {
        const auto& kind = m_report.computed.of(category);
        return hashAmount(category, kind.amount1, kind.amount2);
    };
    Money gross;
    for (const auto category : {Category::Salary, Category::Epf, Category::Socso, Category::Tax,
                                Category::Loan, Category::Eis, Category::Other})
        gross += total(category);
    // A first-time registration is marked by "Y" in A01's EPF or SOCSO mode field, and
    // payableTotal receives that flag with each body's total.
    const auto firstTime = [&](const Field<HeaderValues>& mode) { return fieldText(record(1), mode) == "Y"; };
    const std::string& date = m_creditingDate;
    return {fileName,
            static_cast<std::int64_t>(m_records),
            m_report.computed.detailCount,
            date.substr(6, 2) + "/" + date.substr(4, 2) + "/" + date.substr(0, 4),
            payableTotal(gross, total(Category::Epf), firstTime(a01::kEpfMode), total(Category::Socso),
                         firstTime(a01::kSocsoMode)),
            m_report.computed.hashTotal,
            m_report.sha256};
}

} // namespace

VerifyReport verifyCreditingFile(const std::filesystem::path& path, std::string_view cipherKey) {
    // A new FileCheck for each call, so no state carries over from an earlier file.
    return FileCheck(cipherKey).run(path);
}

} // namespace salvora::crediting
