/*
 * Runs a whole layout over a subtree at once, in four walks: horizontal inputs, horizontal
 * placement, vertical inputs, vertical placement. Inputs are calculated children first and
 * placement is applied parents first. Inactive objects are skipped with everything below them, and
 * disabled components are passed over. Each component call is guarded separately, so one that
 * throws does not stop the walk.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

#include <exception>

namespace Engine::LayoutRebuilder {

namespace {

// A faulty element is logged with its object and the rest of the layout still runs.
template <typename Call>
void Guarded(const GameObject& object, Call&& call)
{
    // Only exceptions derived from std::exception are caught; anything else leaves the rebuild
    // half done.
    try {
        call();
    } catch (const std::exception& exception) {
        Debug::DefaultLogger().LogException(exception, object.Path() + " (layout)");
    }
}

void CalculateInputs(GameObject& object, bool horizontal)
{
    if (!object.ActiveInHierarchy()) {
        return;
    }
    // Children go first because a parent's group may add up their sizes, which must be current by
    // then.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CalculateInputs(object.Child(i), horizontal);
    }
    object.ForEachComponent<ILayoutElement>([&](const Component& component, ILayoutElement& element) {
        if (!component.IsActiveAndEnabled()) {
            return;
        }
        Guarded(object, [&] {
            if (horizontal) {
                element.CalculateLayoutInputHorizontal();
            } else {
                element.CalculateLayoutInputVertical();
            }
        });
    });
}

void ApplyController(GameObject& object, ILayoutController& controller, bool horizontal)
{
    Guarded(object, [&] {
        if (horizontal) {
            controller.SetLayoutHorizontal();
        } else {
            controller.SetLayoutVertical();
        }
    });
}

void ApplyLayout(GameObject& object, bool horizontal)
{
    if (!object.ActiveInHierarchy()) {
        return;
    }
    // The object's own size first, then what its group does with the children inside it.
    for (bool selfControllers : {true, false}) {
        object.ForEachComponent<ILayoutController>([&](const Component& component, ILayoutController& controller) {
            if (!component.IsActiveAndEnabled()) {
                return;
            }
            // A controller that is not a self controller falls into the second round, so each
            // enabled one runs in exactly one of the two.
            if ((ComponentCast<ILayoutSelfController>(&component) != nullptr) == selfControllers) {
                ApplyController(object, controller, horizontal);
            }
        });
    }
    // Children come last, so their own controllers work with the size this object's group has just
    // given them.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        ApplyLayout(object.Child(i), horizontal);
    }
}

} // namespace

void ForceRebuildLayoutImmediate(RectTransform& root)
{
    GameObject& object = root.GetGameObject();
    // The order matters: the horizontal inputs also refill each group's child list, and the
    // vertical inputs may depend on widths applied by the step before.
    CalculateInputs(object, true);
    ApplyLayout(object, true);
    CalculateInputs(object, false);
    ApplyLayout(object, false);
}

} // namespace Engine::LayoutRebuilder
