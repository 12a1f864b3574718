/*
 * Works out the data folder on each call, from the override, the environment or SDL, in that
 * order, and makes sure it exists. Nothing but the override is remembered, so a change to it shows
 * at the next call.
 */
#include "engine/storage/Storage.h"

#include "engine/storage/StorageError.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>

namespace Engine::Storage {
namespace {

struct DataPathState {
    std::mutex mutex;
    std::filesystem::path overridePath;
};

DataPathState& State()
{
    // Created on first use, so the mutex is ready even for calls made while other statics are
    // being initialised.
    static DataPathState state;
    return state;
}

std::filesystem::path PlatformPreferencePath()
{
    // SDL allocates the string, so SDL_free must release it, also when the path construction
    // throws.
    const std::unique_ptr<char, decltype(&SDL_free)> prefPath(SDL_GetPrefPath("Zarezora", "Zarezora"), SDL_free);
    if (!prefPath) {
        throw StorageError(std::string("could not find the per-user data folder: ") + SDL_GetError());
    }
    return std::filesystem::path(prefPath.get());
}

} // namespace

std::filesystem::path PersistentDataPath()
{
    std::filesystem::path path;
    {
        // The lock covers just the copy; the slower folder work below runs without it.
        DataPathState& state = State();
        const std::lock_guard lock(state.mutex);
        path = state.overridePath;
    }
    if (path.empty()) {
        // A variable set to nothing counts as not set.
        const char* fromEnvironment = std::getenv("ZAREZORA_DATA_DIR");
        path = (fromEnvironment != nullptr && *fromEnvironment != '\0') ? std::filesystem::path(fromEnvironment)
                                                                        : PlatformPreferencePath();
    }
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        throw StorageError("could not create the data folder " + path.string() + ": " + error.message());
    }
    if (!std::filesystem::is_directory(path, error)) {
        throw StorageError("the data folder " + path.string() + " is not a folder");
    }
    return path;
}

void SetPersistentDataPath(const std::filesystem::path& path)
{
    DataPathState& state = State();
    const std::lock_guard lock(state.mutex);
    state.overridePath = path;
}

} // namespace Engine::Storage
