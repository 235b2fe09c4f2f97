#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace salvora {

// The program's arguments after its name, as UTF-8 text: Windows hands them over in UTF-16, so a folder
// with non-ASCII characters arrives intact.
std::vector<std::string> commandArguments(int argc, char** argv);

// The running executable's own file: on Windows the module's path, elsewhere `argv0` made absolute.
std::filesystem::path executablePath(const char* argv0);

} // namespace salvora
