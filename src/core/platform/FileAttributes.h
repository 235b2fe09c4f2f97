#pragma once

#include <filesystem>

namespace salvora {

// Clears a read-only mark so that the file can be replaced or deleted (the owner may write it again);
// on Windows the hidden and system marks go too.
// Throws salvora::Error (source "File system") when the file is missing or cannot be changed.
void setNormalAttributes(const std::filesystem::path& file);

// The files Salvora writes hold names, identity numbers, accounts and salaries: readable and writable
// by their owner only (0600). On Windows the user's own folders keep them private already: nothing.
// Throws salvora::Error (source "File system").
void makePrivate(const std::filesystem::path& file);

// Creates the folder and its missing parents; the ones created are their owner's only (0700). Throws
// salvora::Error (source "File system").
void createPrivateFolders(const std::filesystem::path& folder);

} // namespace salvora
