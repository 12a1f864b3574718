#pragma once

#include "app/CorvaneBehavior.h"
#include "app/presentation/PresentationContext.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace Engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
} // namespace Engine

namespace Game::Behaviour {

// Plays the sounds the sound manager asks for, through MixerGroup, whose mixer's exposed volume
// parameter is the sounds' on/off switch: 0 dB on, -80 dB off.
class SoundManagerBehaviour final : public Corvane::Common::CorvaneBehavior<Presentation::PresentationContext> {
public:
    static constexpr float ActiveVolume = 0.0F;
    static constexpr float SilentVolume = -80.0F;

    // Scene set-up.
    std::shared_ptr<Engine::AudioMixerGroup> MixerGroup;
    std::string VolumePropertyName = "SoundVolume";

    void SetSoundsActive(bool value);
    // Whether the volume parameter is at least 0 dB; a parameter that cannot be read counts as 0 dB.
    [[nodiscard]] bool IsSoundActive() const;
    // Over whatever plays, once; or as the source's clip when nothing plays.
    void PlaySound(const std::shared_ptr<Engine::AudioClip>& clip);

    [[nodiscard]] Engine::AudioSource* AudioSource() const noexcept { return _audioSource.Get(); }

    void Start() override;

private:
    Engine::Ref<Engine::AudioSource> _audioSource;
};

} // namespace Game::Behaviour
