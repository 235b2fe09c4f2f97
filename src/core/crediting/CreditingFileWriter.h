#pragma once

#include "crediting/CreditingBatch.h"
#include "crediting/CreditingDates.h"
#include "crediting/CreditingTotals.h"
#include "crediting/CreditingVerifier.h"
#include "crediting/StagedLine.h"

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace salvora::crediting {

enum class WriteStatus {
    Written,         // the file is complete under its name and checked
    DateBeforeStart, // the crediting date is before the start date: nothing written, no message
    AccountRefused,  // a line failed an account check: its message, error mark "E"
    Refused,         // a value does not fit the layout, or the file read back differs from the staging
    Failed,          // a run-time error: "Error frmEncrypt-encrypts: " + number + description + source
};

struct CreditingResult {
    WriteStatus status = WriteStatus::Failed;
    std::string message;    // for a critical message box; empty when there is nothing to show
    bool errorMark = false; // the screen's error mark "E"
    std::string fileName;
    std::filesystem::path path;
    CreditingDates dates;
    CreditingTotals totals; // hashTotal is the hash the reports print
    VerifyReport readBack;  // the written file as the bank will read it: its digest and stamp

    bool written() const { return status == WriteStatus::Written; }
};

// company code + "_V42_" + YYYYMMDD of the crediting date + ".DAT"
std::string creditingFileName(const std::string& coCode, const std::string& creditingDate);

// The order of the detail records: employee name, then bank code followed by the account field, then
// type code (lines without a name, the other EPF payments, come first). `likely`, the lines' indexes in
// an order that is often the answer already, only saves the sorting when it is.
std::vector<const StagedLine*> inRecordOrder(const std::vector<StagedLine>& lines,
                                             const std::vector<std::size_t>& likely = {});

// The time of writing as "hhmmss" by the local clock.
std::string currentWriteTime();

// A crediting file composed in memory, nothing written yet: its bytes, or why it cannot be written.
// result.status is Written when the bytes are ready; result carries the file's name, dates and totals
// (its path and read-back come when it is written).
struct ComposedFile {
    CreditingResult result;
    std::shared_ptr<const std::string> bytes; // shared with their check
    std::size_t lineCount = 0;
    std::future<VerifyReport> checked; // the bytes' report, made on another core once they are composed
};

// The first half of encrypts, which touches no file: the records of the lines, in their order and with
// the crediting-date stamps (result.dates) applied, and the check of those bytes started on another core.
// The lines themselves are left as they are; `likelyOrder` is passed to inRecordOrder.
ComposedFile composeFile(const CreditingBatch& batch, const std::vector<StagedLine>& lines,
                         const std::vector<std::size_t>& likelyOrder = {});

// The second half of encrypts: the composed file written into `folder`.
CreditingResult writeComposed(const CreditingBatch& batch, ComposedFile composed,
                              const std::filesystem::path& folder);

// encrypts: writes the crediting file of the staged lines into `folder`. The file appears under its
// name only when it is complete and has been read back, deciphered and found to carry the counts,
// totals and hash of the staged lines; a refused or failed run leaves no file under that name. The
// crediting-date stamps (result.dates) are applied to the lines as they are written; the caller
// applies the same to tbl_Encrypt.
CreditingResult encrypts(const CreditingBatch& batch, const std::vector<StagedLine>& lines,
                         const std::filesystem::path& folder);

} // namespace salvora::crediting
