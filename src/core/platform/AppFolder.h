#pragma once

#include <filesystem>
#include <optional>

namespace salvora {

// The application folder: `--home DIR` when given, else SALVORA_HOME, else the executable's folder.
std::filesystem::path resolveAppFolder(const std::optional<std::filesystem::path>& homeArgument,
                                       const std::filesystem::path& executablePath);

} // namespace salvora
