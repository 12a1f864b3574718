/*
 * Prepares the objects an animated list works with: the components each visual needs, and the
 * rectangles that hold the visuals and mark the items' places. The two finders add a component
 * only when none is found, so calling them again for the same visual gives back what the first
 * call found or added.
 */
#include "ui_toolkit/LayoutElementParts.h"

#include "engine/core/World.h"
#include "ui_toolkit/DefaultLayoutElementAnimator.h"

namespace Utils::LayoutAnimator::Utils {

// A handler that is not a Component leaves the component handle empty, so Get() returns null for
// it even though the pointer is stored.
HandlerRef::HandlerRef(ILayoutElementHandler& handler)
    : _component(dynamic_cast<Engine::Component*>(&handler)), _handler(&handler)
{
}

HandlerRef FindOrAddHandler(Engine::Component& mainComponent)
{
    if (auto* own = dynamic_cast<ILayoutElementHandler*>(&mainComponent)) {
        return HandlerRef(*own);
    }
    Engine::GameObject& object = mainComponent.GetGameObject();
    if (auto* other = object.GetComponent<ILayoutElementHandler>()) {
        return HandlerRef(*other);
    }
    return HandlerRef(object.AddComponent<DefaultLayoutElementAnimator>());
}

LayoutAnimatorVisualElementBehaviour& FindOrAddElementBehaviour(Engine::GameObject& visual)
{
    if (auto* existing = visual.GetComponent<LayoutAnimatorVisualElementBehaviour>()) {
        return *existing;
    }
    return visual.AddComponent<LayoutAnimatorVisualElementBehaviour>();
}

Engine::RectTransform& CreateVisualParent(Engine::Transform& virtualLayoutParent)
{
    Engine::Transform* viewport = virtualLayoutParent.Parent();
    // Without a parent to share, the object is created directly in the world; LayoutAnimatorPooled
    // throws before it gets here in that case.
    Engine::GameObject& object = viewport != nullptr ? viewport->GetGameObject().CreateChild("VisualParent")
                                                     : virtualLayoutParent.GetWorld().CreateGameObject("VisualParent");
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetLocalPosition(Engine::Vector3::zero);
    rect.SetLocalScale(Engine::Vector3::one);
    return rect;
}

Engine::RectTransform& CreatePlaceholder(Engine::Transform& virtualLayoutParent,
    const Engine::Component& templateComponent)
{
    const Engine::GameObject& templateObject = templateComponent.GetGameObject();
    Engine::GameObject& object = virtualLayoutParent.GetGameObject().CreateChild("Virtual " + templateObject.Name());
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetLocalPosition(Engine::Vector3::zero);
    rect.SetLocalScale(Engine::Vector3::one);
    // A template without a rectangle leaves the placeholder at the size and pivot a new
    // RectTransform starts with.
    if (const auto* templateRect = dynamic_cast<const Engine::RectTransform*>(&templateObject.GetTransform())) {
        rect.SetSizeDelta(templateRect->SizeDelta());
        // The visual follows the placeholder's pivot; with the template's own pivot the two line up.
        rect.SetPivot(templateRect->Pivot());
    }
    return rect;
}

} // namespace Utils::LayoutAnimator::Utils
