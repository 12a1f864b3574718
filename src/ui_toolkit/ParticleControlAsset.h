/*
 * Holds a clip's on/off setting and hands it to a new behaviour, which ParticleControlMixer reads
 * each frame.
 */
#pragma once

#include "engine/anim/PlayableAsset.h"
#include "ui_toolkit/ParticleControlBehaviour.h"

#include <memory>

namespace Utils::PlayableExtensions {

// A clip of a particle-control track.
class ParticleControlAsset final : public Engine::PlayableAsset {
public:
    bool EnableParticleSystem = false;

    [[nodiscard]] std::unique_ptr<Engine::PlayableBehaviour> CreatePlayable() const override
    {
        auto behaviour = std::make_unique<ParticleControlBehaviour>();
        // Copied when the playable is made, so a later change to the asset does not reach it.
        behaviour->EnableParticleSystem = EnableParticleSystem;
        return behaviour;
    }
};

} // namespace Utils::PlayableExtensions
