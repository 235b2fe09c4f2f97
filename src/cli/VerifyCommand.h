#pragma once

#include "common/Dialogs.h"

#include <filesystem>
#include <string>
#include <vector>

namespace salvora::cli {

// salvora verify FILE: deciphers a crediting file with the cipher key of the settings, prints its
// header and trailer fields and every problem found, or, for a sound file, the stamp line its paper
// carries. No database and no password are needed.
int runVerify(const std::vector<std::string>& args, const std::filesystem::path& appFolder, Dialogs& dialogs);

} // namespace salvora::cli
