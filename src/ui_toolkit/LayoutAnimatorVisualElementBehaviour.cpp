/*
 * Eases a visual toward the placeholder last given to Init. The animating check comes before the
 * interacting one, so a list whose elements animate holds its visuals still even during a drag.
 */
#include "ui_toolkit/LayoutAnimatorVisualElementBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace Utils::LayoutAnimator {

void LayoutAnimatorVisualElementBehaviour::Init(Engine::RectTransform& virtualPos,
    LayoutAnimatorInteractionBehaviour* interactionBehaviour)
{
    _virtualPlaceholder = virtualPos;
    _interactionBehaviour = interactionBehaviour;
}

void LayoutAnimatorVisualElementBehaviour::Update()
{
    const Engine::RectTransform* placeholder = _virtualPlaceholder.Get();
    // LayoutAnimatorPooled switches a removed item's placeholder off before destroying it, so the
    // visual fades out where it stands.
    if (placeholder == nullptr || !placeholder->GetGameObject().ActiveInHierarchy()) {
        return;
    }
    const LayoutAnimatorInteractionBehaviour* interaction = _interactionBehaviour.Get();
    if (interaction != nullptr && interaction->IsAnimating()) {
        return;
    }
    const Engine::Vector3 target = placeholder->Position();
    Engine::Transform& own = GetTransform();
    if (interaction != nullptr && interaction->IsInteracting()) {
        own.SetPosition(target);
        return;
    }
    const Engine::Vector3 current = own.Position();
    if ((target - current).SqrMagnitude() < Threshold) {
        return;
    }
    // At Speed 10, a 0.02 s frame gives t = 0.2 and a gap of 100 shrinks to 80; from 0.1 s on, the
    // clamp prevents overshoot.
    const float t = Engine::Mathf::Clamp01(GetWorld().GetTime().DeltaTime() * Speed);
    own.SetPosition(Engine::Vector3::Lerp(current, target, t));
}

} // namespace Utils::LayoutAnimator
