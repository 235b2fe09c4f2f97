#include "Cli.h"
#include "platform/AppFolder.h"
#include "shell/Desktop.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::optional<std::filesystem::path> home;
    if (args.size() >= 2 && args[0] == "--home") {
        home = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    const auto appFolder = salvora::resolveAppFolder(home, argv[0]);
    if (args.empty())
        return salvora::gui::runDesktop(argc, argv, appFolder);
    return salvora::cli::run(args, appFolder, std::cout, std::cerr);
}
