/*
 * At start this finds or adds an audio source on its own object, routes it and registers with the
 * sound manager. Until then PlaySound has no source and drops what it is given. Switching sounds
 * off only changes the mixer's volume parameter and stops no clip.
 */
#include "audio/SoundManagerBehaviour.h"

#include "audio/SoundManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace Game::Behaviour {

void SoundManagerBehaviour::Start()
{
    Engine::AudioSource* source = GetGameObject().GetComponent<Engine::AudioSource>();
    if (source == nullptr) {
        source = &GetGameObject().AddComponent<Engine::AudioSource>();
    }
    // Sounds must go through the switched group; a source the set-up left unrouted is routed here.
    if (!source->OutputAudioMixerGroup()) {
        source->SetOutputAudioMixerGroup(MixerGroup);
    }
    // Kept before registering, so a sound asked for from then on finds its source.
    _audioSource = source;
    Context().SoundManager().RegisterBehaviour(*this);
}

void SoundManagerBehaviour::SetSoundsActive(bool value)
{
    if (MixerGroup) {
        MixerGroup->GetAudioMixer().SetFloat(VolumePropertyName, value ? ActiveVolume : SilentVolume);
    }
}

bool SoundManagerBehaviour::IsSoundActive() const
{
    float volume = ActiveVolume;
    // With no group the preset 0 dB stands; after a failed read it is set again, whatever the call
    // left in volume.
    if (MixerGroup && !MixerGroup->GetAudioMixer().GetFloat(VolumePropertyName, volume)) {
        volume = ActiveVolume;
    }
    return volume >= ActiveVolume;
}

void SoundManagerBehaviour::PlaySound(const std::shared_ptr<Engine::AudioClip>& clip)
{
    Engine::AudioSource* source = _audioSource.Get();
    if (source == nullptr || !clip) {
        return;
    }
    // A busy source keeps its clip and gets the new sound on top.
    if (source->IsPlaying()) {
        source->PlayOneShot(clip);
        return;
    }
    source->SetClip(clip);
    source->Play();
}

} // namespace Game::Behaviour
