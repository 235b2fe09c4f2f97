#pragma once

#include <filesystem>

namespace salvora::gui {

// Starts the desktop application on the given application folder; returns the exit code.
int runDesktop(int& argc, char** argv, const std::filesystem::path& appFolder);

} // namespace salvora::gui
