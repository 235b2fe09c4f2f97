#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace salvora {

// The one way Salvora writes a file: the content goes to a temporary name in the target's own folder,
// the file is flushed to the disk, renamed over the real name and the folder entry is flushed too. A
// kill or a power cut at any moment leaves the real name with either its old content or the complete
// new one; the previous file is never deleted first. Errors throw salvora::Error (source "File system").

// The temporary name a replacement of target is written under: target + ".tmp" in the same folder.
std::filesystem::path temporaryNameFor(const std::filesystem::path& target);

// fill writes the new content to the temporary path it is given (which does not exist when fill
// starts). When fill throws, the temporary file is removed and the target stays as it was.
void replaceFile(const std::filesystem::path& target,
                 const std::function<void(const std::filesystem::path& temporary)>& fill);
// The same under a temporary name of the caller's choice (in the target's folder).
void replaceFile(const std::filesystem::path& target,
                 const std::function<void(const std::filesystem::path& temporary)>& fill,
                 const std::filesystem::path& temporary);

// replaceFile with the given bytes as the content.
void writeFileDurably(const std::filesystem::path& target, std::string_view bytes);

// Writes the bytes into a file that does not exist yet, for a fill of replaceFile, which flushes it.
void writeNewFile(const std::filesystem::path& file, std::string_view bytes);

// replaceFile with a copy of source as the content.
void copyFileDurably(const std::filesystem::path& source, const std::filesystem::path& target);

// Moves a complete file to another name (within one folder: atomic), replacing what that name held,
// and flushes the file before and the folder after the rename. The moved file is left writable.
void renameDurably(const std::filesystem::path& from, const std::filesystem::path& to);

// Flushes a file's content, or a folder's entries, to the disk.
void syncFile(const std::filesystem::path& file);
void syncFolder(const std::filesystem::path& folder);

// Deletes a file (clearing a read-only mark first) and flushes its folder; nothing when it is missing.
void removeFileDurably(const std::filesystem::path& file);

} // namespace salvora
