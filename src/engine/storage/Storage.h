#pragma once

#include <filesystem>

namespace Engine::Storage {

// The per-user folder everything the game writes lives in. The first call settles it: the folder set by
// SetPersistentDataPath (the command line's --data-dir), else the environment variable
// ZAREZORA_DATA_DIR, else the platform's per-user preference folder. The folder is created when missing.
// Throws StorageError when no folder can be found or created.
[[nodiscard]] std::filesystem::path PersistentDataPath();

// Points the data folder somewhere else from now on; an empty path goes back to the default lookup.
void SetPersistentDataPath(const std::filesystem::path& path);

} // namespace Engine::Storage
