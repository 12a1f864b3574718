/*
 * Combines two independent switches, enabled and video mute, into the active state of one attached
 * component. Each setter stores its flag before applying both, so changes made while no component
 * is attached take effect on registration.
 */
#include "audio/MusicManager.h"

#include "audio/MusicManagerBehaviour.h"

#include <stdexcept>

namespace Game::Presentation::Managers {

bool MusicManager::Enabled() const
{
    // Reports the component's real state, not the stored flag: after SetEnabled(true) with nothing
    // attached, this is still false.
    const Behaviour::MusicManagerBehaviour* behaviour = _activeBehaviour.Get();
    return behaviour != nullptr && behaviour->IsActiveAndEnabled();
}

void MusicManager::SetEnabled(bool value)
{
    _enabled = value;
    UpdateBehaviourActive();
}

void MusicManager::SetVideoRewardMute(bool value)
{
    _videoRewardMute = value;
    UpdateBehaviourActive();
}

void MusicManager::UpdateBehaviourActive()
{
    if (Behaviour::MusicManagerBehaviour* behaviour = _activeBehaviour.Get()) {
        // With music enabled, muting gives true && !true, so off; unmuting restores it without
        // touching _enabled.
        behaviour->SetActive(_enabled && !_videoRewardMute);
    }
}

void MusicManager::RegisterBehaviour(Behaviour::MusicManagerBehaviour& behaviour)
{
    // A later registration replaces the earlier component, which then no longer follows the
    // switches.
    _activeBehaviour = &behaviour;
    UpdateBehaviourActive();
}

void MusicManager::AssertActiveBehaviourExists() const
{
    if (!_activeBehaviour) {
        throw std::runtime_error("Music Manager Behaviour does not exist");
    }
}

void MusicManager::PlayMusic(std::string_view /*clipName*/) { AssertActiveBehaviourExists(); }

} // namespace Game::Presentation::Managers
