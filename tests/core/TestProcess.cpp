/*
 * Starts a child process with its standard output and error sent to one file, and waits for its
 * exit status; one implementation per platform is picked at compile time. On Windows the arguments
 * are joined into one quoted command line and the output handle is made inheritable. On POSIX an
 * argv array is built, and spawn file actions open the file as descriptor 1 in the child and copy
 * it to 2. A start that fails gives -1.
 */
#include "TestProcess.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#endif

namespace salvora::test {

#ifdef _WIN32

namespace {

// One argument quoted as the C runtime of the started program splits its command line.
std::wstring quoted(const std::wstring& arg) {
    std::wstring text = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        text.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        text += c;
    }
    text.append(backslashes * 2, L'\\');
    return text + L"\"";
}

} // namespace

int runProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
               const std::filesystem::path& output) {
    std::wstring commandLine = quoted(program.wstring());
    for (const auto& arg : args)
        commandLine += L" " + quoted(std::filesystem::path(arg).wstring());
    // The handle must be inheritable, and the process is created with inheritance on, so the child
    // can write through it.
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE file = CreateFileW(output.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return -1;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = file;
    startup.hStdError = file;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(program.wstring().c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                        0, nullptr, nullptr, &startup, &process);
    // The parent's copy is closed once the start is attempted; the child holds its own inherited
    // handle to the file.
    CloseHandle(file);
    if (!started)
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}

#else

int runProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
               const std::filesystem::path& output) {
    // argv[0] is the program path itself. The pointers taken from words stay valid only while
    // words lives, which covers the spawn.
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, descriptor 1 is opened on the output file (created or truncated), and then 2
    // becomes a copy of it, so both streams share one file and one offset.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = 0;
    // argv[0] is used as the path, so there is no PATH search; the child gets this process's
    // environment.
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        return -1;
    int status = 0;
    // A child ended by a signal has no exit status, so it reads as -1, like a failed start.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

#endif

} // namespace salvora::test
