/*
 * Keeps the register of crediting files in SQLite: a file's payee lines go into tbl_CreditLogLine
 * in batched inserts, then its entry into tbl_CreditLog, both inside the one transaction a
 * PendingEntry holds. Each entry carries a digest of its lines, taken over the sorted line texts
 * so that their order does not matter, and a chain digest over its own fields and the previous
 * entry's digest. verifyLog walks the entries oldest first, recomputes both digests and the
 * totals, and checks the sequence numbers for gaps, including entries deleted from the newest end.
 * repeatedEntry looks up earlier entries by crediting date or by lines' digest.
 */
#include "history/CreditLog.h"

#include "common/Sha256.h"
#include "data/Database.h"
#include "data/RecordSet.h"
#include "data/Statement.h"
#include "data/Transaction.h"
#include "rules/Date.h"

#include <algorithm>
#include <cstdlib>

namespace salvora::history {

namespace {

// Ends with a space so that callers append a WHERE or ORDER BY clause straight after it.
constexpr const char* kEntryColumns =
    "SELECT fld_LogNo, fld_WriteTime, fld_FileName, fld_CrDate, fld_Categories, fld_Months, fld_RecCount, "
    "fld_TotalAmount, fld_HashTotal, fld_FileSha256, fld_LinesSha256, fld_Digest FROM tbl_CreditLog ";

// Fields are joined with a separator that no text of a payroll can hold.
constexpr char kSeparator = '\x1f';
// Entries with the same lines count as a repeat only when their crediting dates are fewer than
// this many days apart: 01/12 and 20/12 are 19 days apart and match, 01/12 and 21/12 are 20 apart
// and do not.
constexpr long long kRepeatWindowDays = 20;

// The fields, each followed by the separator, added to the end of text.
void appendJoined(std::string& text, std::initializer_list<std::string_view> fields) {
    // A separator after every field, the last one too, keeps ("ab", "c") and ("a", "bc") from
    // joining into the same text.
    for (const auto field : fields) {
        text += field;
        text += kSeparator;
    }
}

// Sized up front, each field plus its separator, so that the join never reallocates.
std::string joined(std::initializer_list<std::string_view> fields) {
    std::size_t size = 0;
    for (const auto field : fields)
        size += field.size() + 1;
    std::string text;
    text.reserve(size);
    appendJoined(text, fields);
    return text;
}

// A line as its digest reads it, added to the end of text.
void appendLineText(std::string& text, const LogLine& line) {
    // Amounts enter as their integer count of sen.
    appendJoined(text, {line.acType, line.acBank, line.oriAcNo, line.txnAcNo, line.empNo, line.empName,
                        line.idNo, std::to_string(line.amount1.sen()), std::to_string(line.amount2.sen())});
}

std::vector<LogEntry> entries(data::RecordSet rows) {
    std::vector<LogEntry> list;
    for (; !rows.eof(); rows.moveNext()) {
        const auto text = [&rows](const char* column) { return rows.field(column).text(); };
        // The braces follow LogEntry's member order, not the column list: a member added to or
        // moved in LogEntry must be matched here.
        list.push_back({rows.field("fld_LogNo").integer(), text("fld_WriteTime"), text("fld_FileName"),
                        text("fld_CrDate"), text("fld_Categories"), text("fld_Months"),
                        rows.field("fld_RecCount").integer(), rows.field("fld_TotalAmount").money(),
                        rows.field("fld_HashTotal").integer(), text("fld_FileSha256"),
                        text("fld_LinesSha256"), text("fld_Digest")});
    }
    return list;
}

// Lines are entered many to a statement: run once per line, the statement costs more than the line.
// 64 lines of 12 values stay well within the placeholders a statement may have.
constexpr std::size_t kLinesPerInsert = 64;
// Each line binds the entry number, its line number, seven texts, two amounts and the crediting
// date, matching the twelve columns named below.
constexpr std::size_t kValuesPerLine = 12;

std::string insertLinesText(std::size_t count) {
    std::string sql =
        "INSERT INTO tbl_CreditLogLine (fld_LogNo, fld_LineNo, fld_AcType, fld_AcBank, fld_OriAcNo, "
        "fld_TxnAcNo, fld_EmpNo, fld_EmpName, fld_IDNo, fld_Amount1, fld_Amount2, fld_CrDate) VALUES ";
    const std::string line = "(" + data::placeholders(kValuesPerLine) + ")";
    for (std::size_t i = 0; i < count; ++i)
        sql += (i == 0 ? "" : ", ") + line;
    return sql;
}

void insertLines(data::Database& db, std::int64_t logNo, const std::vector<LogLine>& lines) {
    // Built once for the full batches; only a short last batch needs its own text. 150 lines, for
    // example, go in as 64, 64 and 22. With no lines, no statement runs.
    const std::string full = insertLinesText(kLinesPerInsert);
    std::vector<data::Statement::InPlace> values;
    values.reserve(kLinesPerInsert * kValuesPerLine);
    for (std::size_t first = 0; first < lines.size(); first += kLinesPerInsert) {
        const std::size_t count = std::min(kLinesPerInsert, lines.size() - first);
        values.clear();
        // The lines' texts are bound where they stand, never copied.
        for (std::size_t i = first; i < first + count; ++i) {
            const auto& l = lines[i];
            values.emplace_back(logNo);
            // Line numbers start at 1 and follow the vector's order, which forEachEntryLine reads
            // back by.
            values.emplace_back(static_cast<std::int64_t>(i + 1));
            for (const auto* text :
                 {&l.acType, &l.acBank, &l.oriAcNo, &l.txnAcNo, &l.empNo, &l.empName, &l.idNo})
                values.emplace_back(std::string_view(*text));
            values.emplace_back(l.amount1.sen());
            values.emplace_back(l.amount2.sen());
            values.emplace_back(std::string_view(l.crDate));
        }
        // The values hold views into lines, so lines must stay unchanged until execWith returns.
        data::Statement insert(db, count == kLinesPerInsert ? full : insertLinesText(count));
        insert.execWith(values);
    }
}

// A date that fails to parse never falls within the window.
bool withinRepeatWindow(const std::string& a, const std::string& b) {
    const auto first = parseDate(a);
    const auto second = parseDate(b);
    return first && second && std::llabs(daysBetween(*first, *second)) < kRepeatWindowDays;
}

std::string entryName(const LogEntry& entry) {
    return "The register entry " + std::to_string(entry.logNo) + " (" + entry.fileName + ")";
}

// The first mismatch of one entry against its predecessor's digest and its own lines; empty when it
// matches.
std::string entryMismatch(data::Database& db, const LogEntry& entry, const std::string& previousDigest) {
    // The chain is checked before the lines are read, so a changed entry is reported without
    // loading its lines.
    if (chainDigest(previousDigest, entry) != entry.digest)
        return entryName(entry) + " does not match its chain digest: it was changed, or an entry before it "
                                  "was changed or deleted.";
    const auto lines = entryLines(db, entry.logNo);
    // An entry that recorded lines but has none left gets its own message, apart from the count
    // mismatch below.
    if (lines.empty() && entry.recCount > 0)
        return entryName(entry) + " has lost its lines.";
    // Count, total and digest are each compared, so a changed amount or text, or a line added,
    // removed or swapped for another, shows.
    if (static_cast<std::int64_t>(lines.size()) != entry.recCount || linesTotal(lines) != entry.totalAmount ||
        linesDigest(lines) != entry.linesSha256)
        return entryName(entry) + " does not match its lines: a line was changed, added or deleted.";
    return {};
}

std::int64_t lastNumberGiven(data::Database& db) {
    // sqlite_sequence keeps the highest number AUTOINCREMENT has handed out for the table even
    // after the row holding it is deleted; no row gives 0.
    auto rows = data::RecordSet::load(db, "SELECT seq FROM sqlite_sequence WHERE name = 'tbl_CreditLog'");
    return rows.eof() ? 0 : rows.field("seq").integer();
}

} // namespace

// The lines' texts sorted, each followed by a line feed. A month's texts are written into one buffer,
// each with its line feed after it, and sorted in place there (the line feed outside the sort) rather
// than held as seventy thousand strings and joined again.
std::string linesDigest(const std::vector<LogLine>& lines) {
    // Only a first guess for the reserve: longer texts just make the buffer grow.
    constexpr std::size_t kTypicalLineText = 128;
    std::string buffer;
    buffer.reserve(lines.size() * kTypicalLineText);
    // Offsets rather than views are kept while the buffer grows, since growing may move its
    // characters; the views are made only once it is complete.
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    spans.reserve(lines.size());
    for (const auto& line : lines) {
        const std::size_t start = buffer.size();
        appendLineText(buffer, line);
        spans.emplace_back(start, buffer.size() - start);
        buffer += '\n';
    }
    std::vector<std::string_view> texts;
    texts.reserve(spans.size());
    for (const auto& [start, size] : spans)
        texts.emplace_back(buffer.data() + start, size);
    // Sorting is what makes the digest independent of the lines' order.
    std::sort(texts.begin(), texts.end());
    Sha256 digest;
    for (const auto text : texts)
        digest.add({text.data(), text.size() + 1});
    return digest.hex();
}

Money linesTotal(const std::vector<LogLine>& lines) {
    Money total;
    for (const auto& line : lines)
        total += line.amount1 + line.amount2;
    return total;
}

std::string chainDigest(const std::string& previousDigest, const LogEntry& e) {
    // The previous digest leads the text and the entry's own digest is left out; for the first
    // entry the previous digest is empty, so its text starts with a bare separator.
    return sha256Hex(
        joined({previousDigest, std::to_string(e.logNo), e.writeTime, e.fileName, e.crDate, e.categories,
                e.months, std::to_string(e.recCount), std::to_string(e.totalAmount.sen()),
                std::to_string(e.hashTotal), e.fileSha256, e.linesSha256}));
}

LogEntry registerFile(data::Database& db, LogEntry entry, const std::vector<LogLine>& lines) {
    return PendingEntry(db, lines).finish(std::move(entry));
}

PendingEntry::PendingEntry(data::Database& db, const std::vector<LogLine>& lines)
    : m_db(db), m_transaction(db), m_lines(lines), m_previous(lastEntry(db)) {
    // The number comes after both the sequence and the newest entry, so a number once used, even
    // by an entry since deleted, is not given again; with neither, the first is 1.
    m_logNo = std::max(lastNumberGiven(db), m_previous ? m_previous->logNo : 0) + 1;
    // The lines go in before the entry exists, inside the transaction m_transaction opened;
    // m_transaction is declared before m_previous, so lastEntry also reads inside it.
    insertLines(db, m_logNo, lines);
}

LogEntry PendingEntry::finish(LogEntry entry) {
    entry.logNo = m_logNo;
    entry.recCount = static_cast<std::int64_t>(m_lines.size());
    entry.totalAmount = linesTotal(m_lines);
    if (entry.linesSha256.empty())
        entry.linesSha256 = linesDigest(m_lines);
    // Taken last, after the number, count, total and lines' digest are set, since it covers all of
    // them.
    entry.digest = chainDigest(m_previous ? m_previous->digest : std::string(), entry);
    m_db.execute(
        "INSERT INTO tbl_CreditLog (fld_LogNo, fld_WriteTime, fld_FileName, fld_CrDate, fld_Categories, "
        "fld_Months, fld_RecCount, fld_TotalAmount, fld_HashTotal, fld_FileSha256, fld_LinesSha256, "
        "fld_Digest) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {entry.logNo, entry.writeTime, entry.fileName, entry.crDate, entry.categories, entry.months,
         entry.recCount, entry.totalAmount, entry.hashTotal, entry.fileSha256, entry.linesSha256,
         entry.digest});
    // The commit comes only after the entry's insert, so the lines and their entry are stored
    // together.
    m_transaction.commit();
    return entry;
}

std::vector<LogEntry> readLog(data::Database& db) {
    return entries(data::RecordSet::load(db, std::string(kEntryColumns) + "ORDER BY fld_LogNo DESC"));
}

std::optional<LogEntry> lastEntry(data::Database& db) {
    auto last =
        entries(data::RecordSet::load(db, std::string(kEntryColumns) + "ORDER BY fld_LogNo DESC LIMIT 1"));
    if (last.empty())
        return std::nullopt;
    return last.front();
}

void forEachEntryLine(data::Database& db, std::int64_t logNo,
                      const std::function<void(const LogLine&)>& take) {
    data::Statement select(db,
                           "SELECT fld_AcType, fld_AcBank, fld_OriAcNo, fld_TxnAcNo, fld_EmpNo, fld_EmpName, "
                           "fld_IDNo, fld_Amount1, fld_Amount2, fld_CrDate FROM tbl_CreditLogLine "
                           "WHERE fld_LogNo = ? ORDER BY fld_LineNo");
    select.bind({logNo});
    // One LogLine is refilled for each row; take sees it only during its call and must copy
    // whatever it keeps.
    LogLine line;
    while (select.step()) {
        line.acType = select.text(0);
        line.acBank = select.text(1);
        line.oriAcNo = select.text(2);
        line.txnAcNo = select.text(3);
        line.empNo = select.text(4);
        line.empName = select.text(5);
        line.idNo = select.text(6);
        line.amount1 = select.column(7).money();
        line.amount2 = select.column(8).money();
        line.crDate = select.text(9);
        take(line);
    }
}

std::vector<LogLine> entryLines(data::Database& db, std::int64_t logNo) {
    std::vector<LogLine> lines;
    // A full month is some seventy thousand lines: placed once rather than moved at every growth.
    lines.reserve(static_cast<std::size_t>(
        data::firstInteger(db, "SELECT count(*) FROM tbl_CreditLogLine WHERE fld_LogNo = ?", {logNo})));
    forEachEntryLine(db, logNo, [&lines](const LogLine& line) { lines.push_back(line); });
    return lines;
}

std::optional<LogEntry> repeatedEntry(data::Database& db, const std::string& crDate,
                                      const std::string& linesSha256) {
    // The query fetches both kinds of candidate, newest first; the loop then keeps one that shares
    // only the lines' digest when its date is within the window.
    const auto candidates = entries(data::RecordSet::load(
        db,
        std::string(kEntryColumns) + "WHERE fld_CrDate = ? OR fld_LinesSha256 = ? ORDER BY fld_LogNo DESC",
        {crDate, linesSha256}));
    for (const auto& entry : candidates)
        if (entry.crDate == crDate || withinRepeatWindow(entry.crDate, crDate))
            return entry;
    return std::nullopt;
}

LogCheck verifyLog(data::Database& db) {
    auto list = readLog(db);
    // readLog gives newest first; the chain must be walked oldest first.
    std::reverse(list.begin(), list.end());
    LogCheck check;
    std::string previousDigest;
    std::int64_t expected = 1;
    for (const auto& entry : list) {
        // Numbers must run 1, 2, 3 without a gap: 1, 2, 4 reports 3 as missing.
        if (entry.logNo != expected)
            return {false, check.entries, "The register entry " + std::to_string(expected) + " is missing."};
        if (auto mismatch = entryMismatch(db, entry, previousDigest); !mismatch.empty())
            return {false, check.entries, mismatch};
        // The stored digest, just confirmed, becomes the next entry's previous digest.
        previousDigest = entry.digest;
        ++expected;
        ++check.entries;
    }
    // Finds a gap at the newest end: entries 1 to 5 present with the sequence at 7 reports 6 as
    // missing. With no entries and no sequence row, 0 >= 1 fails and the empty register counts as
    // intact.
    if (lastNumberGiven(db) >= expected)
        return {false, check.entries, "The register entry " + std::to_string(expected) + " is missing."};
    check.message = "The register of " + std::to_string(check.entries) + " crediting files is intact.";
    return check;
}

} // namespace salvora::history
