#pragma once

#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

// Environment variables and the process number in tests, the same on POSIX and Windows.
namespace salvora::test {

inline void setEnv(const std::string& name, const std::string& value) {
#ifdef _WIN32
    _putenv_s(name.c_str(), value.c_str());
#else
    setenv(name.c_str(), value.c_str(), 1);
#endif
}

// Sets the variable only when it is not set yet (a value given from outside wins).
inline void setEnvDefault(const std::string& name, const std::string& value) {
    if (!std::getenv(name.c_str()))
        setEnv(name, value);
}

inline void unsetEnv(const std::string& name) {
#ifdef _WIN32
    _putenv_s(name.c_str(), ""); // an empty value removes the variable on Windows
#else
    unsetenv(name.c_str());
#endif
}

inline int processId() {
#ifdef _WIN32
    return _getpid();
#else
    return static_cast<int>(getpid());
#endif
}

} // namespace salvora::test
