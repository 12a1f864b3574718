/*
 * Reports whether an element's animator is busy, judged by the tag of its current state on layer
 * 0.
 */
#include "ui_toolkit/ElementAnimationHandler.h"

namespace Utils::LayoutAnimator {

bool ElementAnimationHandler::IsAnimating() const
{
    const Engine::Animator* animator = DefaultAnimator.Get();
    // The null test cannot be left to CompareCurrentTag: it returns false without an animator, and
    // the negation would then report a missing animator as animating.
    return animator != nullptr && animator->IsActiveAndEnabled() && !CompareCurrentTag(TagIdle);
}

bool ElementAnimationHandler::CompareCurrentTag(std::string_view tag) const
{
    const Engine::Animator* animator = DefaultAnimator.Get();
    return animator != nullptr && animator->GetCurrentAnimatorStateInfo(0).IsTag(tag);
}

void ElementAnimationHandler::Play(std::string_view name)
{
    if (Engine::Animator* animator = DefaultAnimator.Get()) {
        animator->Play(name);
    }
}

} // namespace Utils::LayoutAnimator
