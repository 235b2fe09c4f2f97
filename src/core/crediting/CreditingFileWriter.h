#pragma once

#include "crediting/CreditingBatch.h"
#include "crediting/CreditingDates.h"
#include "crediting/CreditingTotals.h"
#include "crediting/CreditingVerifier.h"
#include "crediting/StagedLine.h"

#include <filesystem>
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

// The order of the detail records, the one comparator that sorts them: employee name, then bank code
// followed by the account field, then type code, each compared byte by byte (lines without a name, the
// other EPF payments, come first).
bool inRecordOrder(const StagedLine& a, const StagedLine& b);

// The lines in the order of the detail records; lines that tie keep the order they are given in.
std::vector<const StagedLine*> recordOrder(const std::vector<StagedLine>& lines);

// The time of writing as "hhmmss" by the local clock.
std::string currentWriteTime();

// A crediting file composed in memory, nothing written yet: its bytes, or why it cannot be written.
// result.status is Written when the bytes are ready; result carries the file's name, dates and totals
// (its path and read-back come when it is written).
struct ComposedFile {
    CreditingResult result;
    std::string bytes;
    std::size_t lineCount = 0;
};

// The first half of encrypts, which touches no file: the records of the lines, in their order and with
// the crediting-date stamps (result.dates) applied. The lines themselves are left as they are.
ComposedFile composeFile(const CreditingBatch& batch, const std::vector<StagedLine>& lines);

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
