#pragma once

#include <filesystem>
#include <optional>

namespace salvora::entry {

inline constexpr const char* kPayrollFileName = "SVASCII.DAT";

// The payroll file of a folder: the regular file named SVASCII.DAT in any letter case. Nothing when
// the folder holds none or cannot be read.
std::optional<std::filesystem::path> chkFileExist(const std::filesystem::path& folder);

} // namespace salvora::entry
