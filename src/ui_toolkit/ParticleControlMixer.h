#pragma once

#include "engine/anim/Playable.h"

namespace Utils::PlayableExtensions {

// Switches the track's particle system on and off each timeline frame: on or off as the first clip
// weighing at least one half says, and as LeaveActive says between clips.
class ParticleControlMixer final : public Engine::PlayableBehaviour {
public:
    bool LeaveActive = false;

    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& info, Engine::Object* playerData) override;
};

} // namespace Utils::PlayableExtensions
