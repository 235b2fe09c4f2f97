#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace salvora::test {

// Runs a program with its arguments as a process of its own, its standard output and error written to
// `output`, and answers its exit status once it has ended (-1 when it could not be started). The same
// on POSIX and Windows, so that tests can put a second process beside the test's own.
int runProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
               const std::filesystem::path& output);

} // namespace salvora::test
