#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Storage {

// Whole-file reads. A missing or unreadable file raises StorageError with the path and the reason.
[[nodiscard]] std::string ReadAllText(const std::filesystem::path& path);
[[nodiscard]] std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path);

[[nodiscard]] bool FileExists(const std::filesystem::path& path) noexcept;
[[nodiscard]] bool FolderExists(const std::filesystem::path& path) noexcept;

// Creates the folder and any missing parents; an existing folder is fine.
void CreateFolder(const std::filesystem::path& path);

// Renames `path` to a name beside it that no file has yet, "<name>.<tag>-<n>" with the first free n,
// and returns the new path. Nothing is ever overwritten: a damaged file stays for whoever looks at it.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view tag);

} // namespace Engine::Storage
