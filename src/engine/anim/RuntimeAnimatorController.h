#pragma once

#include <memory>
#include <vector>

namespace Engine {

class AnimationClip;
class AnimatorController;

// What an animator runs: a state machine, possibly with some of its clips replaced.
class RuntimeAnimatorController {
public:
    virtual ~RuntimeAnimatorController() = default;

    // The state machine underneath.
    [[nodiscard]] virtual const AnimatorController& StateMachine() const = 0;
    // The clip to play where the state machine names `original`.
    [[nodiscard]] virtual std::shared_ptr<AnimationClip> ResolveClip(
        const std::shared_ptr<AnimationClip>& original) const = 0;
    // The state machine's own clips, each once, in the order of its states.
    [[nodiscard]] std::vector<std::shared_ptr<AnimationClip>> AnimationClips() const;

protected:
    RuntimeAnimatorController() = default;
};

} // namespace Engine
