#pragma once

#include "engine/storage/FileOperations.h"

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>

namespace Engine::Storage {

// Replaces the whole content of `target` so that a crash at any moment leaves either the old file or
// the new one, complete: the data goes to a temporary file in the same folder, is synced to disk,
// renamed over the target, and the folder is synced so the rename itself survives a power cut.
// The folder must exist. On any failure the temporary file is removed, the old file is left as it was,
// and StorageError names the target and the reason. Only a failure to sync the folder comes after the
// rename: it is reported too, though the new content is then already in place. Temporary files of the
// same target that a killed writer left behind are removed first.
void WriteFileAtomically(const std::filesystem::path& target, std::span<const std::byte> data,
    IFileOperations& operations = DefaultFileOperations());

void WriteTextAtomically(const std::filesystem::path& target, std::string_view text,
    IFileOperations& operations = DefaultFileOperations());

// Removes the temporary files "<target>.tmp-<pid>-..." that writes of `target` left when their process
// was killed: those of processes that are gone, and this process's own that no write of it is using.
// Returns how many went; what cannot be listed or removed is left for the next time.
std::size_t RemoveStaleTemporaryFiles(const std::filesystem::path& target,
    IFileOperations& operations = DefaultFileOperations()) noexcept;

} // namespace Engine::Storage
