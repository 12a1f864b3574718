/*
 * Runs the callbacks that a list's animator installs: each Update calls the update action, then
 * uses the animation check to switch the canvas group's input. The drag handlers only record
 * whether a drag is under way.
 */
#include "ui_toolkit/LayoutAnimatorInteractionBehaviour.h"

#include "engine/core/GameObject.h"

namespace Utils::LayoutAnimator {

// The drag flag and both callbacks start at their defaults.
LayoutAnimatorInteractionBehaviour::LayoutAnimatorInteractionBehaviour(const LayoutAnimatorInteractionBehaviour& other)
    : Behaviour(other), _canvasGroup(other._canvasGroup)
{
}

void LayoutAnimatorInteractionBehaviour::ClearAnimationCheckFunction(const AnimationCheck& isAnimatingFunc)
{
    if (_isAnimating == isAnimatingFunc) {
        _isAnimating = {};
    }
}

void LayoutAnimatorInteractionBehaviour::ClearUpdateAction(const UpdateAction& updateAction)
{
    if (_updateAction == updateAction) {
        _updateAction = {};
    }
}

void LayoutAnimatorInteractionBehaviour::Awake()
{
    _canvasGroup = GetGameObject().GetComponent<Engine::CanvasGroup>();
    // Reuses a group already on the object and adds one only if there is none.
    if (!_canvasGroup) {
        _canvasGroup = GetGameObject().AddComponent<Engine::CanvasGroup>();
    }
}

void LayoutAnimatorInteractionBehaviour::Update()
{
    // The step runs first, so the check below sees the state it leaves in this frame.
    if (_updateAction) {
        _updateAction();
    }
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) {
        // With no check installed IsAnimating is false, and the group stays interactable.
        group->SetInteractable(!IsAnimating());
    }
}

void LayoutAnimatorInteractionBehaviour::OnBeginDrag(Engine::PointerEventData& /*eventData*/) { _isInteracting = true; }

void LayoutAnimatorInteractionBehaviour::OnEndDrag(Engine::PointerEventData& /*eventData*/) { _isInteracting = false; }

} // namespace Utils::LayoutAnimator
