/*
 * Resolves the application folder by precedence: a given home argument, then a non-empty
 * SALVORA_HOME, then the executable's own folder, each made absolute.
 */
#include "platform/AppFolder.h"

#include "platform/Environment.h"
#include "platform/PathText.h"

namespace salvora {

std::filesystem::path resolveAppFolder(const std::optional<std::filesystem::path>& homeArgument,
                                       const std::filesystem::path& executablePath) {
    namespace fs = std::filesystem;
    if (homeArgument)
        return fs::absolute(*homeArgument);
    // An empty SALVORA_HOME counts as unset, so the search falls through to the executable's
    // folder.
    if (const auto home = environmentValue("SALVORA_HOME"); home && !home->empty())
        return fs::absolute(pathFromUtf8(*home));
    // For example, "/opt/salvora/bin/salvora" gives "/opt/salvora/bin".
    return fs::absolute(executablePath).parent_path();
}

} // namespace salvora
