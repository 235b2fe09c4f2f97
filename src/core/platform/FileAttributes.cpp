#include "platform/FileAttributes.h"

#include "platform/FileError.h"

namespace salvora {

void setNormalAttributes(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code code;
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, code);
    throwIfFailed(code, file);
}

} // namespace salvora
