#include "Cli.h"
#include "Desktop.h"
#include "platform/AppFolder.h"
#include "platform/CommandLine.h"
#include "platform/PathText.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef _WIN32
#include "Console.h"
#endif

#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// A batch command lives for one month's work and lets go of large blocks between its steps (the staged
// lines, the file read back). They stay with the process for the next step instead of going back to
// the system and being faulted in again page by page.
void keepFreedMemory() {
#ifdef __GLIBC__
    constexpr int kLargestHeapBlock = 32 << 20; // the most glibc allows to come from the heap
    constexpr int kKeptFreeMemory = 1 << 30;
    constexpr int kHeapGrowth = 64 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeMemory);
    mallopt(M_TOP_PAD, kHeapGrowth);
#endif
}

} // namespace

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
    keepFreedMemory();
#ifdef _WIN32
    const salvora::app::Utf8Console console;
#endif
    return salvora::cli::run(args, appFolder, std::cout, std::cerr);
}
