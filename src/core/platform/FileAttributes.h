#pragma once

#include <filesystem>

namespace salvora {

// Clears a read-only mark so that the file can be replaced or deleted (the owner may write it again);
// on Windows the hidden and system marks go too.
// Throws salvora::Error (source "File system") when the file is missing or cannot be changed.
void setNormalAttributes(const std::filesystem::path& file);

} // namespace salvora
