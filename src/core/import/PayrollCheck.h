#pragma once

#include "import/FileProblems.h"
#include "import/PayrollLoad.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace salvora::data {
class ClsSalvora;
}

namespace salvora::payroll {

struct CheckResult {
    ProblemList problems;
    std::size_t records = 0;
    bool cancelled = false;

    // The upload of the file would succeed.
    bool passes() const { return problems.empty() && !cancelled; }
};

// Reads SVASCII.DAT with every check of the upload and lists every problem, in the order the upload
// meets them (the upload's one message is the first). Nothing is written: the rows stay in memory.
CheckResult checkPayrollFile(const std::filesystem::path& file, const data::ClsSalvora& access,
                             const UploadSession& session, const Settings& settings,
                             const LoadProgress& progress = {});

// "N problems in M records".
std::string countsLine(const CheckResult& result);

} // namespace salvora::payroll
