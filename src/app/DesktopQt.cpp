/*
 * Hands start-up without a command to the Qt desktop, returning its exit code.
 */
#include "Desktop.h"

#include "shell/Desktop.h"

namespace salvora::app {

int startDesktop(int& argc, char** argv, const std::filesystem::path& appFolder) {
    return gui::runDesktop(argc, argv, appFolder);
}

} // namespace salvora::app
