#pragma once

#include "audio/ResourceRequest.h"
#include "engine/resources/ResourceStore.h"
#include "logging/Log.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AudioClip;
class Sprite;
class SpriteAtlas;
} // namespace Engine

namespace VeltApplication::Asset {

// The presentation's access to the assets that ship with the game: sprites of the main atlas, the sound
// clips of the clip folder, and object templates by path. The atlas and every clip are loaded once, when
// the manager is made, and kept for its life.
//
// The store must serve SpriteAtlas and AudioClip assets (RegisterRenderLoaders, RegisterAudioClipLoader).
class AssetManager final {
public:
    static constexpr std::string_view TemplatesDir = "DynamicPrefabs/";
    static constexpr std::string_view AudioClipsDir = "AudioClips";
    static constexpr std::string_view MainSpriteAtlas = "SpriteAtlases/MainSpriteAtlas";

    // Loads the atlas (absent when the resource is missing) and every clip under AudioClipsDir, in the
    // store's order.
    explicit AssetManager(Engine::ResourceStore& resources);

    // The atlas sprite named `spriteId`; otherwise logs "Sprite not found. Id=<spriteId>" and gives the one
    // named `spriteMissingId`, which may itself be absent.
    [[nodiscard]] std::shared_ptr<Engine::Sprite> GetSprite(std::string_view spriteId,
        std::string_view spriteMissingId) const;
    // The atlas sprite named `spriteId`; an empty id gives nothing without asking the atlas.
    [[nodiscard]] std::shared_ptr<Engine::Sprite> FindSprite(std::string_view spriteId) const;
    // The first clip with exactly this name (case counts), or nothing. Does not log.
    [[nodiscard]] std::shared_ptr<Engine::AudioClip> GetAudioClip(std::string_view audioId) const;

    // The same as LoadAsset, from this manager's store.
    template <typename T>
    [[nodiscard]] std::shared_ptr<T> LoadTemplate(std::string_view path) const
    {
        return LoadAsset<T>(_resources, path);
    }

    // The T at TemplatesDir + `path`; otherwise logs "Couldn't load object: <path>" and gives nothing.
    template <typename T>
    [[nodiscard]] static std::shared_ptr<T> LoadAsset(Engine::ResourceStore& resources, std::string_view path)
    {
        std::shared_ptr<T> asset;
        if (resources.HasLoader<T>()) {
            asset = resources.Load<T>(std::string(TemplatesDir) + std::string(path));
        }
        if (!asset) {
            Corvane::Libraries::Logging::Log::Debug("Couldn't load object: " + std::string(path));
        }
        return asset;
    }

    // Starts loading the T at `path` itself (no TemplatesDir in front). When the store can give no request
    // (it serves no asset of type T), logs "Couldn't load object: <path>" and gives nothing.
    template <typename T>
    [[nodiscard]] static std::shared_ptr<ResourceRequest<T>> LoadAssetAsync(Engine::ResourceStore& resources,
        std::string_view path)
    {
        if (!resources.HasLoader<T>()) {
            Corvane::Libraries::Logging::Log::Debug("Couldn't load object: " + std::string(path));
            return nullptr;
        }
        return std::make_shared<ResourceRequest<T>>(resources.Load<T>(path));
    }

    // Lets the store drop the assets nobody holds any more. (There is no managed heap to collect.)
    void UnloadUnusedAssets();

    [[nodiscard]] const std::shared_ptr<Engine::SpriteAtlas>& MainAtlas() const noexcept { return _mainAtlas; }
    [[nodiscard]] const std::vector<std::shared_ptr<Engine::AudioClip>>& AudioClips() const noexcept
    {
        return _audioClips;
    }

private:
    Engine::ResourceStore& _resources;
    std::shared_ptr<Engine::SpriteAtlas> _mainAtlas;
    std::vector<std::shared_ptr<Engine::AudioClip>> _audioClips;
    // Sprites by shop article number, for a shop that shows articles; no screen uses one yet, so it stays
    // empty.
    std::map<std::int32_t, std::shared_ptr<Engine::Sprite>> _articleSprites;
};

} // namespace VeltApplication::Asset
