#pragma once

#include <filesystem>

namespace salvora::data {

// The names of the system's files in the application folder, in one place. Users and their backups
// know these names, so they never change.
inline constexpr const char* kWorkingFileName = "DBSalv5.accdb";
inline constexpr const char* kProtectedFileName = "SecureDB5.exe";
inline constexpr const char* kCompactionFileName = "Temp.accdb";
inline constexpr const char* kRestoreKeepFileName = "DBSalv5O.accdb";
inline constexpr const char* kPreviousWorkingFileName = "DBSalv4.accdb";
inline constexpr const char* kPreviousProtectedFileName = "SecureDB.exe";
inline constexpr const char* kOlderWorkingFileName = "SecSalv.mdb";
inline constexpr const char* kOlderProtectedFileName = "Security.exe";
inline constexpr const char* kParamUpdateFileName = "Param.ini";
inline constexpr const char* kParamProcessedFileName = "bkParam.ini";

// The files of one application folder.
class AppFiles {
public:
    explicit AppFiles(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    const std::filesystem::path& folder() const { return m_folder; }
    std::filesystem::path working() const { return m_folder / kWorkingFileName; }
    std::filesystem::path protectedFile() const { return m_folder / kProtectedFileName; }
    std::filesystem::path compactionTarget() const { return m_folder / kCompactionFileName; }
    std::filesystem::path file(const char* name) const { return m_folder / name; }

private:
    std::filesystem::path m_folder;
};

} // namespace salvora::data
