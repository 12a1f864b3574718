#pragma once

#include "engine/core/Debug.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {

// One text asset found under a folder: its path relative to the resource root, without extension
// ("Configs/Environment"), and its content.
struct TextAsset {
    std::string Path;
    std::string Text;
};

// The resource store over "<assets>/Resources". Assets are named by their path below that folder,
// without extension, as engines name them: "Configs/Environment" finds Configs/Environment.json or
// Configs/Environment.txt. A path that names nothing gives nothing (an empty optional, a null pointer,
// an empty list): nothing here throws for a missing asset. Paths are relative and may not climb out of
// the root ("..", absolute paths), so no outside text can make the store read other files.
//
// Beyond text and data assets, any asset type can be served: a subsystem registers a loader for its type
// with the file extensions it reads (sprites from ".png", clips from ".wav", ...). Loaded assets are
// cached per type and file and shared; UnloadUnusedAssets drops those nobody holds any more.
// The store is used from the main thread.
class ResourceStore final {
public:
    template <typename T>
    using Loader = std::function<std::shared_ptr<T>(const std::filesystem::path& file)>;

    // Extensions of text assets, in the order they are looked for.
    static const std::vector<std::string>& TextExtensions();

    // Where an assets folder (the one holding "Resources") is looked for, in order. A non-empty
    // `fromEnvironment` (ZAREZORA_ASSETS_DIR) is the only place: a folder named on purpose must not be
    // swapped silently for another. Otherwise the installed layout beside the program's folder
    // ("<program folder>/../share/zarezora"), then the build's layout ("<program folder>/assets").
    [[nodiscard]] static std::vector<std::filesystem::path> AssetsFolderCandidates(std::string_view fromEnvironment,
        const std::filesystem::path& programFolder);
    // The first candidate holding a "Resources" folder; the first candidate when none does.
    [[nodiscard]] static std::filesystem::path FindAssetsFolder(std::string_view fromEnvironment,
        const std::filesystem::path& programFolder);
    // FindAssetsFolder and AssetsFolderCandidates for this process: ZAREZORA_ASSETS_DIR and the folder of
    // the running program.
    [[nodiscard]] static std::filesystem::path DefaultAssetsFolder();
    [[nodiscard]] static std::vector<std::filesystem::path> DefaultAssetsFolderCandidates();

    // A store over DefaultAssetsFolder()/Resources.
    ResourceStore();
    explicit ResourceStore(std::filesystem::path resourcesRoot);
    ResourceStore(const ResourceStore&) = delete;
    ResourceStore& operator=(const ResourceStore&) = delete;

    [[nodiscard]] const std::filesystem::path& Root() const noexcept { return _root; }

    // The file for `path` with the first of `extensions` that exists; nothing when none does.
    [[nodiscard]] std::optional<std::filesystem::path> FindFile(std::string_view path,
        const std::vector<std::string>& extensions) const;

    // Text assets.
    [[nodiscard]] std::optional<std::string> LoadText(std::string_view path) const;
    // Every text asset below `folder` (subfolders included), ordered by path; "" is the whole root.
    [[nodiscard]] std::vector<TextAsset> LoadAllText(std::string_view folder) const;

    // A data asset: the text asset read as JSON into T through its from_json. Text that is no valid JSON
    // for T is logged as an error naming the asset and gives nothing.
    template <typename T>
    [[nodiscard]] std::optional<T> LoadData(std::string_view path) const
    {
        const std::optional<std::string> text = LoadText(path);
        if (!text) {
            return std::nullopt;
        }
        try {
            return nlohmann::json::parse(*text).get<T>();
        } catch (const std::exception& error) {
            Debug::LogError("data asset " + std::string(path) + " could not be read: " + error.what());
            return std::nullopt;
        }
    }

    // Typed assets through registered loaders. Registering again replaces the loader (the cache stays).
    template <typename T>
    void RegisterLoader(std::vector<std::string> extensions, Loader<T> loader)
    {
        _loaders[std::type_index(typeid(T))] = LoaderEntry{std::move(extensions),
            [load = std::move(loader)](
                const std::filesystem::path& file) -> std::shared_ptr<void> { return load(file); }};
    }

    template <typename T>
    [[nodiscard]] bool HasLoader() const
    {
        return _loaders.contains(std::type_index(typeid(T)));
    }

    // The asset of type T at `path`, loaded once and shared; null when there is no such asset or its
    // loader gave nothing. Asking for a type without a loader is a programming error (std::logic_error).
    template <typename T>
    [[nodiscard]] std::shared_ptr<T> Load(std::string_view path)
    {
        return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), path));
    }

    // Every asset of type T below `folder` (subfolders included), ordered by path.
    template <typename T>
    [[nodiscard]] std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder)
    {
        std::vector<std::shared_ptr<T>> assets;
        for (auto& asset : LoadAllErased(std::type_index(typeid(T)), folder)) {
            assets.push_back(std::static_pointer_cast<T>(std::move(asset)));
        }
        return assets;
    }

    // Forgets the cached assets that nobody else holds; returns how many were dropped.
    std::size_t UnloadUnusedAssets();
    [[nodiscard]] std::size_t CachedAssetCount() const noexcept { return _cache.size(); }

private:
    struct LoaderEntry {
        std::vector<std::string> extensions;
        std::function<std::shared_ptr<void>(const std::filesystem::path&)> load;
    };

    [[nodiscard]] std::optional<std::filesystem::path> SafeRelative(std::string_view path) const;
    [[nodiscard]] std::vector<std::filesystem::path> FilesBelow(std::string_view folder,
        const std::vector<std::string>& extensions) const;
    const LoaderEntry& LoaderFor(std::type_index type) const;
    std::shared_ptr<void> LoadFile(std::type_index type, const LoaderEntry& loader, const std::filesystem::path& file);
    std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path);
    std::vector<std::shared_ptr<void>> LoadAllErased(std::type_index type, std::string_view folder);

    std::filesystem::path _root;
    std::map<std::type_index, LoaderEntry> _loaders;
    std::map<std::pair<std::type_index, std::filesystem::path>, std::shared_ptr<void>> _cache;
};

} // namespace Engine
