#pragma once

#include "data/AppFiles.h"

#include <filesystem>

namespace salvora::backup {

// InsertRecords: replaces the month's transactions of the working database with one salary row per
// row of the oldest format's tbl_Salary. Identity, passwords and parameter lists stay. One
// transaction: every row is converted, or on an error nothing changes. Throws salvora::Error.
void insertRecords(const data::AppFiles& files, const std::filesystem::path& oldestBackup);

} // namespace salvora::backup
