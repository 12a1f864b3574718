#pragma once

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// Plays the default clip of a legacy animation a while after the object is shown, once or again and
// again: a badge that shines every few seconds. Each enable starts over.
class TierAnimationHandler final : public Engine::Behaviour {
public:
    TierAnimationHandler() = default;
    TierAnimationHandler(const TierAnimationHandler&) = default;

    Engine::Ref<Engine::Animation> AnimationComponent;
    float AnimationSpeed = 1.0F;
    // Kept for the set-up; playback starts whenever the component is enabled.
    bool PlayOnStart = false;
    float StartDelayTime = 1.0F;
    float FirstStartTime = 0.0F;
    bool Loop = false;
    // Seconds between one play and the next rewind; a longer clip is cut off there.
    float LoopAfterTime = 5.0F;

    void InitAnimation();
    void StartAnimation();
    void StopAnimation();

    void OnEnable() override { StartAnimation(); }

private:
    [[nodiscard]] Engine::AnimationState* DefaultState() const;
    void RewindAndSample();
    Engine::Routine PlayOnce();
    Engine::Routine PlayLooping();
};
