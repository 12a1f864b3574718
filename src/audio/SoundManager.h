#pragma once

#include "audio/GenericAudioClip.h"
#include "audio/SoundManagerBehaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string_view>

namespace Engine {
class AudioClip;
class GameObject;
} // namespace Engine

namespace VeltApplication::Asset {
class AssetManager;
}

namespace Game::Presentation::Managers {

// Interface sounds and effects by name. The sound component plays them through a mixer group whose
// exposed volume is the on/off switch; sounds asked for while it is off are not played at all. Sounds
// start switched on.
class SoundManager final {
public:
    // Clips are looked up in the presentation context's asset manager.
    explicit SoundManager(VeltApplication::Asset::AssetManager& assets);

    // With a live component, whether its sounds are on (its mixer volume at 0 dB); false otherwise.
    [[nodiscard]] bool Enabled() const;
    void SetEnabled(bool value);
    void SetVideoRewardMute(bool value);
    void UpdateBehaviourActive();
    void RegisterBehaviour(Behaviour::SoundManagerBehaviour& behaviour);
    [[nodiscard]] Behaviour::SoundManagerBehaviour* ActiveBehaviour() const noexcept { return _activeBehaviour.Get(); }

    void PlayAudioClip(GenericAudioClip key);
    // Logs the warning "[Audio] Clip file not found: <name>" when the asset manager has no such clip.
    void PlayAudioClip(std::string_view fileName);
    void PlayAudioClip(const std::shared_ptr<Engine::AudioClip>& audioClip);

    // Plays on `target`'s own audio source (added when it has none), routed to the sound component's
    // mixer group, as its clip with the given looping.
    void PlayAudioClipSpatial(GenericAudioClip key, Engine::GameObject& target, bool loop);
    void PlayAudioClipSpatial(std::string_view fileName, Engine::GameObject& target, bool loop);
    // As above, but once over whatever the source plays, leaving its clip and looping alone.
    void PlayOneShotSpatial(GenericAudioClip key, Engine::GameObject& target);
    void PlayOneShotSpatial(std::string_view fileName, Engine::GameObject& target);

    // Throws std::runtime_error "Sound Manager Behaviour does not exist" without a live component.
    void AssertActiveBehaviourExists() const;

private:
    VeltApplication::Asset::AssetManager& _assets;
    Engine::Ref<Behaviour::SoundManagerBehaviour> _activeBehaviour;
    bool _enabled = true;
    bool _videoRewardMute = false;
};

} // namespace Game::Presentation::Managers
