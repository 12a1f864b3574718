#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui_toolkit/ILayoutElementHandler.h"

#include <memory>
#include <string>
#include <string_view>

namespace Utils::LayoutAnimator {

// The handler a list element gets when it brings none: it plays the animator's fade states, or, on an
// element without an animator, simply shows and hides the element.
//
// The animator is expected to have the states StateFadeIn, StateFadeOut and StateReset and an idle
// state tagged TagIdle that the fade states return to; while it is in any other state the element
// counts as animating and its visual is not reused. Without an animator it is always reusable.
class DefaultLayoutElementAnimator : public Engine::Behaviour, public ILayoutElementHandler {
public:
    DefaultLayoutElementAnimator() = default;
    DefaultLayoutElementAnimator(const DefaultLayoutElementAnimator&) = default;

    // When none is assigned, the animator on the same object.
    Engine::Ref<Engine::Animator> DefaultAnimator;
    std::string TagIdle = "Idle";
    std::string StateFadeIn = "FadeIn";
    std::string StateFadeOut = "FadeOut";
    std::string StateReset = "Reset";

    void OnAddedToLayoutGroup() override;
    void OnRemovedFromLayoutGroup() override;
    [[nodiscard]] bool IsReusable() override;
    [[nodiscard]] bool IsAnimating() override;
    void PlayCustom(std::string_view animName);

    // A controller with the states this handler plays, fading the element's canvas group (and
    // unfolding it a little) over `seconds`: "Idle" and "FadedOut", both tagged "Idle", "Reset",
    // "FadeIn" (ends in "Idle") and "FadeOut" (ends in "FadedOut", so a faded element stays unseen
    // until it is hidden). The element needs a canvas group on its own object.
    [[nodiscard]] static std::shared_ptr<Engine::AnimatorController> CreateFadeController(float seconds = 0.25F);

    void Awake() override;
    void OnEnable() override;
};

} // namespace Utils::LayoutAnimator
