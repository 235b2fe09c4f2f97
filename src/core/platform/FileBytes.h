#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace salvora {

// The whole content of a file, read in one piece; none when it cannot be opened or read.
std::optional<std::string> readFileBytes(const std::filesystem::path& file);

// Whether a file holds exactly these bytes, read a part at a time rather than whole; false when it
// cannot be read.
bool fileHolds(const std::filesystem::path& file, std::string_view bytes);

} // namespace salvora
