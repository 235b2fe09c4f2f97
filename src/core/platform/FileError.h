#pragma once

#include "common/Error.h"

#include <filesystem>
#include <system_error>

namespace salvora {

// A file-system failure in the system's error form: the OS error number, its text with the file
// concerned, source "File system".
Error fileError(const std::error_code& code, const std::filesystem::path& file);

// Throws fileError when code holds an error.
void throwIfFailed(const std::error_code& code, const std::filesystem::path& file);

} // namespace salvora
