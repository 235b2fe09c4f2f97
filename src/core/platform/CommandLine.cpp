/*
 * Supplies the program's arguments and its executable path for each platform. On Windows both are
 * read from the process itself rather than from argv, so non-ASCII text arrives intact.
 */
#include "platform/CommandLine.h"

#ifdef _WIN32
#include "platform/WideText.h"

#include <windows.h>

#include <shellapi.h>
#endif

namespace salvora {

#ifdef _WIN32

std::vector<std::string> commandArguments(int, char**) {
    int count = 0;
    // argc and argv go unused here. If the split fails, wide is null, the loop adds nothing and
    // the result is empty.
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    // Starting at 1 skips the program name, matching argv + 1 in the POSIX version.
    for (int i = 1; wide && i < count; ++i)
        args.push_back(utf8Text(wide[i]));
    LocalFree(wide);
    return args;
}

std::filesystem::path executablePath(const char*) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        // A truncated result returns the full buffer size, so only a shorter length is complete.
        // Otherwise the buffer doubles, 260, then 520, then 1040, and the call is tried again.
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

#else

std::vector<std::string> commandArguments(int argc, char** argv) {
    return {argv + 1, argv + argc};
}

std::filesystem::path executablePath(const char* argv0) {
    return std::filesystem::absolute(argv0);
}

#endif

} // namespace salvora
