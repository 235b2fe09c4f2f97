#include "Cli.h"
#include "Desktop.h"
#include "platform/AppFolder.h"
#include "platform/CommandLine.h"
#include "platform/PathText.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    auto args = salvora::commandArguments(argc, argv);
    std::optional<std::filesystem::path> home;
    if (args.size() >= 2 && args[0] == "--home") {
        home = salvora::pathFromUtf8(args[1]);
        args.erase(args.begin(), args.begin() + 2);
    }
    const auto appFolder = salvora::resolveAppFolder(home, salvora::executablePath(argv[0]));
    if (args.empty())
        return salvora::app::startDesktop(argc, argv, appFolder);
    return salvora::cli::run(args, appFolder, std::cout, std::cerr);
}
