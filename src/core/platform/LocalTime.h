#pragma once

#include <ctime>
#include <string>

namespace salvora {

// A moment by the local clock, in a strftime format (at most 31 characters of result). The thread-safe
// form of each system.
std::string localTimeText(std::time_t time, const char* format);

} // namespace salvora
