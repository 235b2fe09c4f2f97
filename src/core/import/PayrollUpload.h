#pragma once

#include "common/Dialogs.h"
#include "rules/Date.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace salvora {
class Settings;
}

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

struct UploadResult {
    bool ok = false;
    std::vector<UploadMessage> messages;
};

// The session values an upload uses.
struct UploadSession {
    std::string source;      // strSource: "1" for Payroll System Data
    std::string companyName; // strCoName, the rows' payment reference
    Date today;              // crediting dates are measured from this day
};

// Only companies of system type Payroll System Data load their month from the file.
Outcome uploadAllowed(std::string_view source);

// The payroll upload: replaces the month's rows of tbl_Transaction with the records of SVASCII.DAT in
// one transaction. Success leaves exactly the file's rows; any failure (a refused record, a whole-file
// check, a run-time error) leaves tbl_Transaction empty. The messages end with the final verdict.
UploadResult uploadPayrollFile(const std::filesystem::path& file, const data::ClsSalvora& access,
                               const UploadSession& session, const Settings& settings);

} // namespace salvora::payroll
