#pragma once

#include "audio/MusicManagerBehaviour.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace Game::Presentation::Managers {

// The music switch. The playing is done by the music component, which attaches itself before its first
// frame; the component is on exactly when music is enabled and no rewarded video mutes it. Music starts
// switched off.
class MusicManager final {
public:
    MusicManager() = default;

    // True when a live component is attached and it is active and enabled.
    [[nodiscard]] bool Enabled() const;
    void SetEnabled(bool value);
    void SetVideoRewardMute(bool value);
    // Switches the attached component's object on or off to match the switches.
    void UpdateBehaviourActive();
    void RegisterBehaviour(Behaviour::MusicManagerBehaviour& behaviour);
    [[nodiscard]] Behaviour::MusicManagerBehaviour* ActiveBehaviour() const noexcept { return _activeBehaviour.Get(); }
    // Throws std::runtime_error "Music Manager Behaviour does not exist" without a live component.
    void AssertActiveBehaviourExists() const;
    // Only checks that a component is attached: the music plays its own playlist, and no caller picks a
    // clip of its own.
    void PlayMusic(std::string_view clipName);

private:
    Engine::Ref<Behaviour::MusicManagerBehaviour> _activeBehaviour;
    bool _enabled = false;
    bool _videoRewardMute = false;
};

} // namespace Game::Presentation::Managers
