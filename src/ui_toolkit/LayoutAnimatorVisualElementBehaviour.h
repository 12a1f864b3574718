#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui_toolkit/LayoutAnimatorInteractionBehaviour.h"

namespace Utils::LayoutAnimator {

// On every visual of an animated list: each frame the visual covers part of the way to the invisible
// placeholder that the layout group placed, so it glides instead of jumping. While the user drags
// the list it sticks to its placeholder, and while the list's elements animate it holds still.
class LayoutAnimatorVisualElementBehaviour : public Engine::Behaviour {
public:
    LayoutAnimatorVisualElementBehaviour() = default;
    LayoutAnimatorVisualElementBehaviour(const LayoutAnimatorVisualElementBehaviour&) = default;

    // Each frame the visual covers the fraction (frame time × Speed) of the remaining distance.
    float Speed = 10.0F;
    // Squared distance below which the visual stays put.
    float Threshold = 1.0F;

    void Init(Engine::RectTransform& virtualPos, LayoutAnimatorInteractionBehaviour* interactionBehaviour);
    // The placeholder no longer exists (destroyed, or never set).
    [[nodiscard]] bool IsOrphan() const noexcept { return !_virtualPlaceholder; }
    [[nodiscard]] bool CompareVirtualPlaceholder(const Engine::RectTransform* value) const noexcept
    {
        return _virtualPlaceholder == value;
    }

    void Update() override;

private:
    Engine::Ref<Engine::RectTransform> _virtualPlaceholder;
    Engine::Ref<LayoutAnimatorInteractionBehaviour> _interactionBehaviour;
};

} // namespace Utils::LayoutAnimator
