#pragma once

#include <filesystem>

namespace salvora::app {

// What the executable does without a command: the desktop application, where this build has one.
int startDesktop(int& argc, char** argv, const std::filesystem::path& appFolder);

} // namespace salvora::app
