#pragma once

#include "engine/storage/FileOperations.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Storage {

// A bound for reads that name none: more than any file the game keeps or ships.
inline constexpr std::size_t DefaultMaxReadBytes = std::size_t{64} * 1024 * 1024;

// Whole-file reads of regular files only. A folder, a FIFO or a device is refused instead of read (a FIFO
// would block the game for ever, /dev/zero would fill the memory), and so is a file larger than
// maxBytes. A missing, unreadable or refused file raises StorageError with the path and the reason.
[[nodiscard]] std::string ReadAllText(const std::filesystem::path& path, std::size_t maxBytes = DefaultMaxReadBytes,
    IFileOperations& operations = DefaultFileOperations());
[[nodiscard]] std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path,
    std::size_t maxBytes = DefaultMaxReadBytes, IFileOperations& operations = DefaultFileOperations());

[[nodiscard]] bool FileExists(const std::filesystem::path& path) noexcept;
[[nodiscard]] bool FolderExists(const std::filesystem::path& path) noexcept;
// Whether anything at all is at path: a file, a folder, a dangling or looping link.
[[nodiscard]] bool AnythingAt(const std::filesystem::path& path) noexcept;

// Creates the folder and any missing parents; an existing folder is fine.
void CreateFolder(const std::filesystem::path& path);

// Renames `path` to a name beside it that no file has yet, "<name>.<tag>-<n>" with the first free n,
// and returns the new path. Nothing is ever overwritten: a damaged file stays for whoever looks at it.
// A folder moves with its contents, a link as the link.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view tag,
    IFileOperations& operations = DefaultFileOperations());

} // namespace Engine::Storage
