#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace salvora {

// The whole content of a file, read in one piece; none when it cannot be opened or read.
std::optional<std::string> readFileBytes(const std::filesystem::path& file);

} // namespace salvora
