/*
 * Turns an OS error code into a salvora Error whose text names only the file concerned.
 */
#include "platform/FileError.h"

namespace salvora {

Error fileError(const std::error_code& code, const std::filesystem::path& file) {
    // Only the file name is shown: "/srv/x/salvora.ini" appears as "salvora.ini". The numeric code
    // is kept as the error number.
    return Error(code.value(), code.message() + ": " + file.filename().string(), "File system");
}

void throwIfFailed(const std::error_code& code, const std::filesystem::path& file) {
    if (code)
        throw fileError(code, file);
}

} // namespace salvora
