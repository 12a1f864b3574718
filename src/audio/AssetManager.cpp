/*
 * Loads the main atlas and the audio clips once, then answers lookups by name from those held
 * copies. A missing asset yields a null pointer rather than an exception from the lookups here, so
 * callers must check the result.
 */
#include "audio/AssetManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

namespace VeltApplication::Asset {

using Corvane::Libraries::Logging::Log;

AssetManager::AssetManager(Engine::ResourceStore& resources) : _resources(resources)
{
    _mainAtlas = _resources.Load<Engine::SpriteAtlas>(MainSpriteAtlas);
    _audioClips = _resources.LoadAll<Engine::AudioClip>(AudioClipsDir);
}

std::shared_ptr<Engine::Sprite> AssetManager::GetSprite(std::string_view spriteId,
    std::string_view spriteMissingId) const
{
    // A missing atlas takes the same path as an unknown id: the id is logged, and the fallback is
    // then null as well.
    if (auto sprite = _mainAtlas ? _mainAtlas->GetSprite(spriteId) : nullptr) {
        return sprite;
    }
    Log::Debug("Sprite not found. Id=" + std::string(spriteId));
    return _mainAtlas ? _mainAtlas->GetSprite(spriteMissingId) : nullptr;
}

std::shared_ptr<Engine::Sprite> AssetManager::FindSprite(std::string_view spriteId) const
{
    // Unlike GetSprite, a miss here is silent and has no fallback.
    if (spriteId.empty() || !_mainAtlas) {
        return nullptr;
    }
    return _mainAtlas->GetSprite(spriteId);
}

std::shared_ptr<Engine::AudioClip> AssetManager::GetAudioClip(std::string_view audioId) const
{
    // Linear scan in load order, so with two clips of the same name the earlier one wins.
    for (const auto& clip : _audioClips) {
        if (clip && clip->Name() == audioId) {
            return clip;
        }
    }
    return nullptr;
}

void AssetManager::UnloadUnusedAssets() { _resources.UnloadUnusedAssets(); }

} // namespace VeltApplication::Asset
