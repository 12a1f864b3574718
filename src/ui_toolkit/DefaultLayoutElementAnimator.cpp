/*
 * Shows and hides a list element through animator states, or by switching the object on and off
 * when there is no animator. Whether the visual can be reused is read from the tag of the current
 * state, so the handler keeps no progress of its own. CreateFadeController builds a controller
 * whose names and tags fit the default strings of this class; if one side changes, the other must
 * follow.
 */
#include "ui_toolkit/DefaultLayoutElementAnimator.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "logging/Log.h"

namespace Utils::LayoutAnimator {

using Corvane::Libraries::Logging::Log;

void DefaultLayoutElementAnimator::Awake()
{
    // An animator assigned beforehand is kept.
    if (!DefaultAnimator) {
        DefaultAnimator = GetGameObject().GetComponent<Engine::Animator>();
    }
}

void DefaultLayoutElementAnimator::OnEnable()
{
    // A reused visual may come back in the middle of a fade; it starts from its rest pose.
    if (Engine::Animator* animator = DefaultAnimator.Get()) {
        animator->Play(StateReset);
    }
}

void DefaultLayoutElementAnimator::OnAddedToLayoutGroup()
{
    if (Engine::Animator* animator = DefaultAnimator.Get()) {
        animator->Play(StateFadeIn);
    } else {
        GetGameObject().SetActive(true);
    }
}

void DefaultLayoutElementAnimator::OnRemovedFromLayoutGroup()
{
    if (Engine::Animator* animator = DefaultAnimator.Get()) {
        // Only starts the fade and leaves the object active, since the animation still has to be
        // seen. IsReusable turns true once the animator reaches a state tagged TagIdle.
        animator->Play(StateFadeOut);
    } else {
        GetGameObject().SetActive(false);
    }
}

bool DefaultLayoutElementAnimator::IsAnimating()
{
    const Engine::Animator* animator = DefaultAnimator.Get();
    // An animator that is switched off does not advance, so it counts as not animating; otherwise
    // an element stopped in mid-fade would never become reusable.
    return animator != nullptr && animator->IsActiveAndEnabled()
        && !animator->GetCurrentAnimatorStateInfo(0).IsTag(TagIdle);
}

bool DefaultLayoutElementAnimator::IsReusable()
{
    // Without an animator there is nothing to wait for: the element shows and hides at once, so a visual
    // scrolled out of view can go back to the pool straight away.
    return !DefaultAnimator || !IsAnimating();
}

void DefaultLayoutElementAnimator::PlayCustom(std::string_view animName)
{
    // The state played here should lead back to one tagged TagIdle, or the element goes on
    // counting as animating.
    if (Engine::Animator* animator = DefaultAnimator.Get()) {
        animator->Play(animName);
        return;
    }
    Log::Error("Can not play custom animation '" + std::string(animName) + "'. Object has no animator component: '"
        + GetGameObject().Name() + "'");
}

std::shared_ptr<Engine::AnimatorController> DefaultLayoutElementAnimator::CreateFadeController(float seconds)
{
    using Engine::AnimatedProperty;
    using Engine::AnimationCurve;
    // The length in seconds of the clips that stand still.
    constexpr float Hold = 0.1F;
    // The vertical scale at the faint end of both fades, so the element shrinks to 60 percent of
    // its height and not to nothing.
    constexpr float Folded = 0.6F;
    // Builds a clip that holds one alpha at full height. The scale is set as well, so that Reset
    // also undoes the folding left by an interrupted fade.
    const auto pose = [](std::string name, float alpha, float length) {
        auto clip = std::make_shared<Engine::AnimationClip>(std::move(name));
        clip->SetCurve("", AnimatedProperty::CanvasGroupAlpha, AnimationCurve::Constant(0.0F, length, alpha));
        clip->SetCurve("", AnimatedProperty::LocalScaleY, AnimationCurve::Constant(0.0F, length, 1.0F));
        return clip;
    };
    // At time 0 the element is unseen at 0.6 of its height; at `seconds` it is opaque and full
    // size.
    auto fadeIn = std::make_shared<Engine::AnimationClip>("FadeIn");
    fadeIn->SetCurve("", AnimatedProperty::CanvasGroupAlpha, AnimationCurve::EaseInOut(0.0F, 0.0F, seconds, 1.0F));
    fadeIn->SetCurve("", AnimatedProperty::LocalScaleY, AnimationCurve::EaseInOut(0.0F, Folded, seconds, 1.0F));
    auto fadeOut = std::make_shared<Engine::AnimationClip>("FadeOut");
    fadeOut->SetCurve("", AnimatedProperty::CanvasGroupAlpha, AnimationCurve::EaseInOut(0.0F, 1.0F, seconds, 0.0F));
    // Ends at 0.6, while FadedOut holds 1.0; the jump does not show because alpha is 0 by then.
    fadeOut->SetCurve("", AnimatedProperty::LocalScaleY, AnimationCurve::EaseInOut(0.0F, 1.0F, seconds, Folded));

    auto controller = std::make_shared<Engine::AnimatorController>("LayoutElementFades");
    // The last argument is the tag that IsAnimating compares with TagIdle. The two fades get none,
    // so they count as animating, while Reset has it and does not.
    controller->AddState("Idle", pose("Idle", 1.0F, Hold), "Idle");
    controller->AddState("FadedOut", pose("FadedOut", 0.0F, Hold), "Idle");
    controller->AddState("Reset", pose("Reset", 1.0F, Hold), "Idle");
    controller->AddState("FadeIn", fadeIn);
    controller->AddState("FadeOut", fadeOut);
    // These transitions have no conditions and leave when the clip has played once: Reset after
    // 0.1 seconds, the fades after `seconds`.
    controller->AddTransition("Reset", "Idle", {}, true, 1.0F);
    controller->AddTransition("FadeIn", "Idle", {}, true, 1.0F);
    // Without this step the animator would stay in the untagged FadeOut state and the element
    // would never be reusable again.
    controller->AddTransition("FadeOut", "FadedOut", {}, true, 1.0F);
    return controller;
}

} // namespace Utils::LayoutAnimator
