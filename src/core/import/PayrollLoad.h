#pragma once

#include "import/FileProblems.h"
#include "rules/Date.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace salvora {
class Settings;
}

namespace salvora::data {
class Database;
}

namespace salvora::payroll {

// The session values an upload or a check uses.
struct UploadSession {
    std::string source;      // strSource: "1" for Payroll System Data
    std::string companyName; // strCoName, the rows' payment reference
    Date today;              // crediting dates and contribution ceilings are taken from this day
};

// The upload stops at the first problem and writes the month when there is none; the check goes on
// through the whole file and writes nothing.
enum class ProblemMode { StopAtFirst, ListEvery };

// Bytes of the file read so far and its size; answers false to cancel the run.
using LoadProgress = std::function<bool(std::uintmax_t done, std::uintmax_t total)>;

struct LoadOutcome {
    std::size_t records = 0; // records read from the file
    bool cancelled = false;
};

// Reads SVASCII.DAT as the upload does (the records' checks, then the checks across rows, the
// completion of the rows and the final SOCSO/EIS check), adding every problem to `problems`. The month
// is held in memory until it has passed; in StopAtFirst it is then written into tbl_Transaction, which
// is expected empty, in a transaction the caller owns. In ListEvery a refused record is left out and
// the run goes on; a check across rows that a problem before it makes meaningless is skipped with a
// note. A run-time error ends the run in both modes.
LoadOutcome loadPayrollFile(data::Database& db, const std::filesystem::path& file,
                            const UploadSession& session, const Settings& settings, ProblemMode mode,
                            ProblemList& problems, const LoadProgress& progress = {});

} // namespace salvora::payroll
