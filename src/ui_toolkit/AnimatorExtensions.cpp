/*
 * Starts an animator state and leaves the watching to a dispatcher component added to the
 * animator's object.
 */
#include "ui_toolkit/AnimatorExtensions.h"

#include "engine/core/GameObject.h"
#include "ui_toolkit/AnimatorEventDispatcher.h"

#include <stdexcept>
#include <utility>

namespace Utils {

void AnimatorExtensions::PlayAnimationState(Engine::Animator& animator, const std::string& stateName,
    Engine::Delegate<void()> onCompleted)
{
    // Checked before anything is played, so a refused call leaves the animator as it was.
    if (!onCompleted) {
        throw std::invalid_argument("PlayAnimationState of \"" + stateName + "\" on \""
            + animator.GetGameObject().Path()
            + "\" needs a completion callback; use Animator::Play to play without one");
    }
    // Play comes before the dispatcher, which takes a current state with another name as the end
    // of the one it watches.
    animator.Play(stateName);
    animator.GetGameObject().AddComponent<AnimatorEventDispatcher>().Init(animator, stateName, std::move(onCompleted));
}

} // namespace Utils
