#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>

namespace Utils::LayoutAnimator {

// The animator side of a list element, for element types that drive their own animator instead of
// taking the default handler: an element animates while its animator is in a state not tagged idle.
class ElementAnimationHandler {
public:
    virtual ~ElementAnimationHandler() = default;

    Engine::Ref<Engine::Animator> DefaultAnimator;
    std::string TagIdle = "Idle";

    // The animator is active and enabled and its current state is not tagged TagIdle.
    [[nodiscard]] virtual bool IsAnimating() const;
    // Without an animator no tag matches.
    [[nodiscard]] bool CompareCurrentTag(std::string_view tag) const;
    // Plays the named state of the animator; without one, nothing.
    void Play(std::string_view name);

protected:
    ElementAnimationHandler() = default;
    ElementAnimationHandler(const ElementAnimationHandler&) = default;
    ElementAnimationHandler& operator=(const ElementAnimationHandler&) = default;
};

} // namespace Utils::LayoutAnimator
