#pragma once

#include "common/Dialogs.h"
#include "common/Money.h"
#include "import/PayrollLoad.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace salvora::data {
class ClsSalvora;
}

namespace salvora::payroll {

inline constexpr const char* kUploadQuestion = "Are you sure you want to upload payroll data?";

// One message of an upload, in the order the user is to see them.
struct UploadMessage {
    Icon icon;
    std::string text;

    bool operator==(const UploadMessage&) const = default;
};

// What an upload loaded, per kind of record, for comparison with the payroll system's own totals.
struct LoadedKind {
    std::string kind; // "Salary", "EPF", "SOCSO", "EIS", "Income Tax", "Loan"
    std::int64_t records = 0;
    Money total;

    bool operator==(const LoadedKind&) const = default;
};

struct UploadSummary {
    std::int64_t employees = 0;
    std::vector<LoadedKind> kinds; // every kind, in this order, also when none was loaded
};

struct UploadResult {
    bool ok = false;
    bool cancelled = false; // the month's rows are as they were before
    std::vector<UploadMessage> messages;
    UploadSummary summary; // after a successful upload
};

// Only companies of system type Payroll System Data load their month from the file.
Outcome uploadAllowed(std::string_view source);

// The payroll upload: replaces the month's rows of tbl_Transaction with the records of SVASCII.DAT in
// one transaction. Success leaves exactly the file's rows; any failure (a refused record, a whole-file
// check, a run-time error) leaves tbl_Transaction empty; a cancel through `progress` rolls back to the
// rows before. The messages end with the final verdict.
UploadResult uploadPayrollFile(const std::filesystem::path& file, const data::ClsSalvora& access,
                               const UploadSession& session, const Settings& settings,
                               const LoadProgress& progress = {});

// The summary lines shown after a successful upload.
std::vector<std::string> summaryLines(const UploadSummary& summary);

} // namespace salvora::payroll
