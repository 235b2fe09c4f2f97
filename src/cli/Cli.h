#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace salvora::cli {

enum ExitCode { Success = 0, Refused = 1, UsageError = 2 };

// Runs one batch command (arguments after the optional --home DIR) against the application folder.
int run(const std::vector<std::string>& args, const std::filesystem::path& appFolder, std::ostream& out,
        std::ostream& err);
// The same with the input that answers prompts (a password when SALVORA_PASSWORD is not set).
int run(const std::vector<std::string>& args, const std::filesystem::path& appFolder, std::istream& in,
        std::ostream& out, std::ostream& err);

} // namespace salvora::cli
