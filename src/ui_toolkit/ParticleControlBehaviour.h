#pragma once

#include "engine/anim/Playable.h"

namespace Utils::PlayableExtensions {

// The behaviour of one clip of a particle-control track: whether the system plays while it covers
// the timeline.
class ParticleControlBehaviour final : public Engine::PlayableBehaviour {
public:
    bool EnableParticleSystem = false;
};

} // namespace Utils::PlayableExtensions
