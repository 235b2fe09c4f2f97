/*
 * Without a desktop, reports this on standard error and runs the command line with no arguments,
 * returning its exit code.
 */
#include "Desktop.h"

#include "Cli.h"

#include <iostream>

namespace salvora::app {

int startDesktop(int&, char**, const std::filesystem::path& appFolder) {
    std::cerr << "error: The desktop application is not available in this build; give a command.\n";
    return cli::run({}, appFolder, std::cout, std::cerr);
}

} // namespace salvora::app
