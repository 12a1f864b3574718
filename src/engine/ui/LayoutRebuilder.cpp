/*
 * Lays out a subtree in four recursive walks, an input walk and an applying walk for each axis.
 * Both kinds stop at an inactive object, leaving out everything beneath it, and pass over
 * components that are disabled. No sizes are held here between walks: an input walk leaves its
 * results in the elements, and the applying walk that follows lets the controllers use them.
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
    try {
        // A throw ends just this one call, so the walk goes on to the next component. Exceptions
        // not derived from std::exception pass through and end the rebuild.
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
    // Children come first, so a group that adds up its children's sizes finds them already
    // computed for this axis.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CalculateInputs(object.Child(i), horizontal);
    }
    for (ILayoutElement* element : object.GetComponents<ILayoutElement>()) {
        const auto* component = dynamic_cast<const Component*>(element);
        if (component == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        Guarded(object, [&] {
            if (horizontal) {
                element->CalculateLayoutInputHorizontal();
            } else {
                element->CalculateLayoutInputVertical();
            }
        });
    }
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
    const auto controllers = object.GetComponents<ILayoutController>();
    // The object's own size first, then what its group does with the children inside it.
    for (bool selfControllers : {true, false}) {
        for (ILayoutController* controller : controllers) {
            const auto* component = dynamic_cast<const Component*>(controller);
            if (component == nullptr || !component->IsActiveAndEnabled()) {
                continue;
            }
            // The cast result is compared with the pass flag, so a controller matches exactly one
            // of the two passes.
            if ((dynamic_cast<ILayoutSelfController*>(controller) != nullptr) == selfControllers) {
                ApplyController(object, *controller, horizontal);
            }
        }
    }
    // Children follow the object's own controllers, so they work inside the size their parent has
    // just been given.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        ApplyLayout(object.Child(i), horizontal);
    }
}

} // namespace

void ForceRebuildLayoutImmediate(RectTransform& root)
{
    GameObject& object = root.GetGameObject();
    CalculateInputs(object, true);
    ApplyLayout(object, true);
    CalculateInputs(object, false);
    ApplyLayout(object, false);
}

} // namespace Engine::LayoutRebuilder
