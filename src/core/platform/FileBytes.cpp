#include "platform/FileBytes.h"

#include <algorithm>
#include <fstream>

namespace salvora {

std::optional<std::string> readFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    const auto size = in.tellg();
    if (size < 0)
        return std::nullopt;
    // Sized once: a crediting file is some ten megabytes, read without growing a buffer.
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return std::nullopt;
    return bytes;
}

bool fileHolds(const std::filesystem::path& file, std::string_view bytes) {
    constexpr std::size_t kPart = 1 << 20;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::string part(std::min(kPart, bytes.size() + 1), '\0');
    std::size_t compared = 0;
    for (;;) {
        in.read(part.data(), static_cast<std::streamsize>(part.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got > bytes.size() - compared || bytes.compare(compared, got, part.data(), got) != 0)
            return false;
        compared += got;
        if (got < part.size())
            return !in.bad() && compared == bytes.size();
    }
}

} // namespace salvora
