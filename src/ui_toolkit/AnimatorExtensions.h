#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Delegate.h"

#include <string>

namespace Utils {

class AnimatorExtensions final {
public:
    AnimatorExtensions() = delete;

    // Plays the state now and calls `onCompleted` once it has played to its end, or once the animator
    // has left it before that. Throws std::invalid_argument without a callback.
    static void PlayAnimationState(Engine::Animator& animator, const std::string& stateName,
        Engine::Delegate<void()> onCompleted);
};

} // namespace Utils
