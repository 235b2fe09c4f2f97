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

} // namespace salvora
