#pragma once

#include "engine/anim/TrackAsset.h"
#include "ui_toolkit/ParticleControlMixer.h"

#include <memory>
#include <string>

namespace Utils::PlayableExtensions {

// A timeline track bound to a particle system, whose clips say when it plays.
class ParticleControlTrack final : public Engine::TrackAsset {
public:
    using TrackAsset::TrackAsset;

    // What the system does where no clip covers the timeline, and after the end.
    bool LeaveActiveAfterPlayback = false;

    [[nodiscard]] std::unique_ptr<Engine::PlayableBehaviour> CreateTrackMixer() const override
    {
        auto mixer = std::make_unique<ParticleControlMixer>();
        mixer->LeaveActive = LeaveActiveAfterPlayback;
        return mixer;
    }
};

} // namespace Utils::PlayableExtensions
