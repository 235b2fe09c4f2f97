#pragma once

#include "PrintingDialogs.h"

#include <filesystem>
#include <string>
#include <vector>

namespace salvora::cli {

// `init`: creates the delivered database in the application folder; refuses when one exists.
int runInit(const std::vector<std::string>& args, const std::filesystem::path& appFolder,
            PrintingDialogs& dialogs);

} // namespace salvora::cli
