#pragma once

#include "common/Money.h"
#include "data/Transaction.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace salvora::data {
class Database;
}

namespace salvora::history {

// The register of crediting files: every file written is entered in tbl_CreditLog with its payee
// lines in tbl_CreditLogLine. Each entry's digest chains it to the entry before it, so that an entry
// changed or deleted afterwards is found.

// One payee line of a registered file.
struct LogLine {
    std::string acType;  // fld_AcType
    std::string acBank;  // fld_AcBank
    std::string oriAcNo; // fld_OriAcNo
    std::string txnAcNo; // fld_TxnAcNo: the account, statutory or loan number the line pays into
    std::string empNo;   // fld_EmpNo
    std::string empName; // fld_EmpName
    std::string idNo;    // fld_IDNo
    Money amount1;       // fld_Amount1
    Money amount2;       // fld_Amount2
    std::string crDate;  // fld_CrDate

    bool operator==(const LogLine&) const = default;
};

// One registered file.
struct LogEntry {
    std::int64_t logNo = 0; // fld_LogNo, the sequence number
    std::string writeTime;  // fld_WriteTime, "DD/MM/YYYY hh:mm:ss"
    std::string fileName;   // fld_FileName
    std::string crDate;     // fld_CrDate, "DD/MM/YYYY"
    std::string categories; // fld_Categories, for example "salary,epf"
    std::string months;     // fld_Months, for example "EPF 12/2026"
    std::int64_t recCount = 0;
    Money totalAmount; // both amounts of every line
    std::int64_t hashTotal = 0;
    std::string fileSha256;  // of the file as written
    std::string linesSha256; // of the payee lines, in any order (linesDigest)
    std::string digest;      // the chain digest
};

// The digest of a set of payee lines, the same whatever their order; crediting dates are left out,
// so that the same payments on another date have the same digest.
std::string linesDigest(const std::vector<LogLine>& lines);

// The totals an entry records for its lines.
Money linesTotal(const std::vector<LogLine>& lines);

// The chain digest of an entry from the previous entry's digest (empty for the first entry).
std::string chainDigest(const std::string& previousDigest, const LogEntry& entry);

// Enters a written file and its lines in one transaction. The sequence number, the totals and the chain
// digest are set here, and the lines' digest unless the entry already carries it (taken once for the
// repeat check and the entry); the entry as stored is returned. Throws salvora::Error.
LogEntry registerFile(data::Database& db, LogEntry entry, const std::vector<LogLine>& lines);

// registerFile in two steps, so that a file's lines can be entered while the file is still being
// written: made, it enters the lines in a transaction of the connection; finish() adds the entry as
// registerFile does and commits. Left unfinished, it keeps nothing. The connection holds its write lock
// from the lines on, and the lines must stay as they are until finish(). Throws salvora::Error.
class PendingEntry {
public:
    PendingEntry(data::Database& db, const std::vector<LogLine>& lines);
    PendingEntry(const PendingEntry&) = delete;
    PendingEntry& operator=(const PendingEntry&) = delete;

    LogEntry finish(LogEntry entry);

private:
    data::Database& m_db;
    data::Transaction m_transaction;
    const std::vector<LogLine>& m_lines;
    std::optional<LogEntry> m_previous;
    std::int64_t m_logNo = 0;
};

// Every entry, newest first.
std::vector<LogEntry> readLog(data::Database& db);
// The newest entry, if any.
std::optional<LogEntry> lastEntry(data::Database& db);
// The lines of one entry in the order they were entered (read through the entry's key, never the
// whole register).
std::vector<LogLine> entryLines(data::Database& db, std::int64_t logNo);
// The same lines one at a time, in one LogLine that is filled again for each: a whole month is never
// held in memory.
void forEachEntryLine(data::Database& db, std::int64_t logNo,
                      const std::function<void(const LogLine&)>& take);

// The newest registered file that the file about to be written repeats: one with the same crediting
// date, or with the same payee lines and a crediting date less than 20 days away.
std::optional<LogEntry> repeatedEntry(data::Database& db, const std::string& crDate,
                                      const std::string& linesSha256);

// What `history --verify` finds.
struct LogCheck {
    bool intact = true;
    std::int64_t entries = 0;
    std::string message; // names the first entry that does not match; the count when intact
};

// Recomputes the chain and each entry's line totals, oldest first, and stops at the first mismatch.
LogCheck verifyLog(data::Database& db);

} // namespace salvora::history
