#pragma once

#include <filesystem>

namespace salvora::backup {

// InsertRecords: replaces the month's transactions of the database file with one salary row per
// row of the oldest format's tbl_Salary. Identity, passwords and parameter lists stay. One
// transaction: every row is converted, or on an error nothing changes. Throws salvora::Error.
void insertRecords(const std::filesystem::path& database, const std::filesystem::path& oldestBackup);

} // namespace salvora::backup
