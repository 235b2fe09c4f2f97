/*
 * Formats a time_t by the local clock using each platform's reentrant conversion into a fixed
 * buffer.
 */
#include "platform/LocalTime.h"

#include <array>

namespace salvora {

std::string localTimeText(std::time_t time, const char* format) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &time);
#else
    localtime_r(&time, &local);
#endif
    // 32 bytes leave room for 31 characters plus the terminator.
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), format, &local);
    return text.data();
}

} // namespace salvora
