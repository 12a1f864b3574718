#include "ui_toolkit/AnimatorEventDispatcher.h"

#include "engine/core/World.h"

#include <utility>

namespace Utils {

void AnimatorEventDispatcher::Init(Engine::Animator& animator, std::string stateName,
    Engine::Delegate<void()> onCompleted)
{
    Animator = animator;
    StateName = std::move(stateName);
    OnCompleted = std::move(onCompleted);
}

void AnimatorEventDispatcher::Update()
{
    if (_fired) {
        return;
    }
    // A destroyed animator plays nothing any more: the state is over.
    if (const Engine::Animator* animator = Animator.Get()) {
        const Engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        if (state.IsName(StateName) && state.normalizedTime < 1.0F) {
            return;
        }
    }
    // Removal is deferred to the end of the frame; the flag keeps a second call out until then.
    _fired = true;
    GetWorld().Destroy(*this);
    if (OnCompleted) {
        OnCompleted();
    }
}

} // namespace Utils
