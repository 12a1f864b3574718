#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

#include <string>

namespace Utils {

// Added to an animator's object for one played state: once the state has played to its end, or the
// animator has left it, it calls back and removes itself.
class AnimatorEventDispatcher final : public Engine::Behaviour {
public:
    AnimatorEventDispatcher() = default;
    AnimatorEventDispatcher(const AnimatorEventDispatcher&) = default;

    Engine::Ref<Engine::Animator> Animator;
    std::string StateName;
    Engine::Delegate<void()> OnCompleted;

    void Init(Engine::Animator& animator, std::string stateName, Engine::Delegate<void()> onCompleted);

    void Update() override;

private:
    bool _fired = false;
};

} // namespace Utils
