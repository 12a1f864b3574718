/*
 * Decides whether a requested sound is played, and passes it to the registered sound component or
 * to an audio source on a target object. Two stored switches, the enabled flag and the video
 * reward mute, are combined and pushed to the component; the play methods then read the state back
 * from the component, not from the switches. Overloads taking a key resolve it to a file name and
 * go on through the overloads taking a name. Until a component registers, Enabled is false and
 * nothing is played.
 */
#include "audio/SoundManager.h"

#include "audio/AssetManager.h"
#include "audio/SoundManagerBehaviour.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "logging/Log.h"

#include <stdexcept>
#include <string>

namespace Game::Presentation::Managers {

using Corvane::Libraries::Logging::Log;

namespace {

Engine::AudioSource& SourceOf(Engine::GameObject& target)
{
    if (Engine::AudioSource* source = target.GetComponent<Engine::AudioSource>()) {
        return *source;
    }
    return target.AddComponent<Engine::AudioSource>();
}

} // namespace

SoundManager::SoundManager(VeltApplication::Asset::AssetManager& assets) : _assets(assets) {}

bool SoundManager::Enabled() const
{
    const Behaviour::SoundManagerBehaviour* behaviour = _activeBehaviour.Get();
    return behaviour != nullptr && behaviour->IsSoundActive();
}

void SoundManager::SetEnabled(bool value)
{
    _enabled = value;
    UpdateBehaviourActive();
}

void SoundManager::SetVideoRewardMute(bool value)
{
    _videoRewardMute = value;
    UpdateBehaviourActive();
}

void SoundManager::UpdateBehaviourActive()
{
    if (Behaviour::SoundManagerBehaviour* behaviour = _activeBehaviour.Get()) {
        // The mute overrides the enabled flag without changing it: with enabled true and mute true
        // this sends false, and lifting the mute brings back whatever was last set.
        behaviour->SetSoundsActive(_enabled && !_videoRewardMute);
    }
}

void SoundManager::RegisterBehaviour(Behaviour::SoundManagerBehaviour& behaviour)
{
    _activeBehaviour = &behaviour;
    // Switches set before there was a component were only stored, so the new one gets their
    // combined value here.
    UpdateBehaviourActive();
}

void SoundManager::PlayAudioClip(GenericAudioClip key)
{
    if (const auto name = GenericAudioClipFileNames::GetFileName(key)) {
        PlayAudioClip(*name);
    }
}

void SoundManager::PlayAudioClip(std::string_view fileName)
{
    // The lookup comes before the Enabled check, so a missing clip is logged even while sounds are
    // off.
    const auto clip = _assets.GetAudioClip(fileName);
    if (!clip) {
        Log::Warning("Clip file not found: " + std::string(fileName), "Audio");
        return;
    }
    PlayAudioClip(clip);
}

void SoundManager::PlayAudioClip(const std::shared_ptr<Engine::AudioClip>& audioClip)
{
    if (!Enabled()) {
        return;
    }
    AssertActiveBehaviourExists();
    _activeBehaviour->PlaySound(audioClip);
}

void SoundManager::PlayAudioClipSpatial(GenericAudioClip key, Engine::GameObject& target, bool loop)
{
    if (const auto name = GenericAudioClipFileNames::GetFileName(key)) {
        PlayAudioClipSpatial(*name, target, loop);
    }
}

void SoundManager::PlayAudioClipSpatial(std::string_view fileName, Engine::GameObject& target, bool loop)
{
    // Enabled is true only with a live component, which the use of _activeBehaviour below relies
    // on. Returning first also avoids adding a source to the target while sounds are off.
    if (!Enabled()) {
        return;
    }
    Engine::AudioSource& source = SourceOf(target);
    source.SetOutputAudioMixerGroup(_activeBehaviour->MixerGroup);
    source.SetClip(_assets.GetAudioClip(fileName));
    source.SetLoop(loop);
    source.Play();
}

void SoundManager::PlayOneShotSpatial(GenericAudioClip key, Engine::GameObject& target)
{
    if (const auto name = GenericAudioClipFileNames::GetFileName(key)) {
        PlayOneShotSpatial(*name, target);
    }
}

void SoundManager::PlayOneShotSpatial(std::string_view fileName, Engine::GameObject& target)
{
    if (!Enabled()) {
        return;
    }
    Engine::AudioSource& source = SourceOf(target);
    source.SetOutputAudioMixerGroup(_activeBehaviour->MixerGroup);
    if (auto clip = _assets.GetAudioClip(fileName)) {
        source.PlayOneShot(std::move(clip), 1.0F);
    }
}

void SoundManager::AssertActiveBehaviourExists() const
{
    if (!_activeBehaviour) {
        throw std::runtime_error("Sound Manager Behaviour does not exist");
    }
}

} // namespace Game::Presentation::Managers
