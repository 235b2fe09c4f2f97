#pragma once

#include "data/AppFiles.h"
#include "session/Session.h"

#include <filesystem>
#include <vector>

namespace salvora::cli {

// The file names of the listings written by `list --pdf`.
inline constexpr const char* kSalaryListingFile = "DataReportSalary.pdf";
inline constexpr const char* kLoanListingFile = "DataReportLoan.pdf";

// The listings the record list's "Print" shows, written as PDF files into an existing folder: the
// salary listing and the loan listing, each only when it has lines. Returns the files written.
std::vector<std::filesystem::path> writeListingPdfs(const data::AppFiles& files,
                                                    const session::Session& session,
                                                    const std::filesystem::path& folder);

} // namespace salvora::cli
