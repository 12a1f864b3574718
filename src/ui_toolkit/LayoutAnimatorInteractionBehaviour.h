#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"

namespace Utils::LayoutAnimator {

// Sits on the scroll view (or list root) of an animated list: it knows whether the user is dragging
// the list, runs the list's per-frame step, and keeps the list from taking input while its elements
// animate.
class LayoutAnimatorInteractionBehaviour final : public Engine::Behaviour,
                                                 public Engine::IBeginDragHandler,
                                                 public Engine::IEndDragHandler {
public:
    using AnimationCheck = Engine::Delegate<bool()>;
    using UpdateAction = Engine::Delegate<void()>;

    LayoutAnimatorInteractionBehaviour() = default;
    // A copy belongs to no animator yet.
    LayoutAnimatorInteractionBehaviour(const LayoutAnimatorInteractionBehaviour& other);

    [[nodiscard]] bool IsInteracting() const noexcept { return _isInteracting; }
    [[nodiscard]] bool IsAnimating() const { return _isAnimating ? _isAnimating() : false; }

    void SetAnimationCheckFunction(AnimationCheck isAnimatingFunc) { _isAnimating = std::move(isAnimatingFunc); }
    void SetUpdateAction(UpdateAction updateAction) { _updateAction = std::move(updateAction); }
    // An animator that goes away takes its callbacks with it, unless a later animator has replaced them.
    void ClearAnimationCheckFunction(const AnimationCheck& isAnimatingFunc);
    void ClearUpdateAction(const UpdateAction& updateAction);

    void Awake() override;
    void Update() override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

private:
    bool _isInteracting = false;
    AnimationCheck _isAnimating;
    UpdateAction _updateAction;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
};

} // namespace Utils::LayoutAnimator
