#include "platform/AppFolder.h"

#include <cstdlib>

namespace salvora {

std::filesystem::path resolveAppFolder(const std::optional<std::filesystem::path>& homeArgument,
                                       const std::filesystem::path& executablePath) {
    namespace fs = std::filesystem;
    if (homeArgument)
        return fs::absolute(*homeArgument);
    if (const char* home = std::getenv("SALVORA_HOME"); home && *home)
        return fs::absolute(home);
    return fs::absolute(executablePath).parent_path();
}

} // namespace salvora
